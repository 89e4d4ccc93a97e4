/*
 * Runs the window from saving the screen to putting it back. EditLine returns the key that ended
 * the input; the loop turns it into a look-up, a browse step or a scan, which all work on the same
 * LookUpState, and Esc ends it.
 */
#include "start/main_loop.h"

#include "lookup/browse.h"
#include "lookup/look_up.h"
#include "lookup/match_mark.h"
#include "lookup/results_panel.h"
#include "scan/run_scan.h"
#include "screen/cursor.h"
#include "screen/edit_line.h"
#include "screen/saved_page.h"
#include "screen/screens.h"
#include "screen/text_output.h"

namespace pelu {

void LookUpAndShow(Console& console, const Dictionary& dict, LookUpState& state) {
  LookUp(dict, state);
  if (state.MatchGrade != kGradeNone) {
    ShowEntry(console, state, 0);
  } else {
    PutText(console, kNothingFound, console.colours.textMask ^ 0x1A, 4, 37);
  }
}

void MainLoop(Console& console, const Dictionary& dict, LookUpState& state) {
  // Without room for the page the window still runs; the restore then
  // leaves the screen as the window left it.
  SaveScreen(console);
  int16_t row = 0, column = 0, startLine = 0, endLine = 0;
  // Read before the cursor is hidden, so that the end of the function can put back the position
  // and shape found here.
  GetCursorPos(console, 0, row, column);
  GetCursorShape(console, startLine, endLine);
  SetCursorShape(console, 0x20, 0x21);  // hidden
  DrawScreen(console, ScreenType::Main);
  const uint8_t field = console.colours.textMask ^ 0x1F;
  for (;;) {
    const EditResult result = EditLine(console, state.TypedWord, field, 1);
    if (result == EditResult::Esc) break;
    switch (result) {
      case EditResult::Enter:
      case EditResult::FieldFull:
        LookUpAndShow(console, dict, state);
        break;
      case EditResult::Left:
      case EditResult::Right:
        // Left and Right do nothing while there are no candidates to step through.
        if (CandidateSlots(state) != 0) {
          BrowseStep(console, dict, state, static_cast<int16_t>(result));
        }
        break;
      case EditResult::Up:
      case EditResult::Down:
        // The enum value itself is passed on, so renumbering EditResult would change what RunScan
        // and BrowseStep receive.
        RunScan(console, dict, state, static_cast<int16_t>(result));
        break;
      case EditResult::Esc:
        break;
    }
  }
  RestoreScreen(console, 1);
  SetCursorShape(console, startLine, endLine);
  SetCursorPos(console, row, column, 0);
}

}  // namespace pelu
