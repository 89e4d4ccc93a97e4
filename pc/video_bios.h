// The video side of the BIOS (interrupt 10h) and the text page.
//
// The text page is 25 rows of 80 cells at offset 0 of the video segment:
// B000h when the mode byte at 0040:0049 is 7 (monochrome), B800h otherwise.
// Each cell is two bytes, the character (code page 437) and the attribute
// (foreground in bits 0-3, background in bits 4-6, blink in bit 7); cell
// (row, column) starts at row * 160 + column * 2.
#ifndef PELU_PC_VIDEO_BIOS_H_
#define PELU_PC_VIDEO_BIOS_H_

#include <cstdint>

#include "pc/machine.h"

namespace pelu::pc {

inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextPageBytes = kTextRows * kTextColumns * 2;  // 4000
inline constexpr uint8_t kMonochromeMode = 7;

// A cursor start line with this bit set hides the cursor.
inline constexpr uint8_t kCursorHiddenBit = 0x20;

// The segment of the text page, chosen by the mode byte as it is now.
uint16_t TextPageSegment(const Machine& machine);

// Interrupt 10h, the functions the system uses:
//   AH=01h set cursor type: CH start line, CL end line.
//   AH=02h set cursor position: BH page (0-7), DH row, DL column.
//   AH=03h read cursor: BH page; DH row, DL column, CH start, CL end.
//   AH=06h scroll a window up: AL lines (0 blanks the window), BH attribute
//          of the blank lines, CH/CL top row and left column, DH/DL bottom
//          row and right column (cut to the screen), on the active page.
//   AH=09h write character AL in attribute BL at the cursor of page BH, CX
//          times, into consecutive cells; the cursor does not move.
void BiosVideoService(Machine& machine, Registers& regs, void* context);

// A copy of page 0 and the cursor, as the presenter and the tests read them.
struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

struct TextPage {
  TextCell cells[kTextRows][kTextColumns];
  uint8_t cursorRow = 0;
  uint8_t cursorColumn = 0;
  uint8_t cursorStart = 0;
  uint8_t cursorEnd = 0;
  bool cursor_hidden() const { return (cursorStart & kCursorHiddenBit) != 0; }
};

void ReadTextPage(const Machine& machine, TextPage& page);
// Writes the cells (not the cursor) into the text page.
void WriteTextCells(Machine& machine, const TextPage& page);

}  // namespace pelu::pc

#endif  // PELU_PC_VIDEO_BIOS_H_
