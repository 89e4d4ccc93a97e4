// The model takes output at once and gives it to libvterm later, passing
// over the lines that the output scrolls away unseen.  Against a model that
// gives every chunk to libvterm as it comes (the way that passes nothing
// over), floods of lines of every plain kind, with the sequences that move
// the cursor, set scroll regions and margins or switch screens among them,
// must leave the same cells, cursor and pen.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "session/screen_model.h"

namespace pelu::session {
namespace {

constexpr int kRows = 24, kColumns = 80;

// Everything of the two models that the window's restore reads.
std::string Differences(const ScreenModel& a, const ScreenModel& b) {
  std::string d;
  for (int r = 0; r < a.rows(); ++r) {
    for (int c = 0; c < a.columns(); ++c) {
      const ScreenModel::Cell x = a.CellAt(r, c), y = b.CellAt(r, c);
      if (x.text != y.text || x.sgr != y.sgr || x.width != y.width ||
          x.continuation != y.continuation) {
        d += "(" + std::to_string(r) + "," + std::to_string(c) + ") '" + x.text + "' " +
             x.sgr.substr(1) + " vs '" + y.text + "' " + y.sgr.substr(1) + "\n";
      }
    }
  }
  int ar, ac, br, bc;
  a.CursorPosition(ar, ac);
  b.CursorPosition(br, bc);
  if (ar != br || ac != bc) d += "cursor differs\n";
  if (a.PenSgr() != b.PenSgr()) d += "pen differs: " + a.PenSgr() + " vs " + b.PenSgr() + "\n";
  return d.substr(0, 2000);
}

// A line as programs print them: words, colours set and reset, wide and
// accented characters, tabs and backspaces; sometimes longer than a row.
std::string Line(std::mt19937& random) {
  static const char* const kPieces[] = {
      "word",
      " ",
      "0123456789",
      "\t",
      "\b",
      "\xc3\xa9",
      "\xe5\xad\x97",
      "\x1b[m",
      "\x1b[0m",
      "\x1b[1;31m",
      "\x1b[;32m",
      "\x1b[0;44m",
      "\x1b[7m",
      "\x1b[38;5;208m",
      "\x1b[48;2;1;2;3m",
      "\x1b[4:3m",
      "\x1b[22;27m",
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  };
  const int n = sizeof kPieces / sizeof kPieces[0];
  std::string line;
  const int count = std::uniform_int_distribution<int>(0, 12)(random);
  for (int i = 0; i < count; ++i)
    line += kPieces[std::uniform_int_distribution<int>(0, n - 1)(random)];
  return line + "\r\n";
}

// What comes between floods: the sequences after which lines no longer
// scroll the whole screen, or scroll it again.
std::string Interruption(std::mt19937& random) {
  static const char* const kPieces[] = {
      "\x1b[3;12r",
      "\x1b[r",
      "\x1b[1;24r",
      "\x1b[5;70H",
      "\x1b[H",
      "\x1b[24;1H",
      "\x1b[2J",
      "\x1b[?1049h",
      "\x1b[?1049l",
      "\x1b[?69h\x1b[5;40s",
      "\x1b[?69l",
      "\x1b[4h",
      "\x1b[4l",
      "\x1b[?7l",
      "\x1b[?7h",
      "\x1bM",
      "\x1b[2L",
      "\x0e",
      "\x0f",
      "\x1b)0",
      "\x1b[?6h",
      "\x1b[?6l",
      "\x1b"
      "7",
      "\x1b"
      "8",
      "\x1b[1;31mno line end",
  };
  const int n = sizeof kPieces / sizeof kPieces[0];
  return kPieces[std::uniform_int_distribution<int>(0, n - 1)(random)];
}

TEST(ScreenModelBacklog, FloodsLeaveTheScreenAsLineByLine) {
  std::mt19937 random(20261225);
  uint64_t passedOver = 0;
  for (int round = 0; round < 60; ++round) {
    ScreenModel eager(kRows, kColumns), lazy(kRows, kColumns);
    std::string output;
    const int parts = std::uniform_int_distribution<int>(1, 6)(random);
    for (int p = 0; p < parts; ++p) {
      const int lines = std::uniform_int_distribution<int>(0, 300)(random);
      for (int i = 0; i < lines; ++i) output += Line(random);
      output += Interruption(random);
    }
    // Cut anywhere, also inside sequences and characters; the eager model
    // is made to look after every chunk, which gives libvterm the chunk.
    for (size_t at = 0; at < output.size();) {
      const size_t length = std::uniform_int_distribution<size_t>(1, 200)(random);
      eager.Feed(output.substr(at, length));
      int row, column;
      eager.CursorPosition(row, column);
      lazy.Feed(output.substr(at, length));
      at += length;
    }
    ASSERT_EQ(eager.bytes_passed_over(), 0u);
    ASSERT_EQ(Differences(eager, lazy), "") << "round " << round;
    passedOver += lazy.bytes_passed_over();
  }
  EXPECT_GT(passedOver, 0u) << "no flood was passed over: the test tests nothing";
}

// On a screen two rows high, and where the backlog fills and is given to
// libvterm on its own, in the middle of a flood.
TEST(ScreenModelBacklog, SmallScreensAndFullBacklogs) {
  std::mt19937 random(7);
  for (const int rows : {2, 3, 24}) {
    ScreenModel eager(rows, kColumns), lazy(rows, kColumns);
    std::string output = "\x1b[44m";
    while (output.size() < 2 * ScreenModel::kMaxBacklog + 12345) output += Line(random);
    for (size_t at = 0; at < output.size(); at += 4096) {
      eager.Feed(output.substr(at, 4096));
      int row, column;
      eager.CursorPosition(row, column);
      lazy.Feed(output.substr(at, 4096));
    }
    EXPECT_GT(lazy.bytes_passed_over(), 0u) << rows;
    EXPECT_EQ(Differences(eager, lazy), "") << rows;
  }
}

}  // namespace
}  // namespace pelu::session
