// A terminal one column wide: a wide character from the child used to crash
// the resident host inside libvterm.
#include <gtest/gtest.h>

#include "session/screen_model.h"

namespace pelu::session {
namespace {

TEST(ScreenModelOneColumn, WideCharacterFromTheChildIsTaken) {
  for (int rows : {1, 24}) {
    ScreenModel model(rows, 1);
    model.Feed("\xe4\xb8\xad\xe6\x96\x87 and a line\r\n\xe4\xb8\xad");
    int row = -1, column = -1;
    model.CursorPosition(row, column);
    EXPECT_GE(row, 0);
    EXPECT_LT(row, rows);
    EXPECT_EQ(model.columns(), 1);
    model.Resize(rows, 80);
    model.Resize(rows, 1);
    model.Feed("\xe4\xb8\xad");
    EXPECT_EQ(model.CellAt(0, 0).continuation, false);
  }
}

}  // namespace
}  // namespace pelu::session
