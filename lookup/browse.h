// Browsing the entries of the candidate buffer: head slots only, wrapping
// round at both ends.
#ifndef PELU_LOOKUP_BROWSE_H_
#define PELU_LOOKUP_BROWSE_H_

#include <cstdint>

#include "dictfile/dictionary.h"
#include "lookup/look_up_state.h"

namespace pelu {

enum class BrowseDirection : int16_t {
  Back = 1,     // Arrow Left
  Forward = 2,  // Arrow Right
};

// The head slot one entry from current (a slot index below slotCount) in
// direction, wrapping round; current itself when it is the only entry.  -1
// when no slot of the buffer is a head slot: a damaged bucket, which would
// otherwise be walked round for ever.  buffer holds slotCount slots of 30
// bytes.
int16_t StepEntry(const char* buffer, int16_t slotCount, int16_t current,
                  BrowseDirection direction);

// The number of head slots among the first slotCount slots.
int16_t CountEntries(const char* buffer, int16_t slotCount);

// Moves CurrentEntry to the previous or next entry of the candidate buffer,
// wrapping round, and builds its FormList, FormCount and Definition for
// display (forms as a browse step builds them).  False, with the state left
// as it was, when no slot of the buffer is a head slot.
bool StepToEntry(const Dictionary& dict, LookUpState& state, BrowseDirection direction);

}  // namespace pelu

#endif  // PELU_LOOKUP_BROWSE_H_
