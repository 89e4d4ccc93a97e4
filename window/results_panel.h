// The results panel of the main screen: the current entry's headword,
// definition and word forms, the match mark or the browse display, and the
// preview of the next entry.
#ifndef PELU_WINDOW_RESULTS_PANEL_H_
#define PELU_WINDOW_RESULTS_PANEL_H_

#include <cstdint>

#include "console/console.h"
#include "lookup/look_up_state.h"

namespace pelu {

// Rows 10 to 18 hold nine further word forms below the headword; the rest of
// a longer FormList is not shown, so that row 19 (the rule) and row 20 (the
// preview) stay intact.  Each form, like CurrentWord on row 4, is shown in at
// most the 20 columns that the panel blanks.
inline constexpr int16_t kShownFurtherForms = 9;
inline constexpr int kPanelWordWidth = 20;

// What row 4 shows beside the entry.
enum class PanelRowFour : uint8_t {
  Match,            // after a look-up: the MatchMark and CurrentWord
  Unchanged,        // a browse step: row 4 as it was
  EntryCountBrowse  // the first browse step after a look-up or scan:
                    // EntryCount and "Browse Mode"
};

// Shows the current entry: FormList, FormCount, Definition and PreviewText
// must be those of CurrentEntry, and EntryCount counted for
// EntryCountBrowse.  The definition is shown in two lines when its split
// falls inside the text.
void ShowEntry(Console& console, const LookUpState& state, PanelRowFour rowFour);
// As ShowEntry after a look-up, with mark (three characters) for the
// MatchMark.
void ShowEntryWithMark(Console& console, const LookUpState& state, const char* mark);

}  // namespace pelu

#endif  // PELU_WINDOW_RESULTS_PANEL_H_
