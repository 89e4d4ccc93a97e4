/*
 * Paints the fixed screens from the tables in screen_layout.h and blanks panel areas. DrawScreen
 * picks a painter by type; frames go down first and texts over them, because the texts land on
 * cells the frame lines have just filled. Attributes are worked out from console.colours at each
 * draw, so options must be applied before it.
 */
#include "console/screens.h"

#include "console/frame.h"
#include "console/screen_layout.h"
#include "console/text_output.h"

namespace pelu {
namespace {

// A run of count copies of c, zero-terminated; out holds count + 1 bytes.
void Repeat(char* out, uint8_t c, int count) {
  for (int i = 0; i < count; ++i) out[i] = static_cast<char>(c);
  out[count] = 0;
}

template <int N>
void PutTexts(Console& console, const ScreenText (&texts)[N]) {
  for (const ScreenText& t : texts) {
    PutText(console, t.text, AttributeOf(console.colours, t.colour), t.row, t.column);
  }
}

void DrawMain(Console& console) {
  const uint8_t frame = console.colours.frameAttr;
  for (const FrameLine& line : kMainFrame) {
    // Widths checked at compile time keep the runs within 55 cells; the last byte is for the
    // terminator. Runs of count 0 add nothing.
    char text[kMainFrameWidth + 1];
    int length = 0;
    for (const Run& run : line.runs) {
      Repeat(text + length, run.character, run.count);
      length += run.count;
    }
    PokeText(console, text, frame, line.row, kMainFrameColumn);
  }
  char rule[kRuleLength + 1];
  Repeat(rule, 0xC4, kRuleLength);
  PokeText(console, rule, AttributeOf(console.colours, kFieldText), kRuleRow, kRuleColumn);
  PutTexts(console, kMainTexts);
}

void DrawScan(Console& console, ScreenType type) {
  const uint8_t frame = console.colours.frameAttr;
  // Clearing comes first because it gives the cells the attribute that the frame then keeps.
  ClearWindow(console, 0, 2, 24, 76, frame);
  DrawFrame(console, 0, 2, 24, 76, 1);
  // Two end pieces, 73 rule characters and the terminator: 76 bytes.
  char separator[kScanSeparatorInner + 3];
  separator[0] = static_cast<char>(0xC7);
  Repeat(separator + 1, 0xC4, kScanSeparatorInner);
  separator[kScanSeparatorInner + 1] = static_cast<char>(0xB6);
  separator[kScanSeparatorInner + 2] = 0;
  PokeText(console, separator, frame, kScanSeparatorRow, kScanSeparatorColumn);
  if (type == ScreenType::ExplicitScan) {
    PutTexts(console, kExplicitScanTexts);
  } else {
    PutTexts(console, kImplicitScanTexts);
  }
}

}  // namespace

void DrawScreen(Console& console, ScreenType type) {
  switch (type) {
    case ScreenType::Main:
      DrawMain(console);
      break;
    case ScreenType::ImplicitScan:
    case ScreenType::ExplicitScan:
      DrawScan(console, type);
      break;
    case ScreenType::ResidentNotice:
      DrawFrame(console, 0, 0, 2, 42, 1);
      PutText(console, kResidentNotice, 0x07, 1, 1);
      break;
    case ScreenType::AlreadyResident:
      DrawFrame(console, 7, 0, 9, 42, 1);
      PutText(console, kAlreadyResident, 0x07, 8, 1);
      break;
  }
}

void ClearArea(Console& console, int16_t firstRow, int16_t lastRow, int16_t column,
               int16_t width_selector) {
  int width = 0;
  switch (width_selector) {
    case 1:
      width = 20;
      break;
    case 2:
      width = 51;
      break;
    case 3:
      width = 71;
      break;
    default:
      return;
  }
  // Holds the widest selector, 71 spaces, and the terminator; a wider selector needs a larger
  // buffer.
  char spaces[72];
  Repeat(spaces, ' ', width);
  for (int16_t row = firstRow; row <= lastRow; ++row) {
    PutText(console, spaces, console.colours.frameAttr, row, column);
  }
}

}  // namespace pelu
