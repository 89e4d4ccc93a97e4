// Browsing the entries of the candidate buffer: head slots only, wrapping
// round at both ends.
#ifndef PELU_LOOKUP_BROWSE_H_
#define PELU_LOOKUP_BROWSE_H_

#include <cstdint>

#include "dictfile/dictionary.h"
#include "lookup/look_up_state.h"
#include "screen/console.h"

namespace pelu {

inline constexpr int16_t kBrowseBack = 1;     // Arrow Left
inline constexpr int16_t kBrowseForward = 2;  // Arrow Right

// The head slot one entry from current (a slot index below slotCount) in
// direction, wrapping round; current itself when it is the only entry.  -1
// when no slot of the buffer is a head slot: a damaged bucket, which would
// otherwise be walked round for ever.  buffer holds slotCount slots of 30
// bytes.
int16_t StepEntry(const char* buffer, int16_t slotCount, int16_t current, int16_t direction);

// The number of head slots among the first slotCount slots.
int16_t CountEntries(const char* buffer, int16_t slotCount);

// Moves CurrentEntry to the previous (kBrowseBack) or next (kBrowseForward)
// entry of the candidate buffer, wrapping round, builds its forms and
// definition for display and shows it with ShowEntry (browsing 1).  The main
// loop calls it only when the buffer holds slots.  A buffer without any head
// slot is left as it is, and nothing is shown.
void BrowseStep(Console& console, const Dictionary& dict, LookUpState& state, int16_t direction);

}  // namespace pelu

#endif  // PELU_LOOKUP_BROWSE_H_
