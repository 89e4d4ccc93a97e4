/*
 * Turns each result of the line editor into a look-up, a browse step or a scan. All of them work
 * on the caller's one LookUpState: LookUp sets the candidates that Left and Right then step
 * through. What is drawn comes from that state, so the state changes first and the panel follows.
 */
#include "window/main_loop.h"

#include "lookup/look_up.h"
#include "lookup/preview.h"
#include "screen/cursor.h"
#include "screen/edit_line.h"
#include "screen/saved_page.h"
#include "screen/screen_layout.h"
#include "screen/screens.h"
#include "screen/text_output.h"
#include "window/browse_display.h"
#include "window/credit_line.h"
#include "window/match_mark.h"
#include "window/results_panel.h"
#include "window/run_scan.h"

namespace pelu {

void LookUpAndShow(Console& console, const Dictionary& dict, LookUpState& state) {
  LookUp(dict, state);
  if (state.MatchGrade != kGradeNone) {
    BuildPreview(state);
    ShowEntry(console, state, PanelRowFour::Match);
  } else {
    // Only the middle box changes here; the panel keeps the last entry found.
    PutText(console, kNothingFound, AttributeOf(console.colours, kPanelText), kWordRow,
            kNothingFoundColumn);
  }
}

namespace {

void BrowseIfAny(Console& console, const Dictionary& dict, LookUpState& state,
                 BrowseDirection direction) {
  // No slots are held before the first look-up or after a failed one, so the arrows do nothing
  // then.
  if (CandidateSlots(state) != 0) BrowseStep(console, dict, state, direction);
}

}  // namespace

void MainLoop(Console& console, const Dictionary& dict, LookUpState& state) {
  // Without room for the page the window still runs; the restore then
  // leaves the screen as the window left it.
  SaveScreen(console);
  int16_t row = 0, column = 0, startLine = 0, endLine = 0;
  // Position and shape must be read before the cursor is hidden, or leaving would put back the
  // hidden shape.
  GetCursorPos(console, 0, row, column);
  GetCursorShape(console, startLine, endLine);
  SetCursorShape(console, 0x20, 0x21);  // hidden
  DrawScreen(console, ScreenType::Main);
  // Has to follow DrawScreen, which would otherwise draw the fixed credit line over this one.
  ShowCreditLine(console, dict);
  const uint8_t field = AttributeOf(console.colours, kFieldText);
  for (;;) {
    const EditResult result = EditLine(console, state.TypedWord, field, EditField::Main);
    // Tested ahead of the switch, where a break would leave only the switch and not the loop.
    if (result == EditResult::Esc) break;
    switch (result) {
      case EditResult::Enter:
      // A twenty-first letter ends the input as FieldFull, and the twenty already typed are looked
      // up.
      case EditResult::FieldFull:
        LookUpAndShow(console, dict, state);
        break;
      case EditResult::Left:
        BrowseIfAny(console, dict, state, BrowseDirection::Back);
        break;
      case EditResult::Right:
        BrowseIfAny(console, dict, state, BrowseDirection::Forward);
        break;
      case EditResult::Up:
        RunScan(console, dict, state, ScanMode::PartWord);
        break;
      case EditResult::Down:
        RunScan(console, dict, state, ScanMode::FullWord);
        break;
      case EditResult::Esc:
        break;
    }
  }
  RestoreScreen(console, /*release=*/true);
  SetCursorShape(console, startLine, endLine);
  SetCursorPos(console, row, column, 0);
}

}  // namespace pelu
