/*
 * Runs the scan screen: search texts are read and checked in a loop, an accepted one starts a pass
 * over the dictionary, and Esc in the field leads back to the main screen. ScanPass reports to
 * ScreenListener, which draws the hits, holds a full page until a key is pressed and says when to
 * abort. The pass works in buffers of the caller's LookUpState, so an earlier look-up does not
 * survive a scan.
 */
#include "window/run_scan.h"

#include <cstring>

#include "console/edit_line.h"
#include "console/keyboard.h"
#include "console/saved_page.h"
#include "console/screen_layout.h"
#include "console/screens.h"
#include "console/text_output.h"
#include "scan/scan_pass.h"
#include "scan/search_text.h"
#include "window/credit_line.h"

namespace pelu {
namespace {

constexpr int16_t kFirstResultRow = 3;
constexpr int16_t kLastLine = 20;  // lines 0 to 20: rows 3 to 23
constexpr uint8_t kEscCharacter = 27;

constexpr int16_t kLastResultRow = kFirstResultRow + kLastLine;
constexpr int16_t kHitWordColumn = 4;
constexpr int16_t kHitDefinitionColumn = 25;
constexpr int16_t kPassEndColumn = 23;

void ClearStatus(Console& console) { ClearArea(console, kStatusRow, kStatusRow, kStatusColumn, 1); }
void ClearResults(Console& console) {
  ClearArea(console, kFirstResultRow, kLastResultRow, kHitWordColumn, 3);
}

void ShowStatus(Console& console, const char* text) {
  PutText(console, text, AttributeOf(console.colours, kFieldText), kStatusRow, kStatusColumn);
}

// Pages the hits of one pass and polls the keyboard after every entry.
class ScreenListener : public ScanListener {
 public:
  explicit ScreenListener(Console& console) : console_(console) {}

  // Draws one hit and moves line_ to the next free line. def is changed on the way: a null cuts
  // the text at the split, and split becomes 0 once the second line is out. The length check has
  // to precede the cut, since strlen would afterwards stop at the split.
  void ShowHit(const char* word, DefinitionBuffer& def) override {
    // A split at or past the text's end (a damaged file) is no split.
    if (def.split < 0 || static_cast<size_t>(def.split) >= std::strlen(def.text)) def.split = 0;
    for (;;) {
      if (def.split != 0) def.text[def.split] = '\0';
      const uint8_t text = AttributeOf(console_.colours, kPanelText);
      PutText(console_, word, AttributeOf(console_.colours, kHitWordText), Row(), kHitWordColumn);
      PutText(console_, def.text, text, Row(), kHitDefinitionColumn);
      if (def.split != 0 && line_ < kLastLine) {
        ++line_;
        PutText(console_, def.text + def.split + 1, text, Row(), kHitDefinitionColumn);
        def.split = 0;
      }
      line_ = line_ < kLastLine ? static_cast<int16_t>(line_ + 1) : int16_t{0};
      if (line_ != 0) return;
      ShowStatus(console_, "Any key to continue");
      ReadKey(console_);  // any key, Esc too, only continues
      ClearResults(console_);
      ClearStatus(console_);
      ShowStatus(console_, "Scan Active");
      // A two-line hit whose second line did not fit starts the new page.
      if (def.split == 0) return;
    }
  }

  bool AbortAfterEntry() override {
    // Does not wait: without a key the pass goes on. A key other than Esc is used up and ignored.
    if (!KeyWaiting(console_)) return false;
    lastKey_ = static_cast<uint8_t>(ReadKey(console_) & 0xFF);
    return lastKey_ == kEscCharacter;
  }

  int16_t Row() const { return static_cast<int16_t>(kFirstResultRow + line_); }

 private:
  Console& console_;
  int16_t line_ = 0;
  uint8_t lastKey_ = 0;
};

void RunPass(Console& console, const Dictionary& dict, LookUpState& state, const char* searchText,
             bool scanWholeWord) {
  ClearResults(console);
  ShowStatus(console, "Scan Active");
  ScreenListener listener(console);
  ScanBuffers buffers{state.CandidateBuffer, state.CurrentWord, kScanWordCapacity,
                      state.Definition};
  const ScanEnd end = ScanPass(dict, buffers, searchText, scanWholeWord, listener);
  // Row() is the line after the last hit, or row 3 when that hit has just filled the page.
  PutText(console, end == ScanEnd::kAborted ? "..SCAN Aborted.." : "..END of FILE..",
          AttributeOf(console.colours, kFieldText), listener.Row(), kPassEndColumn);
  ClearStatus(console);
  ShowStatus(console, "Awaiting Input");
  ReadKey(console);  // dropped, Esc too
  ClearArea(console, kScanFieldRow, kScanFieldRow, kFieldColumn, 1);
  ClearResults(console);
}

}  // namespace

void RunScan(Console& console, const Dictionary& dict, LookUpState& state, ScanMode mode) {
  const bool scanWholeWord = mode == ScanMode::FullWord ? 1 : 0;
  DrawScreen(console,
             mode == ScanMode::FullWord ? ScreenType::ExplicitScan : ScreenType::ImplicitScan);
  const uint8_t field = AttributeOf(console.colours, kFieldText);
  for (;;) {
    char searchText[kSearchTextCapacity] = {};
    if (EditLine(console, searchText, field, EditField::Scan) == EditResult::Esc) break;
    ClearStatus(console);
    bool tookCurrentWord = false;
    const SearchTextCheck check = CheckSearchText(searchText, state.CurrentWord, tookCurrentWord);
    if (tookCurrentWord) PutText(console, searchText, field, kScanFieldRow, kFieldColumn);
    if (check == SearchTextCheck::kRefused) ShowStatus(console, kNotValidForScan);
    if (check != SearchTextCheck::kAccepted) continue;
    RunPass(console, dict, state, searchText, scanWholeWord);
  }
  RestoreScreen(console, /*release=*/false);
  DrawScreen(console, ScreenType::Main);
  ShowCreditLine(console, dict);
  // The candidate buffer, word and definition may hold remains of a pass; clearing the state keeps
  // the arrow keys from browsing them as entries.
  ClearLookUpState(state);
}

}  // namespace pelu
