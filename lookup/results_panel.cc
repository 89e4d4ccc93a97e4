/*
 * Draws the results panel for the current entry and brings the preview up to date. ShowEntry is
 * the one entry point: it blanks the old entry's rows, then the helpers write row 4, the
 * definition, the further forms and the preview, reading from the shared LookUpState. Two helpers
 * also write to that state: the definition is cut in place, and the first browse step stores
 * EntryCount, which later steps test.
 */
#include "lookup/results_panel.h"

#include <cstdio>
#include <cstring>

#include "lookup/browse.h"
#include "lookup/match_mark.h"
#include "lookup/preview.h"
#include "screen/screens.h"
#include "screen/text_output.h"

namespace pelu {
namespace {

constexpr char kSevenSpaces[] = "       ";
constexpr char kTwentySpaces[] = "                    ";
static_assert(sizeof kTwentySpaces == kPanelWordWidth + 1);

// Writes at most kPanelWordWidth characters of text.
void PutWord(Console& console, const char* text, uint8_t attribute, int16_t row, int16_t column) {
  // Zero-filled with one byte to spare, so the copy stays terminated even when text fills all 20
  // characters.
  char shown[kPanelWordWidth + 1] = {};
  std::memcpy(shown, text, strnlen(text, kPanelWordWidth));
  PutText(console, shown, attribute, row, column);
}

void ShowMatch(Console& console, const LookUpState& state) {
  const uint8_t text = console.colours.textMask ^ 0x1A;
  PutText(console, kSevenSpaces, text, 4, 36);
  const int16_t grade = state.MatchGrade;
  // A grade outside the range writes nothing, leaving the blanks just put at columns 36 to 42.
  PutText(console, grade > kGradeNone && grade <= kGradeOverflow ? MatchMark[grade] : "", text, 4,
          38);
  ClearArea(console, 4, 4, 45, 1);
  PutWord(console, state.CurrentWord, console.colours.textMask ^ 0x1F, 4, 45);
}

void ShowDefinition(Console& console, LookUpState& state) {
  const uint8_t text = console.colours.textMask ^ 0x1A;
  DefinitionBuffer& def = state.Definition;
  const size_t length = strnlen(def.text, sizeof def.text - 1);
  // A split at or past the text's end (a damaged file) leaves one line.
  const bool split = def.split > 0 && static_cast<size_t>(def.split) < length;
  // Example: split 12 in a text of 30 puts characters 0 to 11 on row 7 and 13 onwards on row 8.
  // Definition must be filled afresh before the next call, since a text already cut here measures
  // 12 and shows one line.
  if (split) def.text[def.split] = '\0';
  PutText(console, def.text, text, 7, 15);
  if (split) PutText(console, def.text + def.split + 1, text, 8, 15);
}

void ShowFurtherForms(Console& console, const LookUpState& state) {
  const uint8_t text = console.colours.textMask ^ 0x1A;
  const char* end = state.FormList + sizeof state.FormList;
  const char* form = state.FormList;
  for (int16_t i = 1; i < state.FormCount && i <= kShownFurtherForms; ++i) {
    // Steps over the previous string and its zero byte: "walk" moves form by 5, to the first
    // further form, shown on row 10.
    form += strnlen(form, static_cast<size_t>(end - form)) + 1;
    if (form >= end) break;
    PutWord(console, form, text, static_cast<int16_t>(9 + i), 14);
  }
}

void ShowBrowseMode(Console& console, LookUpState& state) {
  const uint8_t text = console.colours.textMask ^ 0x1A;
  PutText(console, kSevenSpaces, text, 4, 36);
  state.EntryCount = CountEntries(state.CandidateBuffer, CandidateSlots(state));
  char digits[8];
  std::snprintf(digits, sizeof digits, "%d", state.EntryCount);
  PutText(console, digits, text, 4, 39);
  ClearArea(console, 4, 4, 45, 1);
  PutText(console, "Browse Mode", console.colours.textMask ^ 0x1F, 4, 45);
}

}  // namespace

void ShowEntry(Console& console, LookUpState& state, int16_t browsing) {
  ClearArea(console, 6, 8, 14, 2);
  ClearArea(console, 10, 18, 14, 1);
  if (!browsing) ShowMatch(console, state);
  // The headword as displayed (BuildForms keeps it within 20 characters).
  PutText(console, state.FormList, console.colours.textMask ^ 0x1A, 6, 14);
  ShowDefinition(console, state);
  ShowFurtherForms(console, state);
  BuildPreview(state);
  const uint8_t preview = console.colours.previewMask ^ 0x4E;
  // Without the blanks, "beta" after "Transatlantic Flight" would read "betasatlantic Flight".
  PutText(console, kTwentySpaces, preview, 20, 14);
  PutText(console, state.PreviewText, preview, 20, 14);
  if (browsing && state.EntryCount == 0) ShowBrowseMode(console, state);
}

}  // namespace pelu
