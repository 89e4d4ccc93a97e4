// The look-up: finds the entry for the typed word, also when it is misspelt
// or inflected, and leaves the result in the look-up state.
//
// The typed word's sound key picks a bucket of the data file; that bucket and
// the buckets of the key's two- and one-symbol beginnings (or of an irregular
// verb's base form) are read into the candidate buffer, and every word form of
// every entry read is compared with the typed word.  Failing an exact match,
// forms of similar length are ranked by key distance.  Failing an exact match
// again, a respelt word gets a second pass with its own key.  Nothing is
// allocated and nothing is printed; showing the result is the caller's.
#ifndef PELU_LOOKUP_LOOK_UP_H_
#define PELU_LOOKUP_LOOK_UP_H_

#include <cstdint>

#include "dictfile/dictionary.h"
#include "lookup/look_up_state.h"

namespace pelu {

// The look-up's working variables, which nothing after it reads: a fresh
// one (LookUpScratch scratch{}) for each look-up.
struct LookUpScratch {
  // The key of the form being scored.
  char FormKey[kFormKeySize] = {};
  char FormReduced[kFormKeySize] = {};
  // The first key's first two symbols, set by the first pass's extra reads
  // when they read its short-key buckets; empty otherwise.
  char FirstPassPrefix[kFirstPassPrefixSize] = {};
  // The best near match so far: its score and key distance.
  int16_t BestScore = 0;
  int16_t BestDistance = 10;
};

// Looks up state.TypedWord (at most 20 characters, as the input field takes
// them; anything longer is cut there).  Afterwards: MatchGrade; when it is
// not none, CurrentEntry, CurrentWord, FormList and FormCount built for
// display, Definition expanded, and FirstPassCount + SecondPassCount slots in
// the candidate buffer; when it is none, the state is cleared as by
// ClearLookUpState.  TypedWord is left lower-cased, coded and possibly
// respelt.
void LookUp(const Dictionary& dict, LookUpState& state);
// As above, with the scratch left for a caller (a test) to look at.
void LookUp(const Dictionary& dict, LookUpState& state, LookUpScratch& scratch);

// One pass over the candidates.  start: the slots already in the candidate
// buffer (0 for the first pass, FirstPassCount for the second).  Returns the
// slots this pass added, or 0 when MatchGrade is none at its end.
int16_t SearchPass(const Dictionary& dict, LookUpState& state, LookUpScratch& scratch,
                   int16_t start);

// Reads the further buckets of the current key after the filled slots of the
// candidate buffer; returns the slots added.
int16_t ExtraReads(const Dictionary& dict, LookUpState& state, LookUpScratch& scratch,
                   int16_t filled);

}  // namespace pelu

#endif  // PELU_LOOKUP_LOOK_UP_H_
