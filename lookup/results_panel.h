// The results panel of the main screen: the current entry's headword,
// definition and word forms, the match mark or the browse display, and the
// preview of the next entry.
#ifndef PELU_LOOKUP_RESULTS_PANEL_H_
#define PELU_LOOKUP_RESULTS_PANEL_H_

#include <cstdint>

#include "lookup/look_up_state.h"
#include "screen/console.h"

namespace pelu {

// Rows 10 to 18 hold nine further word forms below the headword; the rest of
// a longer FormList is not shown, so that row 19 (the rule) and row 20 (the
// preview) stay intact.  Each form, like CurrentWord on row 4, is shown in at
// most the 20 columns that the panel blanks.
inline constexpr int16_t kShownFurtherForms = 9;
inline constexpr int kPanelWordWidth = 20;

// Shows the current entry: FormList, FormCount and Definition must be those of
// CurrentEntry.  browsing 0 (after a look-up) writes the MatchMark and
// CurrentWord on row 4; browsing 1 (a browse step) leaves row 4 alone, except
// on the first step after a look-up or scan (EntryCount 0), which counts the
// entries and writes the count and "Browse Mode".  The definition is cut at
// its split in place.  Rebuilds PreviewText.
void ShowEntry(Console& console, LookUpState& state, int16_t browsing);

}  // namespace pelu

#endif  // PELU_LOOKUP_RESULTS_PANEL_H_
