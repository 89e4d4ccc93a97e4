// The fixed screens, as data: the frame lines of the main window, the texts
// of every screen with their places and colours, and the notices.
#ifndef PELU_CONSOLE_SCREEN_LAYOUT_H_
#define PELU_CONSOLE_SCREEN_LAYOUT_H_

#include <cstdint>

#include "console/colour_scheme.h"

namespace pelu {

// How a text's attribute is made from the colour scheme.
enum class Colour : uint8_t {
  kFrame,      // frameAttr
  kText1A,     // textMask ^ 1Ah
  kText1B,     // textMask ^ 1Bh
  kText1E,     // textMask ^ 1Eh
  kText1F,     // textMask ^ 1Fh
  kNotice1C,   // noticeMask ^ 1Ch
  kPreview4E,  // previewMask ^ 4Eh
  kPlain07,    // 07h, no scheme
};

inline constexpr uint8_t AttributeOf(const ColourScheme& scheme, Colour colour) {
  switch (colour) {
    case Colour::kFrame:
      return scheme.frameAttr;
    case Colour::kText1A:
      return scheme.textMask ^ 0x1A;
    case Colour::kText1B:
      return scheme.textMask ^ 0x1B;
    case Colour::kText1E:
      return scheme.textMask ^ 0x1E;
    case Colour::kText1F:
      return scheme.textMask ^ 0x1F;
    case Colour::kNotice1C:
      return scheme.noticeMask ^ 0x1C;
    case Colour::kPreview4E:
      return scheme.previewMask ^ 0x4E;
    case Colour::kPlain07:
      return 0x07;
  }
  return 0x07;
}

// The colours of what the window writes as it runs.
inline constexpr Colour kPanelText = Colour::kText1A;       // entries, marks, scan definitions
inline constexpr Colour kFieldText = Colour::kText1F;       // typed words, status, "Browse Mode"
inline constexpr Colour kHitWordText = Colour::kText1E;     // a scan hit's headword
inline constexpr Colour kPreviewText = Colour::kPreview4E;  // the browse preview

// Places on the main screen.  Row 4 holds the typed word (from column 14),
// the middle box (columns 36 to 42: the match mark, "  ?  " or the entry
// count) and the right box (from column 45: the current word or "Browse
// Mode").
inline constexpr int16_t kWordRow = 4;
// The scan screens' search field, on row 1 from the same column, and their
// status ("Scan Active", "Awaiting Input") on that row from column 46.
inline constexpr int16_t kScanFieldRow = 1;
inline constexpr int16_t kStatusRow = 1;
inline constexpr int16_t kStatusColumn = 46;
inline constexpr int16_t kMiddleBoxColumn = 36;
inline constexpr int kMiddleBoxWidth = 7;
inline constexpr int16_t kMatchMarkColumn = 38;
inline constexpr int16_t kNothingFoundColumn = 37;
inline constexpr int16_t kEntryCountColumn = 39;
inline constexpr int16_t kRightBoxColumn = 45;
// The results panel: the headword on row 6 and the further forms on rows 10
// to 18 in the left column, the definition on rows 7 and 8, the preview on
// row 20.
inline constexpr int16_t kPanelColumn = 14;
inline constexpr int16_t kHeadwordRow = 6;
inline constexpr int16_t kDefinitionRow = 7;
inline constexpr int16_t kDefinitionColumn = 15;
inline constexpr int16_t kFirstFurtherFormRow = 10;
inline constexpr int16_t kLastFurtherFormRow = 18;
inline constexpr int16_t kPreviewRow = 20;

// A run of one code page 437 character; a line is up to seven runs, ended by
// a run of count 0.
struct Run {
  uint8_t character;
  uint8_t count;
};

struct FrameLine {
  int16_t row;
  Run runs[7];
};

inline constexpr int16_t kMainFrameColumn = 12;
inline constexpr int kMainFrameWidth = 55;

// The main window's frame, in the order it is written: rows 3 to 20, then
// the short rule of row 19 over the left column (24 cells), then row 21.
inline constexpr FrameLine kMainFrame[] = {
    // row  runs
    {3, {{0xC9, 1}, {0xCD, 22}, {0xD1, 1}, {0xCD, 7}, {0xD1, 1}, {0xCD, 22}, {0xBB, 1}}},
    {4, {{0xBA, 1}, {' ', 22}, {0xB3, 1}, {' ', 7}, {0xB3, 1}, {' ', 22}, {0xBA, 1}}},
    {5, {{0xCC, 1}, {0xCD, 22}, {0xCF, 1}, {0xCD, 7}, {0xCF, 1}, {0xCD, 22}, {0xB9, 1}}},
    {6, {{0xBA, 1}, {' ', 53}, {0xBA, 1}}},
    {7, {{0xBA, 1}, {' ', 53}, {0xBA, 1}}},
    {8, {{0xBA, 1}, {' ', 53}, {0xBA, 1}}},
    {9, {{0xCC, 1}, {0xCD, 22}, {0xD1, 1}, {0xCD, 30}, {0xB9, 1}}},
    {10, {{0xBA, 1}, {' ', 22}, {0xB3, 1}, {' ', 30}, {0xBA, 1}}},
    {11, {{0xBA, 1}, {' ', 22}, {0xC3, 1}, {0xC4, 30}, {0xB6, 1}}},
    {12, {{0xBA, 1}, {' ', 22}, {0xB3, 1}, {' ', 30}, {0xBA, 1}}},
    {13, {{0xBA, 1}, {' ', 22}, {0xB3, 1}, {' ', 30}, {0xBA, 1}}},
    {14, {{0xBA, 1}, {' ', 22}, {0xB3, 1}, {' ', 30}, {0xBA, 1}}},
    {15, {{0xBA, 1}, {' ', 22}, {0xB3, 1}, {' ', 30}, {0xBA, 1}}},
    {16, {{0xBA, 1}, {' ', 22}, {0xB3, 1}, {' ', 30}, {0xBA, 1}}},
    {17, {{0xBA, 1}, {' ', 22}, {0xB3, 1}, {' ', 30}, {0xBA, 1}}},
    {18, {{0xBA, 1}, {' ', 22}, {0xB3, 1}, {' ', 30}, {0xBA, 1}}},
    {19, {{0xBA, 1}, {' ', 22}, {0xB3, 1}, {' ', 30}, {0xBA, 1}}},
    {20, {{0xBA, 1}, {' ', 22}, {0xB3, 1}, {' ', 30}, {0xBA, 1}}},
    {19, {{0xC7, 1}, {0xC4, 22}, {0xB4, 1}}},
    {21, {{0xC8, 1}, {0xCD, 22}, {0xCF, 1}, {0xCD, 30}, {0xBC, 1}}},
};

inline constexpr int LineWidth(const FrameLine& line) {
  int width = 0;
  for (const Run& run : line.runs) width += run.count;
  return width;
}

inline constexpr bool MainFrameWidthsHold() {
  constexpr int kCount = sizeof(kMainFrame) / sizeof(kMainFrame[0]);
  for (int i = 0; i < kCount; ++i) {
    const int expected = i == kCount - 2 ? 24 : kMainFrameWidth;
    if (LineWidth(kMainFrame[i]) != expected) return false;
  }
  return true;
}
static_assert(sizeof(kMainFrame) / sizeof(kMainFrame[0]) == 20);
static_assert(MainFrameWidthsHold());

// The rule under the title: 33 x C4h at (7, 22), textMask ^ 1Fh (kFieldText).
inline constexpr int16_t kRuleRow = 7;
inline constexpr int16_t kRuleColumn = 22;
inline constexpr int kRuleLength = 33;

// The scan screens' separator at (2, 2): C7h, 73 x C4h, B6h, frameAttr.
inline constexpr int16_t kScanSeparatorRow = 2;
inline constexpr int16_t kScanSeparatorColumn = 2;
inline constexpr int kScanSeparatorInner = 73;

struct ScreenText {
  int16_t row;
  int16_t column;
  const char* text;
  Colour colour;
};

// The main screen's bottom line names where the dictionary's data comes from.
inline constexpr int16_t kCreditLineRow = 20;
inline constexpr int16_t kCreditLineColumn = 36;
inline constexpr const char kDataCreditLine[] = "Pelu - data from WordNet 3.0";
static_assert(sizeof(kDataCreditLine) - 1 <= 30);  // within columns 36 to 65

// In the order they are written.
inline constexpr ScreenText kMainTexts[] = {
    // row col  text                                                  colour
    {4, 36, "V. A1.1", Colour::kText1B},
    {6, 23, "Pelu Dictionary - Alpha Edition", Colour::kText1A},
    {8, 16, "Find words - Scan definitions - Locate synonyms", Colour::kText1A},
    {10, 46, "* NOTES *", Colour::kText1A},
    {13, 37, "Look-up: Enter search word", Colour::kText1B},
    {14, 37, "Browse reverse: Arrow Left", Colour::kText1B},
    {15, 37, "Browse forward: Arrow Right", Colour::kText1B},
    {16, 37, "Scan on part word: Arrow Up", Colour::kText1B},
    {17, 37, "Scan on full word: Arrow Dn", Colour::kText1B},
    {18, 37, "<ESC> to Quit", Colour::kText1B},
    {kCreditLineRow, kCreditLineColumn, kDataCreditLine, Colour::kNotice1C},
    {20, 13, " Browse Preview Here  ", Colour::kPreview4E},
};

inline constexpr ScreenText kExplicitScanTexts[] = {
    {7, 34, "EXPLICIT SCAN", Colour::kText1A},
    {9, 21, "Enter a search word to use in the scan.", Colour::kText1A},
    {11, 20, "On a full window use any key to continue.", Colour::kText1A},
    {13, 21, "At End of File, enter a new search word-", Colour::kText1A},
    {14, 24, "or use <ESC> to return to LOOK-UP.", Colour::kText1A},
    {16, 23, "Hitting <ESC> will abort the search.", Colour::kText1A},
    {18, 21, "Note: The SCAN search is case-sensitive.", Colour::kText1F},
};

inline constexpr ScreenText kImplicitScanTexts[] = {
    {7, 34, "IMPLICIT SCAN", Colour::kText1A},
    {9, 18, "Enter a character string to use in the search", Colour::kText1A},
    {11, 20, "On a full window use any key to continue.", Colour::kText1A},
    {13, 21, "At End of File, enter a new search word-", Colour::kText1A},
    {14, 24, "or use <ESC> to return to LOOK-UP.", Colour::kText1A},
    {16, 23, "Hitting <ESC> will abort the search.", Colour::kText1A},
    {18, 21, "Note: The SCAN search is case-sensitive.", Colour::kText1F},
};

inline constexpr const char kResidentNotice[] = " The Pelu Dictionary in now RAM-resident ";
inline constexpr const char kAlreadyResident[] = " Error: Pelu is already Memory-resident. ";
static_assert(sizeof(kResidentNotice) - 1 == 41);
static_assert(sizeof(kAlreadyResident) - 1 == 41);

}  // namespace pelu

#endif  // PELU_CONSOLE_SCREEN_LAYOUT_H_
