/*
 * Runs the look-up window from saving the screen to restoring it. The main loop waits for the line
 * editor, then turns its result into a look-up, a browse step, a scan or a move among the
 * suggested entries, until Esc. LookUpState carries the typed word, match and candidates between
 * these steps, while a separate list holds the suggested entries and which one is shown.
 */
#include "window/main_loop.h"

#include <cstring>

#include "console/cursor.h"
#include "console/edit_line.h"
#include "console/saved_page.h"
#include "console/screen_layout.h"
#include "console/screens.h"
#include "console/text_output.h"
#include "lookup/grade_text.h"
#include "lookup/look_up.h"
#include "lookup/preview.h"
#include "window/browse_display.h"
#include "window/credit_line.h"
#include "window/results_panel.h"
#include "window/run_scan.h"

namespace pelu {

namespace {

// The look-up's own result: its entry, or "  ?  " when it found nothing.
void ShowLookUpResult(Console& console, LookUpState& state) {
  if (state.MatchGrade != kGradeNone) {
    BuildPreview(state);
    ShowEntry(console, state, PanelRowFour::Match);
  } else {
    PutText(console, kNothingFound, AttributeOf(console.colours, kPanelText), kWordRow,
            kNothingFoundColumn);
  }
}

}  // namespace

// state.TypedWord must hold the word beforehand; the grade that LookUp leaves in state decides
// what is shown.
void LookUpAndShow(Console& console, const Dictionary& dict, LookUpState& state) {
  LookUp(dict, state);
  ShowLookUpResult(console, state);
}

// Copies word into buffer as if typed and returns the length taken. Refused characters are skipped
// without using up a place, and the first-character rule applies until one is accepted. A null
// word, or one with nothing acceptable, gives 0 and an empty buffer and leaves the screen alone.
// The buffer needs kFieldLength + 1 bytes.
int TypeIntoField(Console& console, const char* word, char* buffer, uint8_t attribute) {
  int length = 0;
  buffer[0] = 0;
  for (const char* c = word; c != nullptr && *c != 0 && length < kFieldLength; ++c) {
    if (!FieldTakes(static_cast<uint8_t>(*c), length == 0)) continue;
    buffer[length++] = *c;
    buffer[length] = 0;
  }
  if (length == 0) return 0;
  char shown[kFieldLength + 1];
  // Blanks fill the rest of the field on screen only; buffer keeps the unpadded word for the
  // look-up.
  std::memset(shown, ' ', kFieldLength);
  shown[kFieldLength] = 0;
  std::memcpy(shown, buffer, static_cast<size_t>(length));
  PokeText(console, shown, attribute, kWordRow, kFieldColumn);
  return length;
}

namespace {

void BrowseIfAny(Console& console, const Dictionary& dict, LookUpState& state,
                 BrowseDirection direction) {
  if (CandidateSlots(state) != 0) BrowseStep(console, dict, state, direction);
}

// The current entry, made so from the suggested entries, with its mark.
void ShowSuggested(Console& console, const LookUpState& state, const SuggestedEntries& suggested) {
  char mark[4];
  SuggestedMark(suggested.shown, mark);
  ShowEntryWithMark(console, state, mark);
}

void LookUpWithSuggestions(Console& console, const Dictionary& dict, LookUpState& state,
                           const WindowOptions& options, SuggestedEntries& suggested) {
  // Without an index the list is emptied and the plain look-up does all the work.
  if (options.suggestions == nullptr) {
    suggested = SuggestedEntries{};
    LookUpAndShow(console, dict, state);
    return;
  }
  // True means the current entry came from the suggestions and is shown with its mark; otherwise
  // the look-up's own result is shown, found or not.
  if (LookUpOrSuggest(dict, state, *options.suggestions, suggested)) {
    ShowSuggested(console, state, suggested);
  } else {
    ShowLookUpResult(console, state);
  }
}

void StepSuggested(Console& console, const Dictionary& dict, LookUpState& state,
                   SuggestedEntries& suggested, int step) {
  // Nothing to step through unless a suggested entry is being shown. With shown at 2, Tab asks for
  // entry 3 and Shift-Tab for entry 1; if that entry cannot be made current, the panel stays as it
  // is.
  if (suggested.count == 0 || suggested.shown < 0) return;
  if (MakeSuggestedFromCurrent(dict, state, suggested, suggested.shown + step, step)) {
    ShowSuggested(console, state, suggested);
  }
}

}  // namespace

void MainLoop(Console& console, const Dictionary& dict, LookUpState& state) {
  MainLoop(console, dict, state, WindowOptions{});
}

void MainLoop(Console& console, const Dictionary& dict, LookUpState& state,
              const WindowOptions& options) {
  // Without room for the page the window still runs; the restore then
  // leaves the screen as the window left it.
  SaveScreen(console);
  // The cursor's place and shape are read before it is hidden, so that they can be put back on
  // leaving.
  int16_t row = 0, column = 0, startLine = 0, endLine = 0;
  GetCursorPos(console, 0, row, column);
  GetCursorShape(console, startLine, endLine);
  SetCursorShape(console, 0x20, 0x21);  // hidden
  DrawScreen(console, ScreenType::Main);
  // Must follow DrawScreen, which would otherwise overwrite it with the fixed line.
  ShowCreditLine(console, dict);
  const uint8_t field = AttributeOf(console.colours, kFieldText);
  SuggestedEntries suggested;
  // A word given in the options is looked up before the first key is read, as if typed and
  // entered.
  if (TypeIntoField(console, options.lookUpWord, state.TypedWord, field) > 0) {
    LookUpWithSuggestions(console, dict, state, options, suggested);
  }
  const EditKeys keys = options.suggestions != nullptr ? EditKeys::WithTab : EditKeys::Plain;
  for (;;) {
    const EditResult result = EditLine(console, state.TypedWord, field, EditField::Main, keys);
    if (result == EditResult::Esc) break;
    switch (result) {
      case EditResult::Enter:
      case EditResult::FieldFull:
        LookUpWithSuggestions(console, dict, state, options, suggested);
        break;
      case EditResult::Left:
        // Browsing leaves the suggested list alone, so a later Tab still counts from the suggested
        // entry last shown.
        BrowseIfAny(console, dict, state, BrowseDirection::Back);
        break;
      case EditResult::Right:
        BrowseIfAny(console, dict, state, BrowseDirection::Forward);
        break;
      case EditResult::Up:
        RunScan(console, dict, state, ScanMode::PartWord);
        suggested = SuggestedEntries{};  // the scan has emptied the candidate buffer
        break;
      case EditResult::Down:
        RunScan(console, dict, state, ScanMode::FullWord);
        suggested = SuggestedEntries{};
        break;
      case EditResult::Tab:
        StepSuggested(console, dict, state, suggested, 1);
        break;
      case EditResult::BackTab:
        StepSuggested(console, dict, state, suggested, -1);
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
