// A child that flooded output while the window was up made the resident
// host feed all of it (megabytes) to libvterm at once when the window
// closed, and libvterm's stack buffer for it overflowed the stack.
#include <gtest/gtest.h>

#include <string>

#include "session/screen_model.h"

namespace pelu::session {
namespace {

TEST(ScreenModelLargeFeed, HeldFloodFedAtOnceNoLongerOverflowsTheStack) {
  std::string flood;
  // 4 MiB: libvterm would want 16 MiB of stack, twice the usual limit.
  for (int i = 1; flood.size() < (4u << 20); ++i) flood += std::to_string(i) + "\r\n";
  flood += "END";
  ScreenModel model(24, 80);
  model.Feed(flood);
  // The last lines are on the screen: the number before END, then END.
  int row = -1, column = -1;
  model.CursorPosition(row, column);
  EXPECT_EQ(row, 23);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(model.CellAt(23, 0).text, "E");
  EXPECT_EQ(model.CellAt(23, 2).text, "D");
  EXPECT_NE(model.CellAt(22, 0).text, model.CellAt(23, 5).text);  // a digit, not blank
}

// Pieces end between characters and lose or repeat nothing: a screen filled
// with characters of one to four bytes, after padding that moves the piece
// boundaries through every byte of them, comes out cell for cell.
TEST(ScreenModelLargeFeed, CharactersAcrossPieceBoundariesArriveWhole) {
  const char* const kCharacters[] = {"a", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9d\x90\x80"};
  for (int shift = 0; shift < 8; ++shift) {
    std::string text(4000 + shift, 'x');
    text += "\x1b[H";
    for (int cell = 0; cell < 24 * 80 - 1; ++cell) text += kCharacters[cell * 7 % 4];
    ScreenModel model(24, 80);
    model.Feed(text);
    for (int cell = 0; cell < 24 * 80 - 1; ++cell) {
      ASSERT_EQ(model.CellAt(cell / 80, cell % 80).text, kCharacters[cell * 7 % 4])
          << "shift " << shift << ", cell " << cell;
    }
  }
}

}  // namespace
}  // namespace pelu::session
