#include "suggest/suggest.h"

#include <algorithm>
#include <cstring>

#include "dictfile/entry.h"
#include "lookup/look_up_state.h"
#include "lookup/word_forms.h"
#include "soundkey/key_distance.h"
#include "soundkey/key_tables.h"
#include "soundkey/prefix_code.h"
#include "soundkey/respell.h"
#include "soundkey/sound_key.h"
#include "suggest/edit_cost.h"

namespace pelu {
namespace {

// Forms gathered for one word before ranking; more are dropped (only very
// short words come near it).
constexpr int kMaxCandidates = 4096;

// A form's letters may differ in number from the typed word's by at most this.
constexpr int kMaxLengthDifference = 3;

// Weights of the ranking, in the error model's units (a common slip is about
// 100).
constexpr int32_t kKeyDistanceWeight = 12;  // per unit of LetterDistance between sound keys
constexpr int32_t kRankWeight = 2;          // per place behind its bucket's commonest entry
constexpr int32_t kMaxRankPenalty = 40;

struct Word {
  char letters[kMaxSuggestWord + 1];
  int length;
  char key[kMaxKeyWord + 1];
  char reduced[kMaxKeyWord + 1];
};

struct Candidate {
  uint32_t form;
  int32_t score;
};

void SoundKeyOf(const char* letters, char* key, char* reduced) {
  char coded[kMaxKeyWord + 1] = {};
  std::memcpy(coded, letters, strnlen(letters, kMaxKeyWord));
  EncodePrefix(coded);
  BuildSoundKey(coded, key, reduced);
}

// The most a candidate may cost: a slip or two in a short word, more in a
// long one.
int32_t CostLimit(int length) { return std::min<int32_t>(380, 130 + 30 * length); }

class Gatherer {
 public:
  explicit Gatherer(uint32_t* forms) : forms_(forms) {}
  void Add(const HashTable& table, uint32_t h) {
    const uint32_t* begin = nullptr;
    const uint32_t* end = nullptr;
    FormsUnderHash(table, h, &begin, &end);
    for (const uint32_t* p = begin; p != end && count_ < kMaxCandidates; ++p) forms_[count_++] = *p;
  }
  int count() const { return count_; }

 private:
  uint32_t* forms_;
  int count_ = 0;
};

// Every form within one slip of the word and with the word's sound key (or
// the sound key of its respelling), each once, in index order.
int GatherCandidates(const SuggestIndex& index, const Word& w, uint32_t* forms) {
  Gatherer g(forms);
  uint32_t hashes[kMaxSuggestWord + 1];
  DeletionHashes(w.letters, w.length, hashes);
  g.Add(index.deletions, hashes[0]);
  for (int k = 0; k < w.length; ++k) {
    if (k == 0 || w.letters[k] != w.letters[k - 1]) g.Add(index.deletions, hashes[k + 1]);
  }
  g.Add(index.sounds, KeyHash(w.key));
  if (w.length <= kTypedWordLength) {
    // Room for the respelt word with its prefix code expanded again.
    char respelt[kRespellCapacity + kMaxPrefixGrowth] = {};
    std::memcpy(respelt, w.letters, static_cast<size_t>(w.length));
    EncodePrefix(respelt);
    if (RespellWord(respelt, w.key) != 0) {
      ExpandPrefix(respelt);
      g.Add(index.sounds, SoundHash(respelt));
    }
  }
  const int n = g.count();
  std::sort(forms, forms + n);
  return static_cast<int>(std::unique(forms, forms + n) - forms);
}

// 0 when the form is not near enough to be listed.
int32_t Score(const SuggestIndex& index, const Word& w, const IndexedForm& f) {
  const char* text = FormText(index, f);
  if (f.length == w.length && std::memcmp(text, w.letters, static_cast<size_t>(w.length)) == 0) {
    return kExactScore;
  }
  const int difference = f.length > w.length ? f.length - w.length : w.length - f.length;
  if (difference > kMaxLengthDifference) return 0;
  const int32_t limit = CostLimit(w.length);
  int32_t cost = EditCost(w.letters, w.length, text, f.length, limit);
  if (cost > limit) return 0;
  char key[kMaxKeyWord + 1];
  char reduced[kMaxKeyWord + 1];
  SoundKeyOf(text, key, reduced);
  cost += kKeyDistanceWeight * LetterDistance(w.key, key);
  cost += std::min<int32_t>(kMaxRankPenalty, kRankWeight * f.rank);
  return std::max<int32_t>(1, kExactScore - 1 - cost);
}

bool Before(const SuggestIndex& index, const Candidate& a, const Candidate& b) {
  if (a.score != b.score) return a.score > b.score;
  const IndexedForm& fa = index.forms[a.form];
  const IndexedForm& fb = index.forms[b.form];
  if (fa.rank != fb.rank) return fa.rank < fb.rank;
  return a.form < b.form;
}

void CopyText(char* dest, const char* src) {
  const size_t n = strnlen(src, kSuggestTextSize - 1);
  std::memcpy(dest, src, n);
  dest[n] = 0;
}

// The entry's headword as the window shows it: expanded and capitalised.
void DisplayedHeadword(const SuggestIndex& index, uint16_t slot, LookUpState& scratch, char* out) {
  const char* head = index.slots.data + static_cast<size_t>(slot) * kSlotSize;
  const int32_t left = index.slotCount - slot;
  const int16_t available = static_cast<int16_t>(left < kMaxEntrySlots ? left : kMaxEntrySlots);
  BuildForms(index.endings, scratch, head, available, FormsFor::Display);
  CopyText(out, scratch.FormList);
}

}  // namespace

SuggestIndexResult BuildSuggestIndex(const Dictionary& dict, SuggestIndex& index) {
  return BuildFormIndex(dict, index) ? SuggestIndexResult::Built : SuggestIndexResult::Unreadable;
}

int Suggest(const SuggestIndex& index, const char* word, Suggestion* out, int capacity) {
  if (capacity <= 0 || index.forms.size == 0) return 0;
  if (capacity > kMaxSuggestions) capacity = kMaxSuggestions;
  const size_t length = strnlen(word, kMaxSuggestWord + 1);
  if (length == 0 || length > kMaxSuggestWord) return 0;

  Word w{};
  for (size_t i = 0; i < length; ++i) {
    const char c = word[i];
    w.letters[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  w.length = static_cast<int>(length);
  SoundKeyOf(w.letters, w.key, w.reduced);

  uint32_t forms[kMaxCandidates];
  const int gathered = GatherCandidates(index, w, forms);
  Candidate ranked[kMaxCandidates];
  int n = 0;
  for (int i = 0; i < gathered; ++i) {
    const IndexedForm* f = UsableForm(index, forms[i]);
    const int32_t score = f != nullptr ? Score(index, w, *f) : 0;
    if (score > 0) ranked[n++] = {forms[i], score};
  }
  auto before = [&index](const Candidate& a, const Candidate& b) { return Before(index, a, b); };
  const int listed = std::min(n, capacity);
  std::partial_sort(ranked, ranked + listed, ranked + n, before);

  LookUpState scratch;
  for (int i = 0; i < listed; ++i) {
    const IndexedForm& f = index.forms[ranked[i].form];
    Suggestion& s = out[i];
    CopyText(s.form, FormText(index, f));
    DisplayedHeadword(index, f.entrySlot, scratch, s.headword);
    s.entrySlot = f.entrySlot;
    s.formIndex = f.formIndex;
    s.score = ranked[i].score;
  }
  return listed;
}

}  // namespace pelu
