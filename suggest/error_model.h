// What each single slip costs: a letter left out, one put in, one typed for
// another, two neighbours swapped.  Costs are -log of how often the slip is
// made, scaled so that an average slip costs about 100; the counts behind
// them are learned from real misspellings (suggest/error_counts.inc).
//
// Letters are bytes; a is the letter before the slip in the intended word
// (0 at its start), as people drop and double letters after particular ones.
#ifndef PELU_SUGGEST_ERROR_MODEL_H_
#define PELU_SUGGEST_ERROR_MODEL_H_

#include <cstdint>

namespace pelu {

// The intended word has x after a; the typed word lacks it.
int32_t DeleteCost(char a, char x);
// The typed word has an extra y after a.
int32_t InsertCost(char a, char y);
// The intended x was typed as y (x != y).
int32_t SubstituteCost(char x, char y);
// The intended xy was typed as yx.
int32_t SwapCost(char x, char y);

}  // namespace pelu

#endif  // PELU_SUGGEST_ERROR_MODEL_H_
