#include "session/pop_up_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "session/output_tracker.h"
#include "session/screen_model.h"

namespace pelu::session {
namespace {

constexpr int kRows = 24, kColumns = 80;

// The child's output goes to the terminal (here a second screen model) and
// to the host's model and tracker; the overlay's bytes to the terminal only.
struct Session {
  ScreenModel terminal{kRows, kColumns};
  ScreenModel model{kRows, kColumns};
  OutputTracker tracker;
  PopUpOverlay overlay{term::ColourMode::kDirect};

  void Child(const std::string& bytes) {
    tracker.Scan(bytes.data(), bytes.size());
    size_t begin = 0, end = 0;
    const bool glyph = tracker.LastGlyph(begin, end);
    // In the same pieces as the model gets them: libvterm picks one
    // character set for a whole run of text, terminals one per character.
    // The terminal is made to take every chunk at once (looking at it does
    // that); the model keeps a backlog, as in the host.
    terminal.FeedNotingWrap(bytes.data(), bytes.size(), glyph, begin, end);
    int row, column;
    terminal.CursorPosition(row, column);
    model.FeedNotingWrap(bytes.data(), bytes.size(), glyph, begin, end);
    if (tracker.positioned_since_glyph()) model.EndPendingWrap();
  }
  void Host(const std::string& bytes) { terminal.Feed(bytes); }

  // Every cell and the cursor of the terminal as the model has them.
  std::string Differences() const {
    std::string d;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const ScreenModel::Cell a = terminal.CellAt(r, c), b = model.CellAt(r, c);
        // The right half of a wide character shows the left half's colours.
        const bool sgrDiffers = a.sgr != b.sgr && !b.continuation;
        if (a.text != b.text || sgrDiffers || a.width != b.width ||
            a.continuation != b.continuation) {
          d += "(" + std::to_string(r) + "," + std::to_string(c) + ") '" + a.text + "' " +
               a.sgr.substr(1) + (a.width == 2 ? " wide" : "") + (a.continuation ? " cont" : "") +
               " vs '" + b.text + "' " + b.sgr.substr(1) + (b.width == 2 ? " wide" : "") +
               (b.continuation ? " cont" : "") + "\n";
        }
      }
    }
    int tr, tc, mr, mc;
    terminal.CursorPosition(tr, tc);
    model.CursorPosition(mr, mc);
    if (tr != mr || tc != mc) d += "cursor differs\n";
    return d.substr(0, 2000);
  }
};

pc::TextPage UnknownPage() {
  pc::TextPage page;
  for (auto& row : page.cells) {
    for (auto& cell : row) cell = kUnknownCell;
  }
  return page;
}

// A window like the dictionary's: rows 3-21, columns 12-66.
pc::TextPage Window(int top = 3, int left = 12, int bottom = 21, int right = 66) {
  pc::TextPage page = UnknownPage();
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) page.cells[r][c] = pc::TextCell{'#', 0x1A};
  }
  return page;
}

const char kColourfulScreen[] =
    "\x1b[1;32muser@host\x1b[0m:\x1b[34m~/src\x1b[0m$ ls\r\n"
    "\x1b[38;5;208morange\x1b[0m \x1b[48;2;10;20;30;97mdeep\x1b[0m \x1b[4;3mitalic\x1b[0m\r\n"
    "\x1b[44m\x1b[2K\x1b[0m\r\n"  // a whole row erased in blue
    "wide: 0123456789\xe5\xad\x97\xe5\xad\x97 edge caf\x65\xcc\x81 e\xcc\x81\xcc\xa7\r\n"
    "\x1b[5;60H\xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2\xe5\xad\x97 right edge"
    "\x1b[10;1H\x1b[7mreverse\x1b[27m after\x1b[12;30H\x1b[1;31m";

TEST(PopUpOverlay, WindowOverTheChildThenEverythingBack) {
  Session s;
  s.Child(kColourfulScreen);
  std::string out;
  s.overlay.Begin(s.model, s.tracker, out);
  s.overlay.Render(Window(), s.model, out);
  s.Host(out);
  EXPECT_EQ(s.terminal.CellAt(3, 12).text, "#");
  EXPECT_EQ(s.terminal.CellAt(21, 66).text, "#");
  EXPECT_EQ(s.terminal.CellAt(3, 11).text, s.model.CellAt(3, 11).text);
  EXPECT_EQ(s.terminal.CellAt(0, 0).text, "u");

  out.clear();
  s.overlay.End(s.model, s.tracker, out);
  s.Host(out);
  EXPECT_EQ(s.Differences(), "");
  // The pen is the child's again: its next characters come out bold red.
  s.Child("Z");
  EXPECT_EQ(s.terminal.CellAt(11, 29).sgr, s.model.CellAt(11, 29).sgr);
  EXPECT_EQ(s.Differences(), "");
}

TEST(PopUpOverlay, WideCharactersUnderTheEdges) {
  Session s;
  // Wide characters across columns 11/12 and 66/67 on every row of the window.
  for (int r = 3; r <= 21; ++r) {
    s.Child("\x1b[" + std::to_string(r + 1) + ";11H\xe5\xad\x97\x1b[" + std::to_string(r + 1) +
            ";66H\xe5\xad\x97");
  }
  std::string out;
  s.overlay.Begin(s.model, s.tracker, out);
  s.overlay.Render(Window(), s.model, out);
  s.Host(out);
  // Column 11 held the left half: it shows a blank now, never half a glyph.
  EXPECT_EQ(s.terminal.CellAt(5, 12).text, "#");
  EXPECT_EQ(s.terminal.CellAt(5, 67).width, 1);
  out.clear();
  s.overlay.End(s.model, s.tracker, out);
  s.Host(out);
  EXPECT_EQ(s.Differences(), "");
}

TEST(PopUpOverlay, ModesCharsetsAndScrollRegionComeBack) {
  for (bool ownScreen : {false, true}) {
    Session s;
    s.Child("line one\r\n\x1b[5;20r\x1b[?6h\x1b[4h\x1b)0\x0e\x1b[3;4Hqqq\x1b[3;4H");
    std::string out;
    s.overlay.Begin(s.model, s.tracker, out, ownScreen);
    s.overlay.Render(Window(), s.model, out);
    s.Host(out);
    EXPECT_EQ(s.terminal.CellAt(3, 12).text, "#");  // drawn at its place, in ASCII
    out.clear();
    s.overlay.End(s.model, s.tracker, out);
    s.Host(out);
    EXPECT_EQ(s.Differences(), "") << ownScreen;
    // Insert mode, the line-drawing set and the origin are the child's again.
    s.Child("qx\x1b[1;1Hq");
    EXPECT_EQ(s.Differences(), "") << ownScreen;
    EXPECT_EQ(s.terminal.CellAt(4, 0).text, "\u2500");
  }
}

// On a screen of its own the window leaves the terminal's main screen as
// the terminal keeps it, even where that is not what the model holds (as
// after a resize the terminal reflowed its own way); the child's cells
// still show around the window meanwhile.
TEST(PopUpOverlay, OnAScreenOfItsOwnTheMainScreenStaysTheTerminals) {
  for (bool ownScreen : {false, true}) {
    Session s;
    s.Child(kColourfulScreen);
    s.Host(
        "\x1b"
        "7\x1b[11;21HXYZ\x1b"
        "8");  // under the window, unknown to the model
    std::string out;
    s.overlay.Begin(s.model, s.tracker, out, ownScreen);
    s.overlay.Render(Window(), s.model, out);
    s.Host(out);
    EXPECT_EQ(s.overlay.own_screen(), ownScreen);
    EXPECT_EQ(s.terminal.CellAt(3, 12).text, "#");
    EXPECT_EQ(s.terminal.CellAt(0, 0).text, "u");
    EXPECT_EQ(s.terminal.CellAt(3, 11).text, s.model.CellAt(3, 11).text);
    EXPECT_EQ(s.terminal.CellAt(3, 11).sgr, s.model.CellAt(3, 11).sgr);
    out.clear();
    s.overlay.End(s.model, s.tracker, out);
    s.Host(out);
    EXPECT_EQ(s.terminal.CellAt(10, 20).text, ownScreen ? "X" : "");
    s.Host(
        "\x1b"
        "7\x1b[0m\x1b[11;21H\x1b[3X\x1b"
        "8");  // what set them apart, gone
    EXPECT_EQ(s.Differences(), "") << ownScreen;
  }
}

// A child on the alternate screen keeps the window drawn over it.
TEST(PopUpOverlay, OverAChildOnTheAlternateScreen) {
  Session s;
  s.Child("\x1b[?1049h\x1b[2;3Hfull screen");
  std::string out;
  s.overlay.Begin(s.model, s.tracker, out, /*ownScreen=*/true);
  EXPECT_FALSE(s.overlay.own_screen());
  s.overlay.Render(Window(), s.model, out);
  s.overlay.End(s.model, s.tracker, out);
  s.Host(out);
  EXPECT_EQ(s.Differences(), "");
}

TEST(PopUpOverlay, CellsTheWindowNoLongerCoversComeBackAtOnce) {
  Session s;
  s.Child(kColourfulScreen);
  std::string out;
  s.overlay.Begin(s.model, s.tracker, out);
  s.overlay.Render(Window(0, 2, 23, 76), s.model, out);  // the scan screen
  s.overlay.Render(Window(), s.model, out);              // back to the window
  s.Host(out);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (r >= 3 && r <= 21 && c >= 12 && c <= 66) continue;
      ASSERT_EQ(s.terminal.CellAt(r, c).text, s.model.CellAt(r, c).text) << r << "," << c;
      ASSERT_EQ(s.terminal.CellAt(r, c).sgr, s.model.CellAt(r, c).sgr) << r << "," << c;
    }
  }
  out.clear();
  s.overlay.End(s.model, s.tracker, out);
  s.Host(out);
  EXPECT_EQ(s.Differences(), "");
}

TEST(PopUpOverlay, CursorPendingAWrapStillWraps) {
  struct Case {
    const char* what;
    std::vector<std::string> chunks;
    bool pending;
  };
  const std::string row5 = "\x1b[5;1H";
  const Case cases[] = {
      {"a full row", {row5 + std::string(80, 'a')}, true},
      {"then a colour change", {row5 + std::string(80, 'b') + "\x1b[0;31m"}, true},
      {"in two chunks", {row5 + std::string(79, 'c'), "c"}, true},
      {"a wide character last", {row5 + std::string(78, 'd') + "\xe5\xad\x97"}, true},
      {"then a carriage return", {row5 + std::string(80, 'e') + "\r"}, false},
      {"then an erase to the end of the row", {row5 + std::string(80, 'e'), "\x1b[K"}, true},
      {"the last column, not past it", {"\x1b[5;80H"}, false},
  };
  for (bool ownScreen : {false, true}) {
    for (const Case& c : cases) {
      Session s;
      for (const std::string& chunk : c.chunks) s.Child(chunk);
      EXPECT_EQ(s.model.pending_wrap(), c.pending) << c.what;
      std::string out;
      s.overlay.Begin(s.model, s.tracker, out, ownScreen);
      s.overlay.Render(Window(), s.model, out);
      s.overlay.End(s.model, s.tracker, out);
      s.Host(out);
      s.Child("Z");  // wraps to the next row if a wrap was pending
      EXPECT_EQ(s.Differences(), "") << c.what << (ownScreen ? ", own screen" : "");
    }
  }
}

// Output of the kinds programs write, at random, in random chunks.  Left
// out where libvterm, which plays the terminal here, differs from terminals:
// origin mode and the saving and restoring of the cursor (ESC 7 and 8, mode
// 1049), as terminals restore origin mode and the character sets with the
// cursor and libvterm does not; and combining marks, which libvterm joins
// or drops at a pending wrap depending on how the bytes were split.
std::string RandomOutput(std::mt19937& random) {
  static const char* const kPieces[] = {
      "hello",
      " ",
      "\r\n",
      "\n",
      "\r",
      "\b",
      "\t",
      "\xe5\xad\x97",
      "\xc3\xa9",
      "\x1b[0m",
      "\x1b[1;31m",
      "\x1b[38;5;208m",
      "\x1b[48;2;1;2;3m",
      "\x1b[4m",
      "\x1b[7m",
      "\x1b[44m",
      "\x1b[K",
      "\x1b[1K",
      "\x1b[2K",
      "\x1b[J",
      "\x1b[2J",
      "\x1b[H",
      "\x1b[5;70H",
      "\x1b[24;80H",
      "\x1b[3A",
      "\x1b[2C",
      "\x1b[10G",
      "\x1b[3;12r",
      "\x1b[r",
      "\x1b[?6l",
      "\x1b[4h",
      "\x1b[4l",
      "\x1b(0",
      "\x1b(B",
      "\x1b)0",
      "\x0e",
      "\x0f",
      "\x1b[?25l",
      "\x1b[?25h",
      "\x1b[2L",
      "\x1b[M",
      "\x1b[3P",
      "\x1b[2@",
      "\x1b[5X",
      "\x1bM",
      "\x1b"
      "D",
      "\x1b[S",
      "\x1b[T",
      "qqxx",
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  };
  const int n = sizeof kPieces / sizeof kPieces[0];
  std::string out;
  const int count = std::uniform_int_distribution<int>(1, 60)(random);
  for (int i = 0; i < count; ++i)
    out += kPieces[std::uniform_int_distribution<int>(0, n - 1)(random)];
  return out;
}

std::string Visible(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      out += "\\e";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

TEST(PopUpOverlay, RandomOutputComesBackCellForCell) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 500; ++round) {
    const bool ownScreen = round % 2 == 1;
    Session s;
    const std::string output = RandomOutput(random);
    // Cut anywhere, also inside sequences and characters.
    size_t at = 0;
    while (at < output.size()) {
      const size_t length = std::uniform_int_distribution<size_t>(1, 40)(random);
      s.Child(output.substr(at, length));
      at += length;
    }
    std::string out;
    s.overlay.Begin(s.model, s.tracker, out, ownScreen);
    s.overlay.Render(Window(), s.model, out);
    s.overlay.Render(Window(0, 2, 23, 76), s.model, out);
    s.overlay.End(s.model, s.tracker, out);
    s.Host(out);
    ASSERT_EQ(s.Differences(), "") << "round " << round << ": " << Visible(output);
    // The child's next bytes land alike on both.
    const std::string more = RandomOutput(random);
    s.Child(more);
    ASSERT_EQ(s.Differences(), "")
        << "round " << round << ": " << Visible(output) << " then " << Visible(more);
  }
}

// The window opens in the middle of a flood of lines, with much of it still
// waiting for libvterm and most of that scrolled away: the cells under the
// window come back as the flood left them, and the rest of the flood lands
// alike.
TEST(PopUpOverlay, WindowInTheMiddleOfAFloodComesBackCellForCell) {
  std::mt19937 random(1225);
  static const char* const kLines[] = {
      "plain text of a log line that runs on\r\n",
      "\x1b[1;32mok\x1b[0m   test case passed\r\n",
      "\x1b[31merror:\x1b[m file.cc:12: \xe5\xad\x97 caf\xc3\xa9\r\n",
      "\t\x1b[44mtabbed on blue\r\n",
      "\r\n",
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\r\n",
  };
  uint64_t passedOver = 0;
  for (int round = 0; round < 40; ++round) {
    Session s;
    std::string flood;
    const int lines = std::uniform_int_distribution<int>(200, 3000)(random);
    for (int i = 0; i < lines; ++i) {
      flood += kLines[std::uniform_int_distribution<int>(0, 5)(random)];
    }
    flood += "\x1b[1;33mprompt$ ";
    const size_t open =
        std::uniform_int_distribution<size_t>(flood.size() / 4, flood.size())(random);
    for (size_t at = 0; at < open;) {
      const size_t length =
          std::min(open - at, std::uniform_int_distribution<size_t>(1, 4096)(random));
      s.Child(flood.substr(at, length));
      at += length;
    }
    std::string out;
    s.overlay.Begin(s.model, s.tracker, out);
    s.overlay.Render(Window(), s.model, out);
    s.overlay.End(s.model, s.tracker, out);
    s.Host(out);
    passedOver += s.model.bytes_passed_over();
    ASSERT_EQ(s.Differences(), "") << "round " << round << ", window opened at " << open;
    s.Child(flood.substr(open));
    ASSERT_EQ(s.Differences(), "") << "round " << round << " after the flood";
  }
  EXPECT_GT(passedOver, 0u) << "no line was passed over: the test tests nothing";
}

TEST(PopUpOverlay, PenRestoredWithTheCursorComesBack) {
  for (const char* output : {"\x1b[1;32m\x1b"
                             "7\x1b[0;35mx\x1b"
                             "8",
                             "\x1b[44m\x1b[?1049h\x1b[31mvi\x1b[?1049l",
                             "\x1b[4m\x1b"
                             "8"}) {
    Session s;
    s.Child(output);
    std::string out;
    s.overlay.Begin(s.model, s.tracker, out);
    s.overlay.Render(Window(0, 0, 10, 40), s.model, out);
    s.overlay.End(s.model, s.tracker, out);
    s.Host(out);
    s.Child("after\x1b[K");
    EXPECT_EQ(s.Differences(), "") << output;
  }
}

TEST(PopUpOverlay, HiddenCursorStaysHidden) {
  Session s;
  s.Child("\x1b[?25lhidden");
  std::string out;
  s.overlay.Begin(s.model, s.tracker, out);
  s.overlay.Render(Window(), s.model, out);
  s.overlay.End(s.model, s.tracker, out);
  EXPECT_EQ(out.find("\x1b[?25h"), std::string::npos);
  Session v;
  out.clear();
  v.overlay.Begin(v.model, v.tracker, out);
  v.overlay.End(v.model, v.tracker, out);
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);
}

TEST(PopUpOverlay, WrittenCellsOverAnUnknownScreen) {
  ScreenModel terminal(kRows, kColumns);
  terminal.Feed("\x1b[31mold screen\x1b[5;7H");
  pc::TextPage page = UnknownPage();
  page.cells[0][0] = pc::TextCell{0xC9, 0x00};  // a frame corner, attribute unknown
  page.cells[1][1] = pc::TextCell{' ', 0x07};
  page.cells[1][2] = pc::TextCell{'T', 0x07};
  std::string out;
  PopUpOverlay::DrawWrittenCells(page, term::ColourMode::k16, kRows, kColumns, out);
  terminal.Feed(out);
  EXPECT_EQ(terminal.CellAt(0, 0).text, "\u2554");
  EXPECT_EQ(terminal.CellAt(0, 0).sgr, "\x1b[0m");
  EXPECT_EQ(terminal.CellAt(1, 2).text, "T");
  EXPECT_EQ(terminal.CellAt(0, 1).text, "l");  // untouched
  int r, c;
  terminal.CursorPosition(r, c);
  EXPECT_EQ(r, 4);
  EXPECT_EQ(c, 6);
  terminal.Feed("x");
  EXPECT_EQ(terminal.CellAt(4, 6).sgr, "\x1b[0;31m");  // the pen came back too
}

// Under a locale that takes no UTF-8 the window goes out in ASCII, its
// frame from the line-drawing set; the terminal is left in ASCII.
TEST(PopUpOverlay, NarrowCharsetSendsNoUtf8) {
  ScreenModel model(kRows, kColumns);
  OutputTracker tracker;
  PopUpOverlay overlay(term::ColourMode::k16, term::TerminalCharset::kNarrow);
  pc::TextPage page = UnknownPage();
  page.cells[0][0] = pc::TextCell{0xC9, 0x1E};  // a double frame corner
  page.cells[0][1] = pc::TextCell{0xCD, 0x1E};
  page.cells[0][2] = pc::TextCell{0x82, 0x1E};  // e acute: a stand-in
  page.cells[0][3] = pc::TextCell{'A', 0x1E};
  std::string out;
  overlay.Begin(model, tracker, out);
  overlay.Render(page, model, out);
  overlay.End(model, tracker, out);
  std::string notice;
  PopUpOverlay::DrawWrittenCells(page, term::ColourMode::k16, kRows, kColumns, notice,
                                 term::TerminalCharset::kNarrow);
  for (const std::string* bytes : {&out, &notice}) {
    for (char c : *bytes) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "a byte of UTF-8";
    EXPECT_NE(bytes->find("\x1b(0l\x1b(B"), std::string::npos) << "the corner, then ASCII again";
    EXPECT_NE(bytes->find("\x1b(0q\x1b(B"), std::string::npos) << "the line, then ASCII again";
    // Nothing is left in the line-drawing set.
    EXPECT_NE(bytes->find("\x1b(B", bytes->rfind("\x1b(0")), std::string::npos);
  }
}

}  // namespace
}  // namespace pelu::session
