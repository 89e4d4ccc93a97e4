/*
 * Drives the BIOS video service through interrupt 10h and checks the results in the machine's
 * memory. Video loads the registers and raises the interrupt, Cell reads one character back
 * through ReadTextPage, and the cursor checks look at the BIOS data area directly. Each test
 * builds its own Machine, so cursor and screen contents do not carry over.
 */
#include "pc/video_bios.h"

#include <gtest/gtest.h>

#include "pc/bios_data.h"
#include "pc/interrupts.h"

namespace pelu::pc {
namespace {

// The interrupt changes the local regs in place, so the returned value holds the service's
// answers, such as DX and CX after function 03h.
Registers Video(Machine& m, uint8_t function, uint16_t bx, uint16_t cx, uint16_t dx,
                uint8_t al = 0) {
  Registers regs;
  regs.set_ah(function);
  regs.set_al(al);
  regs.bx = bx;
  regs.cx = cx;
  regs.dx = dx;
  Interrupt(m, 0x10, regs);
  return regs;
}

TextCell Cell(const Machine& m, int row, int col) {
  TextPage page;
  ReadTextPage(m, page);
  return page.cells[row][col];
}

TEST(VideoService, CursorPositionAndShapeLiveInTheBiosDataArea) {
  Machine m;
  Video(m, 0x02, 0x0000, 0, 0x0417);  // page 0: row 4, column 23
  Video(m, 0x01, 0, 0x2021, 0);
  EXPECT_EQ(m.memory.Read16(kBiosDataSegment, kCursorPositions), 0x0417);
  EXPECT_EQ(m.memory.Read16(kBiosDataSegment, kCursorShape), 0x2021);
  const Registers read = Video(m, 0x03, 0x0000, 0, 0);
  EXPECT_EQ(read.dx, 0x0417);
  EXPECT_EQ(read.cx, 0x2021);
  // Another page has a cursor of its own.
  Video(m, 0x02, 0x0100, 0, 0x0102);
  // BH picks the page, so 0100h in BX moved the cursor of page 1 and page 0 still answers 0417h.
  EXPECT_EQ(Video(m, 0x03, 0x0000, 0, 0).dx, 0x0417);
  EXPECT_EQ(Video(m, 0x03, 0x0100, 0, 0).dx, 0x0102);
}

TEST(VideoService, WriteCharacterRepeatsAtTheCursorWithoutMovingIt) {
  Machine m;
  Video(m, 0x02, 0, 0, 0x0A4E);  // row 10, column 78
  // The cursor is at cell 10 * 80 + 78 = 878, so three copies fill 878 to 880, and 880 is row 11,
  // column 0.
  Video(m, 0x09, 0x001F, 3, 0, 'x');
  EXPECT_EQ(Cell(m, 10, 78), (TextCell{'x', 0x1F}));
  EXPECT_EQ(Cell(m, 10, 79), (TextCell{'x', 0x1F}));
  EXPECT_EQ(Cell(m, 11, 0), (TextCell{'x', 0x1F}));  // runs on into the next row
  EXPECT_EQ(Cell(m, 11, 1), (TextCell{' ', 0x07}));
  EXPECT_EQ(m.memory.Read16(kBiosDataSegment, kCursorPositions), 0x0A4E);
}

TEST(VideoService, ScrollWithZeroLinesBlanksTheWindowCornersIncluded) {
  Machine m;
  for (int r = 0; r < 25; ++r) {
    Video(m, 0x02, 0, 0, static_cast<uint16_t>(r << 8));
    Video(m, 0x09, 0x0007, 80, 0, static_cast<uint8_t>('A' + r));
  }
  Video(m, 0x06, 0x4E00, 0x0203, 0x0405, 0);  // rows 2-4, columns 3-5
  // The loops cover the window and a one-cell border, which catches an edge that is off by one on
  // any side.
  for (int r = 1; r <= 5; ++r) {
    for (int c = 2; c <= 6; ++c) {
      const bool inside = r >= 2 && r <= 4 && c >= 3 && c <= 5;
      EXPECT_EQ(Cell(m, r, c),
                inside ? (TextCell{' ', 0x4E}) : (TextCell{static_cast<uint8_t>('A' + r), 0x07}))
          << r << "," << c;
    }
  }
}

TEST(VideoService, ScrollMovesLinesUpAndIsCutToTheScreen) {
  Machine m;
  for (int r = 0; r < 25; ++r) {
    Video(m, 0x02, 0, 0, static_cast<uint16_t>(r << 8));
    Video(m, 0x09, 0x0007, 80, 0, static_cast<uint8_t>('A' + r));
  }
  // Row 24's 'Y' moves to row 23 and the freed row takes attribute 17h from BH; row 22 lies above
  // the window and keeps 'W'.
  Video(m, 0x06, 0x1700, 0x1700, 0xFFFF, 1);  // rows 23 to "255", all columns, by one
  EXPECT_EQ(Cell(m, 22, 79), (TextCell{'W', 0x07}));
  EXPECT_EQ(Cell(m, 23, 0), (TextCell{'Y', 0x07}));
  EXPECT_EQ(Cell(m, 24, 79), (TextCell{' ', 0x17}));
}

TEST(VideoService, MonochromeModeUsesSegmentB000) {
  Machine m;
  m.memory.Write8(kBiosDataSegment, kVideoMode, kMonochromeMode);
  EXPECT_EQ(TextPageSegment(m), 0xB000);
  Video(m, 0x09, 0x0070, 1, 0, 'm');
  EXPECT_EQ(m.memory.Read8(0xB000, 0), 'm');
  EXPECT_EQ(m.memory.Read8(0xB800, 0), ' ');
  m.memory.Write8(kBiosDataSegment, kVideoMode, 3);
  EXPECT_EQ(TextPageSegment(m), 0xB800);
}

}  // namespace
}  // namespace pelu::pc
