#include "suggest/suggest.h"

#include <algorithm>
#include <cstdint>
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
#include "suggest/familiarity.h"

namespace pelu {
namespace {

// A form's letters may differ in number from the typed word's by at most this;
// by the second for a word that got no candidate within the first.
constexpr int kMaxLengthDifference = 3;
constexpr int kFarLengthDifference = 5;

// Weights of the ranking, in the error model's units (a common slip is about
// 100).
constexpr int32_t kKeyDistanceWeight = 12;  // per unit of LetterDistance between sound keys
constexpr int32_t kRankWeight = 3;          // per place behind its bucket's commonest entry
constexpr int32_t kMaxRankPenalty = 50;
// Per familiarity class, in tenths (suggest/familiarity.h): a word written
// half as often costs this much more.
constexpr int32_t kFamiliarityTenths = 5;
// A word the familiarity list does not hold: a little more than its last
// word (about 95).
constexpr int32_t kUnfamiliarCost = 140;
constexpr int32_t kSpeltBySoundCost = 120;  // a respelling by sound, as one slip
int32_t FamiliarityCost(uint16_t rank) {
  const uint8_t familiarity = FamiliarityOfRank(rank);
  return familiarity == kUnfamiliar ? kUnfamiliarCost : kFamiliarityTenths * familiarity / 10;
}
// Words respelt by sound have keys at most this far apart (LetterDistance).
constexpr int16_t kMaxSoundKeyDistance = 1;

// The word as typed and as it would be with a wrongly made inflection put
// right (RegularEnding), empty when it has none.
constexpr int kMaxEndingGrowth = 2;
struct Word {
  char letters[kMaxSuggestWord + 1];
  int length;
  char key[kMaxKeyWord + 1];
  char reduced[kMaxKeyWord + 1];
  int reducedLength;
  char mended[kMaxSuggestWord + kMaxEndingGrowth + 1];
  int mendedLength;
};

// Endings of inflections made by the rule for most words where the word takes
// another: "rallys" for rallies, "processs" for processes, "gateing" for
// gating.  A typed word that ends so is also compared as mended, at the cost of
// one slip of its own kind.
struct EndingRule {
  const char* typed;
  const char* meant;
  bool afterConsonant;  // only after a consonant (not "days", "keyed")
};
constexpr EndingRule kEndingRules[] = {
    // typed   meant    after a consonant
    {"ys", "ies", true},    {"yed", "ied", true}, {"yer", "ier", true},   {"yest", "iest", true},
    {"sss", "sses", false}, {"xs", "xes", false}, {"chs", "ches", false}, {"shs", "shes", false},
    {"eing", "ing", true},  {"eed", "ed", true},
};
constexpr int32_t kMendedEndingCost = 40;

bool IsConsonant(char c) { return c >= 'a' && c <= 'z' && std::strchr("aeiouy", c) == nullptr; }

// Fills w.mended from w.letters by the first rule whose ending it has.
void MendEnding(Word& w) {
  w.mendedLength = 0;
  for (const EndingRule& r : kEndingRules) {
    const int n = static_cast<int>(std::strlen(r.typed));
    const int stem = w.length - n;
    if (stem < 2 || std::memcmp(w.letters + stem, r.typed, static_cast<size_t>(n)) != 0) continue;
    if (r.afterConsonant && !IsConsonant(w.letters[stem - 1])) continue;
    const int m = static_cast<int>(std::strlen(r.meant));
    std::memcpy(w.mended, w.letters, static_cast<size_t>(stem));
    std::memcpy(w.mended + stem, r.meant, static_cast<size_t>(m));
    w.mendedLength = stem + m;
    w.mended[w.mendedLength] = 0;
    return;
  }
}

struct Candidate {
  uint32_t form;
  int32_t cost;  // 0 for an exact match
  uint16_t rank;
};

// Best first: cheaper, then commoner, then earlier in the file.
bool Before(const Candidate& a, const Candidate& b) {
  if (a.cost != b.cost) return a.cost < b.cost;
  if (a.rank != b.rank) return a.rank < b.rank;
  return a.form < b.form;
}

bool Same(const char* a, const char* b, int length) {
  for (int i = 0; i < length; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Above any candidate's cost.
constexpr int32_t kNoCandidate = INT32_MAX;

// The most a candidate's slips may cost: a slip or two in a short word, more in a
// long one.
int32_t CostLimit(int length) { return std::min<int32_t>(380, 130 + 30 * length); }
// A word whose nearest candidate is more slips away than this costs, or that
// has none, is searched again further: a few slips more may find a far
// better one.
constexpr int32_t kSearchFarAbove = 200;
// What the slips may cost for a word searched far.
int32_t FarCostLimit(int length) { return std::min<int32_t>(650, CostLimit(length) + 250); }
// A word that the far search found nothing for is searched the same way once
// more, any candidate taken however many slips it costs, and counted as
// spelt by sound with keys this far apart: a poor candidate is better than
// none.
constexpr int32_t kLastCostLimit = 1200;
constexpr int16_t kLastSoundKeyDistance = 3;

// How far a search reaches: near first, further for a word that nothing
// near was found for, and as far as it goes for one that has nothing yet.
enum class Reach { Near, Far, Last };

// The best candidates so far, best first, and what a newcomer must cost at
// most to join them.  Forms are scored as they are found, several times when
// several probes find them; a form already listed is not listed again.
class Ranking {
 public:
  Ranking(const SuggestIndex& index, const Word& w, int capacity, Reach reach, SuggestFrom from)
      : index_(index),
        formLimit_(from == SuggestFrom::Entries ? index.entryForms : index.forms.size),
        entriesOnly_(from == SuggestFrom::Entries),
        w_(w),
        capacity_(capacity),
        slipLimit_(reach == Reach::Near  ? CostLimit(w.length)
                   : reach == Reach::Far ? FarCostLimit(w.length)
                                         : kLastCostLimit),
        soundKeyDistance_(reach == Reach::Last ? kLastSoundKeyDistance : kMaxSoundKeyDistance),
        lengthDifference_(reach == Reach::Near ? kMaxLengthDifference : kFarLengthDifference) {}

  // Looks up n hashes.  The rows, postings and forms of a word's probes lie
  // all over the index, so each stage asks for the memory of every probe
  // before it reads any of it, and the waits overlap.
  void Probe(const HashTable& table, const uint32_t* hashes, int n) {
    for (int k = 0; k < n; ++k) {
      if (table.start.size > 0) {
        __builtin_prefetch(table.start.data + (hashes[k] & table.mask));
      }
    }
    const uint32_t* begin[kMaxNeighbourHashes];
    const uint32_t* end[kMaxNeighbourHashes];
    for (int k = 0; k < n; ++k) {
      FormsUnderHash(table, hashes[k], &begin[k], &end[k]);
      __builtin_prefetch(begin[k]);
    }
    uint32_t found[kMaxFound];
    int count = 0;
    for (int k = 0; k < n; ++k) {
      for (const uint32_t* p = begin[k]; p != end[k]; ++p) {
        if (!PostingMatches(*p, hashes[k]) || PostingForm(*p) >= formLimit_ ||
            !FirstTime(PostingForm(*p))) {
          continue;
        }
        if (count == kMaxFound) {
          Consider(found, count);
          count = 0;
        }
        found[count++] = PostingForm(*p);
        if (found[count - 1] < index_.forms.size) {
          __builtin_prefetch(index_.forms.data + found[count - 1]);
        }
      }
    }
    Consider(found, count);
  }

  int count() const { return count_; }
  // What the slips of the nearest form found cost, whatever its rank.
  int32_t nearestSlips() const { return nearestSlips_; }
  const Candidate& operator[](int i) const { return list_[i]; }

 private:
  // False when the form was met before for this word; several probes lead to
  // most forms.  Once the table is full, forms are simply scored again.
  bool FirstTime(uint32_t number) {
    const uint32_t marked = number + 1;
    uint32_t slot = (marked * 0x9E3779B1u) >> (32 - kSeenBits);
    for (int tries = 0; tries < kSeenSize; ++tries) {
      if (seen_[slot] == marked) return false;
      if (seen_[slot] == 0) {
        if (seenCount_ * 4 >= kSeenSize * 3) return true;
        seen_[slot] = marked;
        ++seenCount_;
        return true;
      }
      slot = (slot + 1) & (kSeenSize - 1);
    }
    return true;
  }

  void Consider(const uint32_t* numbers, int n) {
    for (int i = 0; i < n; ++i) {
      const IndexedForm* f = UsableForm(index_, numbers[i]);
      if (f != nullptr) __builtin_prefetch(FormText(index_, *f));
    }
    for (int i = 0; i < n; ++i) Consider(numbers[i]);
  }

  void Consider(uint32_t number) {
    const IndexedForm* f = UsableForm(index_, number);
    // An added word among the entries' forms is a damaged file's.
    if (f == nullptr || (f->entrySlot == kNoEntry && entriesOnly_)) return;
    const int difference = f->length > w_.length ? f->length - w_.length : w_.length - f->length;
    if (difference > lengthDifference_) return;
    const int32_t cost = Cost(*f);
    if (cost > limit_) return;
    const Candidate c{number, cost, f->rank};
    int at = count_;
    if (count_ == capacity_) {
      if (!Before(c, list_[count_ - 1])) return;
      at = count_ - 1;
    } else {
      ++count_;
    }
    while (at > 0 && Before(c, list_[at - 1])) {
      list_[at] = list_[at - 1];
      --at;
    }
    list_[at] = c;
    // Once the list is full, only a form cheaper than its last can join.
    if (count_ == capacity_) limit_ = list_[count_ - 1].cost;
  }

  // What it costs to take the form for the typed word: the slips between
  // them, the distance between their sound keys and how uncommon the entry
  // is.  Above limit_ when it cannot join: its slips cost more than the
  // word's limit, or it all costs more than the list's last.
  int32_t Cost(const IndexedForm& f) {
    const char* text = FormText(index_, f);
    if (f.length == w_.length && Same(text, w_.letters, f.length)) {
      nearestSlips_ = 0;
      return 0;
    }
    const int16_t keyDistance = LetterDistance(w_.key, FormKey(index_, f));
    const int32_t extra = kKeyDistanceWeight * keyDistance +
                          std::min<int32_t>(kMaxRankPenalty, kRankWeight * PlaceOfRank(f.rank)) +
                          FamiliarityCost(f.rank);
    // The slips may cost what the word allows, and no more than lets the
    // form join the list.
    const int32_t bound = std::min(slipLimit_, limit_ - extra);
    if (bound < 0) return kNoCandidate;
    int32_t cost = EditCost(w_.letters, w_.length, text, f.length, bound);
    if (w_.mendedLength > 0 && bound >= kMendedEndingCost) {
      const int32_t mended =
          EditCost(w_.mended, w_.mendedLength, text, f.length, bound - kMendedEndingCost);
      if (mended <= bound - kMendedEndingCost) {
        cost = std::min(cost, kMendedEndingCost + mended);
      }
    }
    // A word spelt by its sound is one slip of its own kind, however many
    // letters it changes: respelt by sound, the two agree (and so do their
    // keys, nearly).
    const int32_t soundLimit = std::min(cost, bound) - kSpeltBySoundCost;
    if (soundLimit >= 0 && keyDistance <= soundKeyDistance_) {
      const int32_t bySound = EditCost(w_.reduced, w_.reducedLength, FormReduced(index_, f),
                                       f.reducedLength, soundLimit);
      if (bySound <= soundLimit) cost = kSpeltBySoundCost + bySound;
    }
    if (cost > bound) return kNoCandidate;
    nearestSlips_ = std::min(nearestSlips_, cost);
    cost += extra;
    // Nothing but the word itself costs nothing.
    return std::max<int32_t>(cost, 1);
  }

  const SuggestIndex& index_;
  const uint32_t formLimit_;  // forms numbered from it on are not candidates
  const bool entriesOnly_;
  const Word& w_;
  int capacity_;
  const int32_t slipLimit_;
  const int16_t soundKeyDistance_;
  const int lengthDifference_;
  int32_t limit_ = kNoCandidate - 1;
  int32_t nearestSlips_ = kNoCandidate;
  int count_ = 0;
  Candidate list_[kMaxSuggestions];
  static constexpr int kMaxFound = 256;
  static constexpr int kSeenBits = 12;
  static constexpr int kSeenSize = 1 << kSeenBits;
  uint32_t seen_[kSeenSize] = {};
  int seenCount_ = 0;
};

// Words of this many letters are also looked up with a vowel put in, when
// nothing within one common slip has been found for them.
constexpr int kMinLengthForInsertions = 7;
constexpr int32_t kInsertAbove = 100;
static_assert(kMaxInsertionHashes <= kMaxNeighbourHashes);

// Probes, nearest first so that the list's limit soon tightens: the word
// itself and its one-letter deletions, its sound key and that of its
// respelling, then its two-letter deletions, and for a long word its
// one-letter insertions.
void Gather(const SuggestIndex& index, const Word& w, Ranking& ranking) {
  uint32_t hashes[kMaxNeighbourHashes];
  int n = NeighbourHashes(w.letters, w.length, 0, hashes);
  n += NeighbourHashes(w.letters, w.length, 1, hashes + n);
  ranking.Probe(index.deletions, hashes, n);
  // The key and the respelt word's key.
  uint32_t sounds[2];
  int soundCount = KeyNeighbourHashes(w.key, 0, sounds);
  if (w.length <= kTypedWordLength) {
    // Room for the respelt word with its prefix code expanded again.
    char respelt[kRespellCapacity + kMaxPrefixGrowth] = {};
    std::memcpy(respelt, w.letters, static_cast<size_t>(w.length));
    EncodePrefix(respelt);
    if (RespellWord(respelt, w.key) != 0) {
      ExpandPrefix(respelt);
      sounds[soundCount++] = SoundHash(respelt);
    }
  }
  ranking.Probe(index.sounds, sounds, soundCount);
  n = NeighbourHashes(w.letters, w.length, 2, hashes);
  ranking.Probe(index.deletions, hashes, n);
  // A long word often lacks a syllable ("indepently"): the forms up to three
  // letters longer that one vowel more leads to.
  if (w.length >= kMinLengthForInsertions && ranking.nearestSlips() > kInsertAbove) {
    ranking.Probe(index.deletions, hashes, InsertionHashes(w.letters, w.length, hashes));
  }
}

// A word searched far is also looked up with three letters left out, when it
// has this many letters: long words take many slips.
constexpr int kMinLengthForThreeDeletions = 8;
constexpr int kMaxLengthForThreeDeletions = 20;

// The probes of Gather, and further ones: the keys one and two symbols
// shorter; the word with each pair of neighbours swapped back and that
// swapped word's one-letter deletions (a swap and another slip from a rare
// form, which is not filed under two deletions); for a long word, the strings
// that leaving out three of its letters leaves.
void GatherFar(const SuggestIndex& index, const Word& w, Ranking& ranking) {
  Gather(index, w, ranking);
  uint32_t hashes[kMaxNeighbourHashes];
  int n = KeyNeighbourHashes(w.key, 1, hashes);
  n += KeyNeighbourHashes(w.key, 2, hashes + n);
  ranking.Probe(index.sounds, hashes, n);
  char other[kMaxSuggestWord];
  for (int k = 0; k + 1 < w.length; ++k) {
    if (w.letters[k] == w.letters[k + 1]) continue;
    std::memcpy(other, w.letters, static_cast<size_t>(w.length));
    std::swap(other[k], other[k + 1]);
    n = NeighbourHashes(other, w.length, 0, hashes);
    n += NeighbourHashes(other, w.length, 1, hashes + n);
    ranking.Probe(index.deletions, hashes, n);
  }
  if (w.length < kMinLengthForThreeDeletions || w.length > kMaxLengthForThreeDeletions) return;
  for (int k = 0; k < w.length; ++k) {
    // Leaving out either of two equal neighbours leaves the same string.
    if (k > 0 && w.letters[k] == w.letters[k - 1]) continue;
    std::memcpy(other, w.letters, static_cast<size_t>(k));
    std::memcpy(other + k, w.letters + k + 1, static_cast<size_t>(w.length - k - 1));
    ranking.Probe(index.deletions, hashes, NeighbourHashes(other, w.length - 1, 2, hashes));
  }
}

void CopyText(char* dest, const char* src) {
  const size_t n = strnlen(src, kSuggestTextSize - 1);
  std::memcpy(dest, src, n);
  dest[n] = 0;
}

// The entry's headword as the window shows it: expanded and capitalised.
// A form with no entry behind it is its own headword.
void DisplayedHeadword(const SuggestIndex& index, const IndexedForm& f, LookUpState& scratch,
                       char* out) {
  if (f.entrySlot == kNoEntry) {
    CopyText(out, FormText(index, f));
    return;
  }
  const uint16_t slot = f.entrySlot;
  const char* head = index.slots.data + static_cast<size_t>(slot) * kSlotSize;
  const int32_t left = index.slotCount - slot;
  const int16_t available = static_cast<int16_t>(left < kMaxEntrySlots ? left : kMaxEntrySlots);
  BuildForms(index.endings, scratch, head, available, FormsFor::Display);
  CopyText(out, scratch.FormList);
}

// Copies the ranking's candidates out, best first; returns their number.
int Emit(const SuggestIndex& index, const Ranking& ranking, Suggestion* out) {
  LookUpState scratch;
  const int listed = ranking.count();
  for (int i = 0; i < listed; ++i) {
    const IndexedForm& f = index.forms[ranking[i].form];
    Suggestion& s = out[i];
    CopyText(s.form, FormText(index, f));
    DisplayedHeadword(index, f, scratch, s.headword);
    s.entrySlot = f.entrySlot;
    s.formIndex = f.formIndex;
    s.score = std::max<int32_t>(1, kExactScore - ranking[i].cost);
  }
  return listed;
}

}  // namespace

SuggestIndexResult BuildSuggestIndex(const Dictionary& dict, SuggestIndex& index,
                                     const std::vector<std::string>& words) {
  return BuildFormIndex(dict, index, words) ? SuggestIndexResult::Built
                                            : SuggestIndexResult::Unreadable;
}

int Suggest(const SuggestIndex& index, const char* word, Suggestion* out, int capacity,
            SuggestFrom from) {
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
  SoundKeyOfLetters(w.letters, w.key, w.reduced);
  w.reducedLength = static_cast<int>(std::strlen(w.reduced));
  MendEnding(w);

  Ranking near(index, w, capacity, Reach::Near, from);
  Gather(index, w, near);
  if (near.count() > 0 && near.nearestSlips() <= kSearchFarAbove) return Emit(index, near, out);
  Ranking far(index, w, capacity, Reach::Far, from);
  GatherFar(index, w, far);
  if (far.count() > 0) return Emit(index, far, out);
  Ranking last(index, w, capacity, Reach::Last, from);
  GatherFar(index, w, last);
  return Emit(index, last, out);
}

}  // namespace pelu
