/*
 * Draws frames on a page filled with one known cell and reads the page back. The filler shows what
 * was left alone, as its letter and its attribute differ from what a frame could write by mistake.
 * The tests cover one frame in detail, the characters of each style, the smallest box with four
 * separate corners, and styles outside the table.
 */
#include "console/frame.h"

#include <gtest/gtest.h>

#include "pc/video_bios.h"

namespace pelu {
namespace {

// A page of 'x' in attribute 5Ah, to see what a frame touches.
struct Fixture {
  pc::Machine machine;
  // The console keeps a reference to the machine, so the machine must be declared, and thus
  // constructed, first.
  Console console{machine};
  Fixture() {
    pc::TextPage page;
    for (auto& row : page.cells) {
      for (auto& cell : row) cell = {'x', 0x5A};
    }
    pc::WriteTextCells(machine, page);
  }
  pc::TextPage Page() const {
    pc::TextPage page;
    pc::ReadTextPage(machine, page);
    return page;
  }
};

TEST(DrawFrame, DoubleFrameExample) {
  Fixture f;
  // The order is top, left, bottom, right: a box 3 rows high and 43 columns wide, with one row of
  // inside.
  DrawFrame(f.console, 0, 0, 2, 42, 1);
  const pc::TextPage page = f.Page();
  EXPECT_EQ(page.cells[0][0].character, 0xC9);
  for (int c = 1; c <= 41; ++c) EXPECT_EQ(page.cells[0][c].character, 0xCD) << c;
  EXPECT_EQ(page.cells[0][42].character, 0xBB);
  EXPECT_EQ(page.cells[1][0].character, 0xBA);
  EXPECT_EQ(page.cells[1][42].character, 0xBA);
  for (int c = 1; c <= 41; ++c) EXPECT_EQ(page.cells[1][c].character, 'x') << c;
  EXPECT_EQ(page.cells[2][0].character, 0xC8);
  for (int c = 1; c <= 41; ++c) EXPECT_EQ(page.cells[2][c].character, 0xCD) << c;
  EXPECT_EQ(page.cells[2][42].character, 0xBC);
  // The cells just right of and just below the corner catch a line drawn one step too far.
  EXPECT_EQ(page.cells[0][43].character, 'x');
  EXPECT_EQ(page.cells[3][0].character, 'x');
  for (int r = 0; r < pc::kTextRows; ++r) {
    for (int c = 0; c < pc::kTextColumns; ++c) {
      EXPECT_EQ(page.cells[r][c].attribute, 0x5A) << r << "," << c;
    }
  }
}

TEST(DrawFrame, EachStyleUsesItsCharacters) {
  struct StyleCase {
    FrameStyle style;
    uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
  };
  // The expected characters are spelt out by style, while the table under test is ordered by part,
  // so a mixed-up index shows.
  const StyleCase cases[] = {
      {0, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
      {1, 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
      {2, 0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
      {3, 0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
  };
  for (const StyleCase& s : cases) {
    Fixture f;
    DrawFrame(f.console, 5, 10, 8, 14, s.style);
    const pc::TextPage p = f.Page();
    EXPECT_EQ(p.cells[5][10].character, s.topLeft) << s.style;
    EXPECT_EQ(p.cells[5][12].character, s.horizontal) << s.style;
    EXPECT_EQ(p.cells[5][14].character, s.topRight) << s.style;
    // Row 7 is the last one between top 5 and bottom 8, so the sides must reach right down to the
    // corners.
    EXPECT_EQ(p.cells[7][10].character, s.vertical) << s.style;
    EXPECT_EQ(p.cells[7][14].character, s.vertical) << s.style;
    EXPECT_EQ(p.cells[8][10].character, s.bottomLeft) << s.style;
    EXPECT_EQ(p.cells[8][13].character, s.horizontal) << s.style;
    EXPECT_EQ(p.cells[8][14].character, s.bottomRight) << s.style;
  }
}

TEST(DrawFrame, AdjacentCornersHaveNoLinesBetween) {
  Fixture f;
  // Both line loops start at 21 and stop before 21, and the side loop starts at 11 and stops
  // before 11, so only corners are written.
  DrawFrame(f.console, 10, 20, 11, 21, 0);  // r = l + 1 and b = t + 1
  const pc::TextPage p = f.Page();
  EXPECT_EQ(p.cells[10][20].character, 0xDA);
  EXPECT_EQ(p.cells[10][21].character, 0xBF);
  EXPECT_EQ(p.cells[11][20].character, 0xC0);
  EXPECT_EQ(p.cells[11][21].character, 0xD9);
  EXPECT_EQ(p.cells[10][22].character, 'x');
  EXPECT_EQ(p.cells[12][20].character, 'x');
}

TEST(DrawFrame, StyleOutsideTheTableDrawsNothing) {
  Fixture f;
  const pc::TextPage before = f.Page();
  // 4 and -1 are the nearest values on either side of the valid 0 to 3.
  DrawFrame(f.console, 0, 0, 5, 5, 4);
  DrawFrame(f.console, 0, 0, 5, 5, -1);
  const pc::TextPage after = f.Page();
  for (int r = 0; r < 6; ++r) {
    // Whole cells are compared over rows and columns 0 to 5, the full extent of the requested box.
    for (int c = 0; c < 6; ++c) EXPECT_EQ(after.cells[r][c], before.cells[r][c]);
  }
}

}  // namespace
}  // namespace pelu
