// A browse step in the window: the next or previous entry of the candidate
// buffer shown in the results panel.
#ifndef PELU_WINDOW_BROWSE_DISPLAY_H_
#define PELU_WINDOW_BROWSE_DISPLAY_H_

#include "console/console.h"
#include "dictfile/dictionary.h"
#include "lookup/browse.h"
#include "lookup/look_up_state.h"

namespace pelu {

// StepToEntry, then the entry with its preview in the results panel; the
// first step after a look-up or scan (EntryCount 0) counts the entries and
// shows the count and "Browse Mode" on row 4.  The main loop calls it only
// when the buffer holds slots.  A buffer without any head slot is left as it
// is, and nothing is shown.
void BrowseStep(Console& console, const Dictionary& dict, LookUpState& state,
                BrowseDirection direction);

}  // namespace pelu

#endif  // PELU_WINDOW_BROWSE_DISPLAY_H_
