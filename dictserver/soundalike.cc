/*
 * Runs the look-up for one typed word and ranks the other entries it left in the candidate buffer.
 * IsFieldWord comes first, then LookUpWord fills the shared LookUpState, and RankedCandidates
 * reads that same state, so no other look-up may come between the last two. The typed word's keys
 * are rebuilt here and scored against each entry's word forms.
 */
#include "dictserver/soundalike.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dictfile/entry.h"
#include "lookup/look_up.h"
#include "lookup/word_forms.h"
#include "soundkey/key_distance.h"
#include "soundkey/prefix_code.h"
#include "soundkey/respell.h"
#include "soundkey/sound_key.h"

namespace pelu {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// An exact form ranks above every near match, whose scores are at most 100.
constexpr int kExactScore = 101;
// The largest length gap still scored: a typed word of 3 characters is compared with a form of 7,
// but one of 8 gets 0.
constexpr int kScoredLengthDifference = 4;

// A typed word's key, as the look-up builds it.
struct TypedKeys {
  char word[kRespellCapacity] = {};
  char key[kRespellCapacity] = {};
  char reduced[kRespellCapacity] = {};
};

// Scores one form against one key, higher being closer. A distance of 24 gives 76; a distance
// above 100 gives a negative score, which the caller's starting best of 0 discards.
int FormScore(const TypedKeys& typed, const char* form) {
  const int formLength = static_cast<int>(std::strlen(form));
  const int typedLength = static_cast<int>(std::strlen(typed.word));
  if (std::strcmp(form, typed.word) == 0) return kExactScore;
  if (std::abs(formLength - typedLength) > kScoredLengthDifference) return 0;
  char key[kMaxKeyWord + 1];
  char reduced[kMaxKeyWord + 1];
  BuildSoundKey(form, key, reduced);
  const int16_t d = LetterDistance(typed.key, key);
  return 100 - CandidateDistance(d, typed.reduced, reduced);
}

}  // namespace

bool IsFieldWord(std::string_view word) {
  if (word.empty() || word.size() > static_cast<size_t>(kTypedWordLength)) return false;
  if (!IsLetter(word[0])) return false;
  for (const char c : word) {
    if (!IsLetter(c) && c != '\'' && c != ' ' && c != '-') return false;
  }
  return true;
}

int16_t LookUpWord(const Dictionary& dict, LookUpState& state, std::string_view word) {
  // The state is reused between look-ups, so the tail of a longer earlier word has to be cleared;
  // the copy below brings no terminator.
  std::memset(state.TypedWord, 0, sizeof state.TypedWord);
  std::memcpy(state.TypedWord, word.data(), std::min(word.size(), size_t{kTypedWordLength}));
  LookUp(dict, state);
  return state.MatchGrade;
}

std::vector<int16_t> RankedCandidates(LookUpState& state, const Dictionary& dict,
                                      std::string_view word) {
  // The keys of the two passes, made again as the look-up made them.
  TypedKeys keys[2];
  std::memcpy(keys[0].word, word.data(), std::min(word.size(), size_t{kTypedWordLength}));
  for (char* p = keys[0].word; *p != 0; ++p) {
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  }
  EncodePrefix(keys[0].word);
  BuildSoundKey(keys[0].word, keys[0].key, keys[0].reduced);
  // Starts the second pass from a copy, so respelling leaves the first key intact. Without a
  // respelling keyCount stays 1 and the copy is ignored.
  keys[1] = keys[0];
  int keyCount = 1;
  if (RespellWord(keys[1].word, keys[0].key) != 0) {
    BuildSoundKey(keys[1].word, keys[1].key, keys[1].reduced);
    keyCount = 2;
  }

  struct Scored {
    int16_t slot;
    int score;
  };
  std::vector<Scored> scored;
  const int total = CandidateSlots(state);
  const int16_t result = state.CurrentEntry;
  for (int i = 0; i < total; ++i) {
    const char* head = state.CandidateBuffer + i * kSlotSize;
    // The result is put first later, without a score. Continuation slots belong to the entry whose
    // head came before them.
    if (i == result || IsContinuationSlot(head)) continue;
    const int16_t n =
        BuildForms(dict.endings, state, head, static_cast<int16_t>(total - i), FormsFor::Comparing);
    int best = 0;
    // The forms lie back to back, each ended by a null, and the next BuildForms call refills the
    // list, so they are scored at once.
    const char* form = state.FormList;
    for (int j = 0; j < n; ++j) {
      for (int k = 0; k < keyCount; ++k) best = std::max(best, FormScore(keys[k], form));
      form += std::strlen(form) + 1;
    }
    if (best > 0) scored.push_back({static_cast<int16_t>(i), best});
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const Scored& a, const Scored& b) { return a.score > b.score; });
  // With result 3 and scores of 80 for slot 0, 101 for slot 5 and 80 for slot 7, the order is 3,
  // 5, 0, 7.
  std::vector<int16_t> order{result};
  for (const Scored& s : scored) order.push_back(s.slot);
  return order;
}

}  // namespace pelu
