// The look-up state: the result of the last look-up, which the results panel,
// browsing, the main loop, the scan and the tools read and partly reset,
// together with the keys of the typed word and the word forms of the current
// entry.  The look-up's scoring scratch is its own (LookUpScratch).  Everything has a fixed size; a
// value-initialised LookUpState (LookUpState state{}) is the state at program start.
#ifndef PELU_LOOKUP_LOOK_UP_STATE_H_
#define PELU_LOOKUP_LOOK_UP_STATE_H_

#include <cstdint>

#include "dictfile/definition.h"
#include "dictfile/layout.h"

namespace pelu {

inline constexpr int kCandidateSlots = 350;
// The slots and the zero byte that a bucket read stores after the last one.
inline constexpr int kCandidateBufferSize = kCandidateSlots * kSlotSize + 1;

// The input field takes 20 characters; respelling can lengthen the word to 22.
inline constexpr int kTypedWordLength = 20;
inline constexpr int kTypedWordSize = 23;

// A word form is at most 28 characters: a headword of 20, a doubled letter and
// an ending of 7.
inline constexpr int kMaxFormLength = 28;
// A form is scored only when its length is within 4 of the typed word's.
inline constexpr int kFormKeySize = kTypedWordSize - 1 + 4 + 1;  // 27

inline constexpr int kFormListSize = kMaxFormListBytes;
inline constexpr int kBaseWordSize = kMaxHeadwordLength + 1;  // 21
inline constexpr int kWordTailSize = 22;
// CurrentWord holds the whole matched form; the panel shows 20 columns of it.
inline constexpr int kCurrentWordSize = kMaxFormLength + 1;
inline constexpr int kPreviewTextSize = 21;  // the width of the preview line
inline constexpr int kFirstPassPrefixSize = 3;

// MatchGrade values.
enum Grade : int16_t {
  kGradeNone = 0,
  kGradeWeak = 1,      // best near match scores 75 or less
  kGradeClose = 2,     // near match above 75, a second-pass exact match, or kom/kon
  kGradeExact = 3,     // equals a headword or word form read by the first pass
  kGradeOverflow = 4,  // near match with the candidate buffer full
};

struct LookUpState {
  // Shared with browsing, the main loop and the scan.
  char CandidateBuffer[kCandidateBufferSize] = {};
  int16_t MatchGrade = kGradeNone;
  // As the input field filled it; the look-up lower-cases, codes and may
  // respell it in place.
  char TypedWord[kTypedWordSize] = {};
  bool KomKonStart = false;      // the typed word began with "kom" or "kon"
  bool SecondPass = false;       // the respelt word's pass is running or has run
  uint16_t FirstPassBucket = 0;  // 0 during the first pass
  int16_t CurrentEntry = 0;      // slot number of the current entry's head slot
  int16_t FirstPassCount = 0;
  int16_t SecondPassCount = 0;
  char CurrentWord[kCurrentWordSize] = {};  // the matched form, as displayed
  int16_t EntryCount = 0;

  // The key of the typed word (of the respelt word after a second pass).
  char TypedKey[kTypedWordSize] = {};
  char TypedReduced[kTypedWordSize] = {};
  uint16_t CurrentBucket = 0;
  int16_t CurrentForm = 0;  // index in FormList of the matched form

  // The word forms of the entry last passed to BuildForms: FormCount strings,
  // the headword first.
  char FormList[kFormListSize] = {};
  int16_t FormCount = 0;
  char BaseWord[kBaseWordSize] = {};
  char WordTail[kWordTailSize] = {};
  int16_t TailPos = 0;  // 1-based position of the split, 0 when not split

  // The current entry's definition, expanded, and its split.
  DefinitionBuffer Definition{};

  // The headword of the entry a forward browse step would show.
  char PreviewText[kPreviewTextSize] = {};

  // Ending records with a bad suffix-list selector met by BuildForms since the
  // last look-up began.  Nothing is printed while the window is up; a caller
  // without a window reports each one.
  int32_t BadSelectorCount = 0;
};

// Sets KomKonStart, EntryCount, SecondPass, FirstPassBucket, MatchGrade,
// SecondPassCount and FirstPassCount to 0; nothing else changes.  After it
// there is nothing to browse.
void ClearLookUpState(LookUpState& state);

// The number of slots in the candidate buffer that browsing uses.
inline int16_t CandidateSlots(const LookUpState& state) {
  return static_cast<int16_t>(state.FirstPassCount + state.SecondPassCount);
}

}  // namespace pelu

#endif  // PELU_LOOKUP_LOOK_UP_STATE_H_
