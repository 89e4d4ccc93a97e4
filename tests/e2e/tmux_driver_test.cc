#include "tests/e2e/tmux_driver.h"

#include <gtest/gtest.h>

namespace pelu::e2e {
namespace {

// The parser is what every end-to-end check reads through, so it is tested
// on captures written by hand in each colour form a terminal program may use.
TEST(ParseCapture, ColoursInEveryForm) {
  const std::string capture =
      "\033[34;102mab\033[0m c\n"              // ANSI: blue on bright green
      "\033[38;5;12;48;5;1mx\n"                // 256-colour indexes below 16
      "\033[38;2;255;255;85;48;2;170;0;0my\n"  // 24-bit: yellow on red
      "\033[1;33;44mz\n"                       // bold as brightness
      "\342\225\224\342\225\220\n";            // box drawing, UTF-8
  const Screen s = ParseCapture(capture, 10, 6);
  EXPECT_EQ(s.Text(0, 0, 4), "ab c");
  EXPECT_EQ(s.At(0, 0).fg, 1);
  EXPECT_EQ(s.At(0, 0).bg, 10);
  EXPECT_EQ(s.At(0, 3).fg, -1);
  EXPECT_EQ(s.At(1, 0).fg, 9);
  EXPECT_EQ(s.At(1, 0).bg, 4);
  EXPECT_EQ(s.At(2, 0).fg, 14);
  EXPECT_EQ(s.At(2, 0).bg, 4);
  EXPECT_EQ(s.At(3, 0).fg, 14);
  EXPECT_EQ(s.At(3, 0).bg, 1);
  EXPECT_EQ(s.At(3, 0).fgSent, "idx:3");  // the form sent, bold apart
  EXPECT_EQ(s.At(2, 0).fgSent, "rgb:ffff55");
  EXPECT_EQ(s.Text(4, 0, 2), "\u2554\u2550");
  EXPECT_EQ(s.At(4, 0).bg, 1);  // the rendition carries on from the row above
  EXPECT_EQ(s.Dump(), "ab c\nx\ny\nz\n\u2554\u2550\n\n");
}

TEST(TmuxDriver, RunsAProgramAndReadsItsPane) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxDriver tmux("pelu-e2e-driver");
  ASSERT_TRUE(tmux.Start(80, 24, "printf '\\033[44;93mhello\\033[0m'; cat >/dev/null"));
  ASSERT_TRUE(tmux.WaitForText("hello"));
  const Screen s = tmux.Capture();
  EXPECT_EQ(s.rows, 24);
  EXPECT_EQ(s.At(0, 0).fg, 14);
  EXPECT_EQ(s.At(0, 0).bg, 1);
  EXPECT_EQ(s.cursorRow, 0);
  EXPECT_EQ(s.cursorCol, 5);
  tmux.SendText("typed");
  EXPECT_TRUE(tmux.WaitForText("hellotyped"));
}

}  // namespace
}  // namespace pelu::e2e
