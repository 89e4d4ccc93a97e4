// The presenter's output, played into a terminal emulator (libvterm) and
// read back cell by cell.
#include "term/presenter.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <string>

#include "term/cp437.h"
#include "term/narrow_glyphs.h"

namespace pelu::term {
namespace {

// A libvterm screen that takes the presenter's bytes and gives back single cells. Its size has to
// be the one the presenter works with, or wrapping and clamping would move the glyphs.
class Emulator {
 public:
  Emulator(int rows, int columns) : rows_(rows), columns_(columns) {
    vt_ = vterm_new(rows, columns);
    // Without UTF-8 mode the bytes of a multi-byte glyph would be read as separate characters.
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // A lambda without captures converts to the C function pointer libvterm wants; the object
    // comes back through user.
    callbacks_.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE)
        static_cast<Emulator*>(user)->cursorVisible_ = value->boolean;
      return 1;
    };
    // libvterm keeps both pointers, so the emulator has to stay at the address where it was built.
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    // The hard reset gives the screen a defined state before the first input. It follows the
    // callbacks so that the properties it sets are reported to them.
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }

  void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  VTermScreenCell Cell(int row, int col) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    return cell;
  }
  char32_t Char(int row, int col) const {
    const VTermScreenCell c = Cell(row, col);
    // libvterm has 0 for an erased cell; read as a space, it compares equal to a blank of the
    // page.
    return c.chars[0] == 0 ? U' ' : c.chars[0];
  }
  std::string Row(int row) const {
    std::string s;
    for (int c = 0; c < columns_; ++c) {
      const char32_t u = Char(row, c);
      // One character per column, whatever the glyph, so that positions in the string are columns.
      s += u < 0x80 ? static_cast<char>(u) : '?';
    }
    return s;
  }
  VTermPos Cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  bool cursor_visible() const { return cursorVisible_; }

 private:
  int rows_, columns_;
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
};

// A page with every byte and many attributes.
pc::TextPage Busy() {
  pc::TextPage page;
  for (int r = 0; r < pc::kTextRows; ++r) {
    for (int c = 0; c < pc::kTextColumns; ++c) {
      // The casts wrap at 256, so the 2000 cells run through the whole character set several
      // times: cell (3, 16) is number 256 and holds 0 again. The attribute changes after eight
      // columns and by 11 from row to row; cell (1, 8) has 11 + 1 = 12.
      page.cells[r][c] = {static_cast<uint8_t>(r * 80 + c), static_cast<uint8_t>(r * 11 + c / 8)};
    }
  }
  // Bit 5 of the start line hides the cursor, so frames of this page carry no move to the model's
  // cursor.
  page.cursorStart = 0x20;
  return page;
}

bool Bracketed(const std::string& frame) {
  const std::string begin = "\x1b[?2026h", end = "\x1b[?2026l";
  // The length is tested before the subtraction, which is unsigned and would wrap for a frame
  // shorter than the end bracket.
  return frame.compare(0, begin.size(), begin) == 0 && frame.size() >= end.size() &&
         frame.compare(frame.size() - end.size(), end.size(), end) == 0;
}

TEST(Presenter, EveryByteShowsItsGlyph) {
  Presenter presenter(ColourMode::k16);
  Emulator term(25, 80);
  const pc::TextPage page = Busy();
  std::string out;
  presenter.Render(page, out);
  EXPECT_TRUE(Bracketed(out));
  term.Feed(out);
  for (int r = 0; r < pc::kTextRows; ++r) {
    for (int c = 0; c < pc::kTextColumns; ++c) {
      // ASSERT stops at the first wrong cell; one slip in position could otherwise report nearly
      // the whole page.
      ASSERT_EQ(term.Char(r, c), kCp437[page.cells[r][c].character]) << r << "," << c;
    }
  }
}

TEST(Presenter, AttributesInSixteenColours) {
  Presenter presenter(ColourMode::k16);
  Emulator term(25, 80);
  pc::TextPage page;
  page.cells[0][0] = {'a', 0x1A};  // light green on blue
  page.cells[0][1] = {'b', 0x4E};  // yellow on red
  page.cells[0][2] = {'c', 0x6E};  // yellow on brown
  page.cells[0][3] = {'d', 0x9F};  // blinking white on blue
  page.cells[0][4] = {'e', 0x07};
  std::string out;
  presenter.Render(page, out);
  term.Feed(out);
  struct Want {
    int fg, bg;
    bool blink;
  };
  // The PC and the terminal number colours with red and blue swapped: in 0x1A background 1, blue,
  // becomes 4, while light green stays 10. In 0x4E background 4, red, becomes 1, and yellow goes
  // from 14 to 11. Bit 7 of 0x9F is blink, not part of the background.
  const Want want[] = {
      {10, 4, false}, {11, 1, false}, {11, 3, false}, {15, 4, true}, {7, 0, false}};
  for (int c = 0; c < 5; ++c) {
    const VTermScreenCell cell = term.Cell(0, c);
    ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.fg)) << c;
    EXPECT_EQ(cell.fg.indexed.idx, want[c].fg) << c;
    EXPECT_EQ(cell.bg.indexed.idx, want[c].bg) << c;
    EXPECT_EQ(cell.attrs.blink, want[c].blink) << c;
  }
}

TEST(Presenter, AttributesInDirectColourUseThePcPalette) {
  Presenter presenter(ColourMode::kDirect);
  Emulator term(25, 80);
  pc::TextPage page;
  page.cells[3][12] = {0xC9, 0x1A};
  page.cells[3][13] = {0xCD, 0x6E};
  std::string out;
  presenter.Render(page, out);
  term.Feed(out);
  VTermScreenCell cell = term.Cell(3, 12);
  ASSERT_TRUE(VTERM_COLOR_IS_RGB(&cell.fg));
  // Direct colour sends the PC's own levels, so light green is 0x55, 0xFF, 0x55 whatever sixteen
  // colours the terminal has set.
  EXPECT_EQ(cell.fg.rgb.red, 0x55);
  EXPECT_EQ(cell.fg.rgb.green, 0xFF);
  EXPECT_EQ(cell.fg.rgb.blue, 0x55);
  EXPECT_EQ(cell.bg.rgb.blue, 0xAA);
  cell = term.Cell(3, 13);
  EXPECT_EQ(cell.bg.rgb.red, 0xAA);  // brown, not dark yellow
  EXPECT_EQ(cell.bg.rgb.green, 0x55);
  EXPECT_EQ(cell.bg.rgb.blue, 0x00);
}

TEST(Presenter, OnlyChangedCellsAreWritten) {
  Presenter presenter(ColourMode::k256);
  Emulator term(25, 80);
  pc::TextPage page = Busy();
  std::string out;
  presenter.Render(page, out);
  term.Feed(out);
  const size_t full_size = out.size();

  out.clear();
  presenter.Render(page, out);
  EXPECT_EQ(out, "");  // nothing changed, nothing written

  page.cells[4][14] = {'c', 0x1F};
  page.cells[4][15] = {'a', 0x1F};
  page.cells[24][79] = {'z', 0x4E};
  out.clear();
  presenter.Render(page, out);
  EXPECT_TRUE(Bracketed(out));
  // Two moves, two attributes, three glyphs and the brackets fit in this bound, since the
  // neighbours (4, 14) and (4, 15) share a move and an attribute. A full repaint needs at least a
  // byte for each of its 2000 cells.
  EXPECT_LT(out.size(), 120u) << "a full repaint was " << full_size;
  term.Feed(out);
  for (int r = 0; r < pc::kTextRows; ++r) {
    for (int c = 0; c < pc::kTextColumns; ++c) {
      // Reading back the whole page also finds a changed cell that was written in the wrong place.
      ASSERT_EQ(term.Char(r, c), kCp437[page.cells[r][c].character]) << r << "," << c;
    }
  }
  // The last entry of the 6 x 6 x 6 colour cube: 16 + 36 * 5 + 6 * 5 + 5 = 231.
  EXPECT_EQ(term.Cell(4, 15).fg.indexed.idx, 231);  // white
}

TEST(Presenter, CursorFollowsTheModelAndItsShape) {
  Presenter presenter(ColourMode::k16);
  Emulator term(25, 80);
  pc::TextPage page;
  page.cursorRow = 4;
  page.cursorColumn = 14;
  // Bit 5 is clear in 6, so this cursor is to be seen.
  page.cursorStart = 6;
  page.cursorEnd = 7;
  std::string out;
  presenter.Render(page, out);
  term.Feed(out);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.Cursor().row, 4);
  EXPECT_EQ(term.Cursor().col, 14);

  page.cursorColumn = 17;  // moved: only a move is written
  out.clear();
  presenter.Render(page, out);
  term.Feed(out);
  EXPECT_EQ(term.Cursor().col, 17);

  // No cell differs here either; the change of visibility alone has to bring out a frame.
  page.cursorStart = 0x20;  // hidden
  out.clear();
  presenter.Render(page, out);
  term.Feed(out);
  EXPECT_FALSE(term.cursor_visible());
}

TEST(Presenter, TwentyFourRowsLeaveOutTheBottomRow) {
  Presenter presenter(ColourMode::k16);
  presenter.SetSize(24, 80);
  Emulator term(24, 80);
  pc::TextPage page;
  // Letters the rows from A, so row 23, the last one shown, has X.
  for (int r = 0; r < pc::kTextRows; ++r) page.cells[r][0] = {static_cast<uint8_t>('A' + r), 0x07};
  // Terminals clamp a move below the last row to that row. Were page row 24 drawn, this mark would
  // land on (23, 79), which is checked to be blank.
  page.cells[24][79] = {'!', 0x07};
  page.cursorRow = 24;  // on the row not shown: no cursor
  page.cursorStart = 6;
  std::string out;
  presenter.Render(page, out);
  term.Feed(out);
  EXPECT_EQ(presenter.visible_rows(), 24);
  EXPECT_EQ(term.Char(0, 0), U'A');  // nothing scrolled
  EXPECT_EQ(term.Char(23, 0), U'X');
  EXPECT_EQ(term.Char(23, 79), U' ');
  EXPECT_FALSE(term.cursor_visible());
}

TEST(Presenter, LargerTerminalShowsThePageCentred) {
  Presenter presenter(ColourMode::k16);
  presenter.SetSize(31, 100);
  Emulator term(31, 100);
  pc::TextPage page;
  page.cells[0][0] = {'<', 0x1A};
  page.cells[24][79] = {'>', 0x1A};
  std::string out;
  presenter.Render(page, out);
  term.Feed(out);
  EXPECT_EQ(presenter.top(), 3);
  EXPECT_EQ(presenter.left(), 10);
  EXPECT_EQ(term.Char(3, 10), U'<');
  // The page's last cell: 3 + 24 = 27 and 10 + 79 = 89.
  EXPECT_EQ(term.Char(27, 89), U'>');
  // The screen is cleared after the attributes are reset, so the margin has the default background
  // and not the blue of the page's corner cell.
  const VTermScreenCell above = term.Cell(2, 10), beside = term.Cell(3, 9);  // the margin
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&above.bg));
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&beside.bg));
}

TEST(Presenter, SmallTerminalGetsAMessageUntilItGrows) {
  Presenter presenter(ColourMode::k16);
  presenter.SetSize(20, 70);
  pc::TextPage page;
  page.cells[10][10] = {'Q', 0x1A};
  {
    Emulator term(20, 70);
    std::string out;
    presenter.Render(page, out);
    term.Feed(out);
    std::string all;
    // The rows are joined without separators; the searches still work because each message line
    // fits whole into 70 columns.
    for (int r = 0; r < 20; ++r) all += term.Row(r);
    EXPECT_NE(all.find("at least 80 columns and 24 rows."), std::string::npos) << all;
    EXPECT_NE(all.find("This one has 70 x 20."), std::string::npos) << all;
    EXPECT_EQ(all.find('Q'), std::string::npos);
    // The message is drawn once for a given size; a second Render finds it valid and adds no
    // bytes.
    out.clear();
    presenter.Render(page, out);
    EXPECT_EQ(out, "");  // the message stays as it is
  }
  presenter.SetSize(25, 80);
  // An empty emulator stands for the resized terminal. The page itself is unchanged, so Q appears
  // just because SetSize and the message before it make this a full frame.
  Emulator term(25, 80);
  std::string out;
  presenter.Render(page, out);
  term.Feed(out);
  EXPECT_EQ(term.Char(10, 10), U'Q');
}

TEST(Presenter, InvalidateRepaintsEverything) {
  Presenter presenter(ColourMode::k16);
  pc::TextPage page = Busy();
  std::string out;
  presenter.Render(page, out);
  presenter.Invalidate();
  // The page is the one just drawn, so without Invalidate the next frame would be empty and this
  // terminal would stay blank.
  Emulator fresh(25, 80);  // e.g. the terminal after a suspend
  out.clear();
  presenter.Render(page, out);
  fresh.Feed(out);
  EXPECT_EQ(fresh.Char(12, 40), kCp437[page.cells[12][40].character]);
}

// What a terminal's line-drawing set shows for the characters the
// presenter takes from it, as libvterm has them.
char32_t LineDrawingShows(char c) {
  switch (c) {
    case 'q':
      return U'\u2500';
    case 'x':
      return U'\u2502';
    case 'l':
      return U'\u250C';
    case 'k':
      return U'\u2510';
    case 'm':
      return U'\u2514';
    case 'j':
      return U'\u2518';
    case 't':
      return U'\u251C';
    case 'u':
      return U'\u2524';
    case 'w':
      return U'\u252C';
    case 'v':
      return U'\u2534';
    case 'n':
      return U'\u253C';
    case 'a':
      return U'\u2592';
    case '`':
      return U'\u25C6';
    case '~':
      return U'\u00B7';
    case 'f':
      return U'\u00B0';
    case 'g':
      return U'\u00B1';
    case 'y':
      return U'\u2A7D';  // libvterm's less-than-or-equal
    case 'z':
      return U'\u2A7E';
    case '{':
      return U'\u03C0';
    case '}':
      return U'\u00A3';
  }
  // Zero means that the character has no entry above. The test below asserts against it, so a new
  // character in kLineDrawing needs a case here as well.
  return 0;
}

TEST(Presenter, WithoutUtf8LinesComeFromTheLineDrawingSet) {
  Presenter presenter(ColourMode::k16, TerminalCharset::kNarrow);
  Emulator term(25, 80);
  const pc::TextPage page = Busy();
  std::string out;
  presenter.Render(page, out);
  // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
  // the comparison.
  for (const char c : out) ASSERT_LT(static_cast<uint8_t>(c), 0x80) << "a byte beyond ASCII";
  term.Feed(out);
  for (int r = 0; r < pc::kTextRows; ++r) {
    for (int c = 0; c < pc::kTextColumns; ++c) {
      // The expected glyph comes from the presenter's own table, so this loop tests the switching
      // between the two sets. The cases further down test the table itself against fixed shapes.
      const NarrowGlyph glyph = NarrowGlyphOf(page.cells[r][c].character);
      const char32_t shown = glyph.lineDrawing ? LineDrawingShows(glyph.character)
                                               : static_cast<char32_t>(glyph.character);
      ASSERT_NE(shown, 0u) << r << "," << c;
      ASSERT_EQ(term.Char(r, c), shown) << r << "," << c;
    }
  }
  // Each box glyph by its own shape, double lines as single ones; the
  // other glyphs by a plain stand-in.
  struct Case {
    uint8_t byte;
    char32_t shown;
  } const cases[] = {{0xC9, U'\u250C'}, {0xCD, U'\u2500'}, {0xBA, U'\u2502'}, {0xBC, U'\u2518'},
                     {0xB3, U'\u2502'}, {0xDA, U'\u250C'}, {0xC5, U'\u253C'}, {0xCC, U'\u251C'},
                     {0xB9, U'\u2524'}, {0xCB, U'\u252C'}, {0xCA, U'\u2534'}, {0xB1, U'\u2592'},
                     {0x82, U'e'},      {0x00, U' '},      {'A', U'A'},       {0x18, U'^'}};
  for (const Case& c : cases) {
    pc::TextPage one;
    // No later cell can switch the set back, so for a line glyph the return to ASCII has to come
    // from the end of the frame.
    one.cells[24][79] = {c.byte, 0x07};  // the last cell written
    Emulator shows(25, 80);
    Presenter p(ColourMode::k16, TerminalCharset::kNarrow);
    std::string frame;
    p.Render(one, frame);
    shows.Feed(frame);
    // The braces make gtest print the byte as a number and not as a character.
    EXPECT_EQ(shows.Char(24, 79), c.shown) << int{c.byte};
    // In the line-drawing set q is the horizontal line, so a set left selected would show U+2500
    // here.
    shows.Feed("\x1b[1;1Hq");  // the frame leaves the terminal in ASCII
    EXPECT_EQ(shows.Char(0, 0), U'q') << int{c.byte};
  }
}

TEST(Presenter, TheLocaleSaysWhetherTheTerminalTakesUtf8) {
  // C.UTF-8 is built into the C library; C and POSIX are ASCII.
  EXPECT_EQ(CharsetOfLocaleNamed("C.UTF-8"), TerminalCharset::kUtf8);
  EXPECT_EQ(CharsetOfLocaleNamed("C"), TerminalCharset::kNarrow);
  EXPECT_EQ(CharsetOfLocaleNamed("POSIX"), TerminalCharset::kNarrow);
  // setlocale fails for an unknown name, and the narrow default stands.
  EXPECT_EQ(CharsetOfLocaleNamed("no_SUCH.locale"), TerminalCharset::kNarrow);
}

TEST(Cp437, GlyphsAreDistinctAndKnownOnesRight) {
  // Starts at 1 because byte 0 shows a space, the same glyph as 0x20. With b beginning above a, a
  // pair is compared once.
  for (int a = 1; a < 256; ++a) {
    for (int b = a + 1; b < 256; ++b) ASSERT_NE(kCp437[a], kCp437[b]) << a << " " << b;
  }
  EXPECT_EQ(kCp437[0x00], u' ');
  EXPECT_EQ(kCp437[0x01], u'\u263A');
  EXPECT_EQ(kCp437[0x7F], u'\u2302');
  EXPECT_EQ(kCp437[0xB3], u'\u2502');
  EXPECT_EQ(kCp437[0xC9], u'\u2554');
  EXPECT_EQ(kCp437[0xE1], u'\u00DF');
  EXPECT_EQ(kCp437[0xFE], u'\u25A0');
  // A three-byte glyph leaves no room for a terminating zero, so the strings below are built from
  // the returned lengths: three bytes for the double line U+2550, two for U+00E9.
  char utf8[3];
  ASSERT_EQ(Cp437ToUtf8(0xCD, utf8), 3);
  EXPECT_EQ(std::string(utf8, 3), "═");
  ASSERT_EQ(Cp437ToUtf8(0x82, utf8), 2);
  EXPECT_EQ(std::string(utf8, 2), "é");
}

}  // namespace
}  // namespace pelu::term
