/*
 * Carries out the interrupt 10h functions on the machine's own memory and gives the host access to
 * the text page. Cursor positions, cursor shape, mode and page layout are kept in the BIOS data
 * area and read afresh on each call, so this code holds no state of its own. The service picks a
 * function by AH, while ReadTextPage and WriteTextCells go straight to the cells at offset 0 of
 * the video segment.
 */
#include "pc/video_bios.h"

#include "pc/bios_data.h"

namespace pelu::pc {
namespace {

constexpr uint16_t kSeg = kBiosDataSegment;

// Each page has a two-byte slot, row in the high byte and column in the low. The mask keeps the
// slot within eight pages, so page 9 uses the slot of page 1.
uint16_t CursorSlot(uint8_t page) {
  return static_cast<uint16_t>(kCursorPositions + (page & 7) * 2);
}

// The last cell, (24, 79), gives (24 * 80 + 79) * 2 = 3998.
uint16_t CellOffset(int row, int column) {
  return static_cast<uint16_t>((row * kTextColumns + column) * 2);
}

void ScrollUp(Machine& m, const Registers& regs) {
  int top = regs.ch(), left = regs.cl(), bottom = regs.dh(), right = regs.dl();
  if (bottom > kTextRows - 1) bottom = kTextRows - 1;
  if (right > kTextColumns - 1) right = kTextColumns - 1;
  // An inverted window, or one wholly off the screen after the cut, changes nothing.
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // With rows 5 to 9 the height is 5. AL = 2 moves rows 7 to 9 up to 5 to 7 and blanks 8 and 9; AL
  // = 0, or 5 and above, blanks all five.
  const int lines = regs.al() == 0 || regs.al() >= height ? height : regs.al();
  const uint16_t seg = TextPageSegment(m);
  const uint16_t page = m.memory.Read16(kSeg, kVideoPageStart);
  // Going from the top down matters: each source row lies below its target and is read before the
  // loop overwrites it.
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      const uint16_t to = static_cast<uint16_t>(page + CellOffset(row, col));
      if (row + lines <= bottom) {
        const uint16_t from = static_cast<uint16_t>(page + CellOffset(row + lines, col));
        m.memory.Write16(seg, to, m.memory.Read16(seg, from));
      } else {
        m.memory.Write8(seg, to, ' ');
        m.memory.Write8(seg, static_cast<uint16_t>(to + 1), regs.bh());
      }
    }
  }
}

void WriteCharacters(Machine& m, const Registers& regs) {
  const uint8_t page = regs.bh() & 7;
  const uint16_t position = m.memory.Read16(kSeg, CursorSlot(page));
  // A position of 0C28h is row 12, column 40, so the cell offset is (12 * 80 + 40) * 2 = 2000. On
  // page 1 with a page size of 1000h, that becomes 4096 + 2000 = 6096.
  const int row = position >> 8, column = position & 0xFF;
  uint16_t at =
      static_cast<uint16_t>(page * m.memory.Read16(kSeg, kVideoPageSize) + CellOffset(row, column));
  const uint16_t seg = TextPageSegment(m);
  // CX = 0 writes nothing. A run that passes column 79 carries on in the next row, because the
  // cells are consecutive.
  for (uint16_t i = 0; i < regs.cx; ++i) {
    m.memory.Write8(seg, at, regs.al());
    m.memory.Write8(seg, static_cast<uint16_t>(at + 1), regs.bl());
    at = static_cast<uint16_t>(at + 2);
  }
}

}  // namespace

uint16_t TextPageSegment(const Machine& machine) {
  return machine.memory.Read8(kSeg, kVideoMode) == kMonochromeMode ? 0xB000 : 0xB800;
}

void BiosVideoService(Machine& machine, Registers& regs, void*) {
  // Function 03h is the one case that changes the caller's registers. An AH value not listed
  // leaves registers and memory untouched.
  switch (regs.ah()) {
    case 0x01:
      machine.memory.Write16(kSeg, kCursorShape, regs.cx);
      break;
    case 0x02:
      machine.memory.Write16(kSeg, CursorSlot(regs.bh()), regs.dx);
      break;
    case 0x03:
      regs.dx = machine.memory.Read16(kSeg, CursorSlot(regs.bh()));
      regs.cx = machine.memory.Read16(kSeg, kCursorShape);
      break;
    case 0x06:
      ScrollUp(machine, regs);
      break;
    case 0x09:
      WriteCharacters(machine, regs);
      break;
    default:
      break;
  }
}

void ReadTextPage(const Machine& machine, TextPage& page) {
  const uint16_t seg = TextPageSegment(machine);
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) {
      const uint16_t at = CellOffset(row, col);
      page.cells[row][col].character = machine.memory.Read8(seg, at);
      page.cells[row][col].attribute = machine.memory.Read8(seg, static_cast<uint16_t>(at + 1));
    }
  }
  // The first slot belongs to page 0, matching the cells read above, whichever page is active.
  const uint16_t position = machine.memory.Read16(kSeg, kCursorPositions);
  page.cursorRow = static_cast<uint8_t>(position >> 8);
  page.cursorColumn = static_cast<uint8_t>(position);
  const uint16_t shape = machine.memory.Read16(kSeg, kCursorShape);
  page.cursorStart = static_cast<uint8_t>(shape >> 8);
  page.cursorEnd = static_cast<uint8_t>(shape);
}

// Stores cells in the same layout ReadTextPage reads, so writing back a page just read leaves the
// screen unchanged.
void WriteTextCells(Machine& machine, const TextPage& page) {
  const uint16_t seg = TextPageSegment(machine);
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) {
      const uint16_t at = CellOffset(row, col);
      machine.memory.Write8(seg, at, page.cells[row][col].character);
      machine.memory.Write8(seg, static_cast<uint16_t>(at + 1), page.cells[row][col].attribute);
    }
  }
}

}  // namespace pelu::pc
