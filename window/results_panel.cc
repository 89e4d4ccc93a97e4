/*
 * Draws the current entry of a LookUpState into fixed places of the main screen, coloured from
 * console.colours. Both public functions go through ShowPanel, which blanks the old entry, then
 * writes headword, definition, further forms and preview, and changes row 4 only as PanelRowFour
 * asks. The state is read and not altered, so the look-up or browse step must have filled it
 * first. Blanking precedes writing because a short text would otherwise leave the tail of a longer
 * one.
 */
#include "window/results_panel.h"

#include <cstdio>
#include <cstring>

#include "console/screen_layout.h"
#include "console/screens.h"
#include "console/text_output.h"
#include "lookup/grade_text.h"

namespace pelu {
namespace {

constexpr char kSevenSpaces[] = "       ";
constexpr char kTwentySpaces[] = "                    ";
static_assert(sizeof kSevenSpaces == kMiddleBoxWidth + 1);
static_assert(sizeof kTwentySpaces == kPanelWordWidth + 1);

// Writes at most kPanelWordWidth characters of text.
void PutWord(Console& console, const char* text, uint8_t attribute, int16_t row, int16_t column) {
  // Zeroed with one byte to spare, so a text cut at 20 characters still ends in a null; strnlen
  // reads no further than those 20.
  char shown[kPanelWordWidth + 1] = {};
  std::memcpy(shown, text, strnlen(text, kPanelWordWidth));
  PutText(console, shown, attribute, row, column);
}

void ClearMiddleBox(Console& console) {
  PutText(console, kSevenSpaces, AttributeOf(console.colours, kPanelText), kWordRow,
          kMiddleBoxColumn);
}

void ShowMatch(Console& console, const LookUpState& state, const char* mark) {
  ClearMiddleBox(console);
  PutText(console, mark, AttributeOf(console.colours, kPanelText), kWordRow, kMatchMarkColumn);
  ClearArea(console, kWordRow, kWordRow, kRightBoxColumn, 1);
  PutWord(console, state.CurrentWord, AttributeOf(console.colours, kFieldText), kWordRow,
          kRightBoxColumn);
}

// The first line ends at the split; the text itself is left whole.
void ShowDefinition(Console& console, const DefinitionBuffer& def) {
  const uint8_t text = AttributeOf(console.colours, kPanelText);
  const size_t length = strnlen(def.text, sizeof def.text - 1);
  // A split at or past the text's end (a damaged file) leaves one line.
  const bool split = def.split > 0 && static_cast<size_t>(def.split) < length;
  if (!split) {
    PutText(console, def.text, text, kDefinitionRow, kDefinitionColumn);
    return;
  }
  // A split of 23 puts characters 0 to 22 on the first line, drops character 23 (the space) and
  // starts the second line at 24. A split of zero or less has already been drawn as one line.
  char firstLine[sizeof def.text] = {};
  std::memcpy(firstLine, def.text, static_cast<size_t>(def.split));
  PutText(console, firstLine, text, kDefinitionRow, kDefinitionColumn);
  PutText(console, def.text + def.split + 1, text, kDefinitionRow + 1, kDefinitionColumn);
}

void ShowFurtherForms(Console& console, const LookUpState& state) {
  const uint8_t text = AttributeOf(console.colours, kPanelText);
  const char* end = state.FormList + sizeof state.FormList;
  const char* form = state.FormList;
  // The forms lie one after another, each ended by a null; form 0 is the headword, so the walk
  // steps over it before drawing. With FormCount 13, i runs from 1 to 9 on rows 10 to 18; with 1
  // nothing is drawn. Without a null before the end of FormList, form passes end and the walk
  // stops.
  for (int16_t i = 1; i < state.FormCount && i <= kShownFurtherForms; ++i) {
    form += strnlen(form, static_cast<size_t>(end - form)) + 1;
    if (form >= end) break;
    PutWord(console, form, text, static_cast<int16_t>(kFirstFurtherFormRow - 1 + i), kPanelColumn);
  }
}

void ShowBrowseMode(Console& console, const LookUpState& state) {
  ClearMiddleBox(console);
  char digits[8];
  std::snprintf(digits, sizeof digits, "%d", state.EntryCount);
  PutText(console, digits, AttributeOf(console.colours, kPanelText), kWordRow, kEntryCountColumn);
  ClearArea(console, kWordRow, kWordRow, kRightBoxColumn, 1);
  PutText(console, "Browse Mode", AttributeOf(console.colours, kFieldText), kWordRow,
          kRightBoxColumn);
}

void ShowPanel(Console& console, const LookUpState& state, PanelRowFour rowFour, const char* mark) {
  ClearArea(console, kHeadwordRow, kDefinitionRow + 1, kPanelColumn, 2);
  ClearArea(console, kFirstFurtherFormRow, kLastFurtherFormRow, kPanelColumn, 1);
  if (rowFour == PanelRowFour::Match) ShowMatch(console, state, mark);
  // The headword as displayed (BuildForms keeps it within 20 characters).
  PutText(console, state.FormList, AttributeOf(console.colours, kPanelText), kHeadwordRow,
          kPanelColumn);
  ShowDefinition(console, state.Definition);
  ShowFurtherForms(console, state);
  const uint8_t preview = AttributeOf(console.colours, kPreviewText);
  // The blanks carry the preview colour, so an empty PreviewText leaves a plain coloured bar.
  PutText(console, kTwentySpaces, preview, kPreviewRow, kPanelColumn);
  PutText(console, state.PreviewText, preview, kPreviewRow, kPanelColumn);
  if (rowFour == PanelRowFour::EntryCountBrowse) ShowBrowseMode(console, state);
}

}  // namespace

void ShowEntry(Console& console, const LookUpState& state, PanelRowFour rowFour) {
  // The mark is fetched for every PanelRowFour value, but ShowPanel draws it just for Match.
  ShowPanel(console, state, rowFour, GradeTextOf(state.MatchGrade).mark);
}

void ShowEntryWithMark(Console& console, const LookUpState& state, const char* mark) {
  ShowPanel(console, state, PanelRowFour::Match, mark);
}

}  // namespace pelu
