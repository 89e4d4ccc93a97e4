// Golden pages of the fixed screens, cell by cell, in every colour scheme.
//
// The expected pages are pictures: one line of glyphs and one line of
// attribute letters per row.  '~' and '.' mark cells the screen must leave as
// they were; the letters stand for F frameAttr, a textMask^1Ah, b textMask^1Bh,
// f textMask^1Fh, n noticeMask^1Ch, p previewMask^4Eh and 7 for 07h.
#include "console/screens.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colour_scheme.h"
#include "pc/video_bios.h"
#include "testsupport/headless_console.h"

namespace pelu {
namespace {

// Element n is screen row n, and columns are counted in glyphs, not bytes, since a box-drawing
// character takes three bytes in UTF-8. In a window row 12 marks, 55 glyphs and 13 marks make 80,
// which puts the frame in columns 12 to 66. Row 19 depends on the order of writing: the short rule
// replaces the left 24 cells of the plain row, and the right part keeps its blanks and border.
constexpr const char* kMainText[25] = {
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~╔══════════════════════╤═══════╤══════════════════════╗~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║                      │V. A1.1│                      ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~╠══════════════════════╧═══════╧══════════════════════╣~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║          Pelu Dictionary - Alpha Edition            ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║         ─────────────────────────────────           ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║   Find words - Scan definitions - Locate synonyms   ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~╠══════════════════════╤══════════════════════════════╣~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║                      │          * NOTES *           ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║                      ├──────────────────────────────╢~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║                      │                              ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║                      │ Look-up: Enter search word   ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║                      │ Browse reverse: Arrow Left   ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║                      │ Browse forward: Arrow Right  ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║                      │ Scan on part word: Arrow Up  ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║                      │ Scan on full word: Arrow Dn  ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║                      │ <ESC> to Quit                ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~╟──────────────────────┤                              ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~║ Browse Preview Here  │Pelu - data from WordNet 3.0  ║~~~~~~~~~~~~~",
    "~~~~~~~~~~~~╚══════════════════════╧══════════════════════════════╝~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
};
// One byte per cell, so attr[r][c] is directly the cell in column c. A text colours its spaces
// too: on row 20 the p run fills columns 13 to 34, the 22 characters of the preview text, and the
// n run covers 28 characters in columns 36 to 63. Columns 64 and 65 stay F because the frame line
// wrote them before the text.
constexpr const char* kMainAttr[25] = {
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFbbbbbbbFFFFFFFFFFFFFFFFFFFFFFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF.............",
    "............FFFFFFFFFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFFFFFFFFFFF.............",
    "............FFFFFFFFFFfffffffffffffffffffffffffffffffffFFFFFFFFFFFF.............",
    "............FFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFaaaaaaaaaFFFFFFFFFFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFbbbbbbbbbbbbbbbbbbbbbbbbbbFFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFbbbbbbbbbbbbbbbbbbbbbbbbbbFFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFbbbbbbbbbbbbbbbbbbbbbbbbbbbFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFbbbbbbbbbbbbbbbbbbbbbbbbbbbFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFbbbbbbbbbbbbbbbbbbbbbbbbbbbFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFbbbbbbbbbbbbbFFFFFFFFFFFFFFFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF.............",
    "............FppppppppppppppppppppppFnnnnnnnnnnnnnnnnnnnnnnnnnnnnFFF.............",
    "............FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF.............",
    "................................................................................",
    "................................................................................",
    "................................................................................",
};
// The window takes all 25 rows and columns 2 to 76, so a row is 2 marks, 75 glyphs and 3 marks.
// The blanks inside are expected spaces, not marks: the screen must wipe what the user had there,
// and a '~' in their place would expect the old character to show through.
constexpr const char* kExplicitText[25] = {
    "~~╔═════════════════════════════════════════════════════════════════════════╗~~~",
    "~~║                                                                         ║~~~",
    "~~╟─────────────────────────────────────────────────────────────────────────╢~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                               EXPLICIT SCAN                             ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                  Enter a search word to use in the scan.                ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                 On a full window use any key to continue.               ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                  At End of File, enter a new search word-               ║~~~",
    "~~║                     or use <ESC> to return to LOOK-UP.                  ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                    Hitting <ESC> will abort the search.                 ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                  Note: The SCAN search is case-sensitive.               ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~╚═════════════════════════════════════════════════════════════════════════╝~~~",
};
// Runs follow the text lengths: the 13 characters of the title take columns 34 to 46, and the 39
// characters of row 9 take columns 21 to 59. A reworded or moved text needs its run changed here
// as well as its glyphs in the picture above.
constexpr const char* kExplicitAttr[25] = {
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFaaaaaaaaaaaaaFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFffffffffffffffffffffffffffffffffffffffffFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
};
// Equal to kExplicitText except on rows 7 and 9. The two layouts hold their common lines
// separately, so a change to one of those lines has to be made in both layouts and both pictures.
constexpr const char* kImplicitText[25] = {
    "~~╔═════════════════════════════════════════════════════════════════════════╗~~~",
    "~~║                                                                         ║~~~",
    "~~╟─────────────────────────────────────────────────────────────────────────╢~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                               IMPLICIT SCAN                             ║~~~",
    "~~║                                                                         ║~~~",
    "~~║               Enter a character string to use in the search             ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                 On a full window use any key to continue.               ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                  At End of File, enter a new search word-               ║~~~",
    "~~║                     or use <ESC> to return to LOOK-UP.                  ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                    Hitting <ESC> will abort the search.                 ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                  Note: The SCAN search is case-sensitive.               ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~║                                                                         ║~~~",
    "~~╚═════════════════════════════════════════════════════════════════════════╝~~~",
};
// Differs from kExplicitAttr on row 9 alone, where 45 characters from column 18 end at column 62.
// Row 7 is the same in both because the two titles are 13 characters long and start at column 34.
constexpr const char* kImplicitAttr[25] = {
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFaaaaaaaaaaaaaFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFffffffffffffffffffffffffffffffffffffffffFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
    "..FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...",
};
// Shows both boxes on one page. Each is 43 columns wide, 0 to 42: two sides and 41 characters of
// text. The marks on rows 3 to 6 check that neither box reaches into the gap between them.
constexpr const char* kNoticesText[25] = {
    "╔═════════════════════════════════════════╗~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "║ The Pelu Dictionary in now RAM-resident ║~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "╚═════════════════════════════════════════╝~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "╔═════════════════════════════════════════╗~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "║ Error: Pelu is already Memory-resident. ║~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "╚═════════════════════════════════════════╝~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
};
// The frame cells are '.' here although the picture above gives them new characters, because a
// notice's frame changes the character and keeps the attribute. Just columns 1 to 41 of rows 1 and
// 8, the texts, take a new attribute.
constexpr const char* kNoticesAttr[25] = {
    "................................................................................",
    ".77777777777777777777777777777777777777777......................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    ".77777777777777777777777777777777777777777......................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
};

// The attribute each letter stands for, per scheme, as the colour table
// gives them (not computed from the masks).
struct SchemeCase {
  const char* options;  // colour options in command-line order
  // Filled by position in the table below, so the order here must stay that of the letters F, a,
  // b, f, n, p. The letter 7 needs no field, as it means 07h in every scheme.
  uint8_t frame, text1a, text1b, text1f, notice, preview;
};
// Several schemes are needed because one can hide a mix-up: by default F and a are both 1Ah, and
// under T the letters b and n are both 6Bh. RB shows that letters act from left to right: B
// replaces R's frame, text and notice colours, while the preview stays at R's 1Eh because B alone
// leaves it at the default 4Eh.
constexpr SchemeCase kSchemes[] = {
    // options  F     a     b     f     n     p
    {"", 0x1A, 0x1A, 0x1B, 0x1F, 0x1C, 0x4E},   {"B", 0x0E, 0x0A, 0x0B, 0x0F, 0x0C, 0x4E},
    {"R", 0x4E, 0x4A, 0x4B, 0x4F, 0x47, 0x1E},  {"T", 0x6E, 0x6A, 0x6B, 0x6F, 0x6B, 0x4E},
    {"RB", 0x0E, 0x0A, 0x0B, 0x0F, 0x0C, 0x1E},
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in its
// messages, instead of dumping the bytes of the struct. It must stay in the namespace of
// SchemeCase to be found.
void PrintTo(const SchemeCase& scheme, std::ostream* os) {
  *os << "colour options \"" << scheme.options << "\"";
}

// Decodes one UTF-8 glyph at s and moves s past it.
uint8_t NextGlyph(const char*& s) {
  // Where plain char is signed, bytes from 80h up are negative and would all pass the one-byte
  // test below; unsigned bytes keep the ranges apart.
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  char32_t u;
  int length;
  if (p[0] < 0x80) {
    u = p[0];
    length = 1;
  } else if (p[0] < 0xE0) {
    u = ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    length = 2;
  } else {
    // The lead byte gives 4 bits and the two others 6 each. For the double vertical bar, E2h 95h
    // 91h becomes 2000h | 540h | 11h = U+2551. Three bytes are the longest form needed, since the
    // characters of code page 437 all lie below U+10000.
    u = ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    length = 3;
  }
  s += length;
  // A result of 0 is taken as no match. The failure is recorded without stopping the test, and s
  // has already moved on, so the rest of the picture is still decoded and compared.
  if (const uint8_t b = Cp437ByteFor(u); b != 0) return b;
  ADD_FAILURE() << "no code page 437 glyph for U+" << std::hex << static_cast<int>(u);
  return 0;
}

// The user's screen before drawing: a different cell in every place.
pc::TextPage UserScreen() {
  pc::TextPage page;
  for (int r = 0; r < pc::kTextRows; ++r) {
    for (int c = 0; c < pc::kTextColumns; ++c) {
      // Characters run from '0' to 'z', so a space or a box-drawing byte on the page can't be left
      // over from here. Attributes have bit 7 set, which no colour in kSchemes has, nor 07h, so an
      // overwritten attribute always differs from the old one. Row 1, column 0 gives 80 % 75 = 5,
      // the character '5', with attribute 83h; row 24, column 79 gives 'a' with 97h.
      page.cells[r][c] = {static_cast<uint8_t>('0' + (r * 80 + c) % 75),
                          static_cast<uint8_t>(0x80 | ((r * 3 + c) & 0x7F))};
    }
  }
  return page;
}

// Builds the expected page by laying the two pictures over the page as it was before drawing.
// Characters and attributes are decided separately, so a cell may take a new character and keep
// its old attribute, as the notices' frames do. The text is walked with a pointer because its
// glyphs vary in length; the attributes are indexed by column.
pc::TextPage Picture(const char* const text[25], const char* const attr[25],
                     const SchemeCase& scheme, const pc::TextPage& before) {
  pc::TextPage page = before;
  for (int r = 0; r < pc::kTextRows; ++r) {
    const char* s = text[r];
    for (int c = 0; c < pc::kTextColumns; ++c) {
      // The tilde is reserved as the mark, so a screen that draws one could not be pictured this
      // way; none of the fixed texts contains it.
      if (*s == '~') {
        ++s;
      } else {
        page.cells[r][c].character = NextGlyph(s);
      }
      uint8_t& a = page.cells[r][c].attribute;
      // Letters are case-sensitive: F is the frame, f a text colour.
      switch (attr[r][c]) {
        case 'F':
          a = scheme.frame;
          break;
        case 'a':
          a = scheme.text1a;
          break;
        case 'b':
          a = scheme.text1b;
          break;
        case 'f':
          a = scheme.text1f;
          break;
        case 'n':
          a = scheme.notice;
          break;
        case 'p':
          a = scheme.preview;
          break;
        case '7':
          a = 0x07;
          break;
        // Takes the '.' mark and keeps the attribute copied from before. A mistyped letter also
        // lands here, and the comparison then fails if the screen coloured that cell, because the
        // old attribute has bit 7 set.
        default:
          break;
      }
    }
    // After 80 cells s must stand on the terminator. EXPECT is used because the ASSERT macros
    // return without a value and so do not compile in a function that returns a page.
    EXPECT_EQ(*s, 0) << "picture row " << r << " is longer than 80 cells";
  }
  return page;
}

// The before page is kept with the result because the expected page is built from it: cells under
// a mark are compared with what stood there.
struct Drawn {
  pc::TextPage before;
  pc::TextPage after;
};

// Runs one drawing on a new machine and console, so nothing carries over between cases. The order
// matters: options go in before drawing, since the painters read console.colours as they run, and
// the user's page must be in video memory before draw is called. The page is read back from the
// machine, so what is compared is what reached the screen. Any callable that takes a Console& will
// do.
template <typename Draw>
Drawn DrawOnUserScreen(const SchemeCase& scheme, Draw draw) {
  pc::Machine machine;
  Console console(machine);
  // Applies the letters one by one in string order, so for RB the B can overwrite what R set. An
  // empty string applies none and leaves the default scheme.
  for (const char* o = scheme.options; *o != 0; ++o) ApplyColourOption(console.colours, *o);
  Drawn d;
  d.before = UserScreen();
  pc::WriteTextCells(machine, d.before);
  draw(console);
  pc::ReadTextPage(machine, d.after);
  return d;
}

// Needs no setup of its own; it carries the scheme as parameter. The four tests below each run
// once for each of the five schemes, 20 runs in all.
class FixedScreens : public testing::TestWithParam<SchemeCase> {};

// Besides the window itself, this checks that cells outside rows 3 to 21 and columns 12 to 66 keep
// the user's character and attribute, since the picture marks them. On a failure the page as drawn
// is printed after the differences.
TEST_P(FixedScreens, MainScreen) {
  const Drawn d = DrawOnUserScreen(GetParam(), [](Console& c) { DrawScreen(c, ScreenType::Main); });
  const pc::TextPage expected = Picture(kMainText, kMainAttr, GetParam(), d.before);
  EXPECT_EQ(DescribePageDifferences(expected, d.after), "") << PageText(d.after);
}

// Covers the branch of DrawScan that picks kExplicitScanTexts, and the clearing that must leave
// columns 0, 1 and 77 to 79 untouched.
TEST_P(FixedScreens, ExplicitScan) {
  const Drawn d =
      DrawOnUserScreen(GetParam(), [](Console& c) { DrawScreen(c, ScreenType::ExplicitScan); });
  const pc::TextPage expected = Picture(kExplicitText, kExplicitAttr, GetParam(), d.before);
  EXPECT_EQ(DescribePageDifferences(expected, d.after), "") << PageText(d.after);
}

// The frame, separator and clearing are shared with the explicit screen, so what this adds is the
// choice of the other text table; a swapped choice would fail both tests on rows 7 and 9.
TEST_P(FixedScreens, ImplicitScan) {
  const Drawn d =
      DrawOnUserScreen(GetParam(), [](Console& c) { DrawScreen(c, ScreenType::ImplicitScan); });
  const pc::TextPage expected = Picture(kImplicitText, kImplicitAttr, GetParam(), d.before);
  EXPECT_EQ(DescribePageDifferences(expected, d.after), "") << PageText(d.after);
}

// A second start while a copy is resident: the notice, then the error box
// below it; the frames keep the user's attributes.
TEST_P(FixedScreens, BothNotices) {
  // Both draws share one page, so the second is also shown to leave the first box standing.
  // Running this in five schemes checks that the notices ignore the scheme: their texts must come
  // out as 07h in all of them.
  const Drawn d = DrawOnUserScreen(GetParam(), [](Console& c) {
    DrawScreen(c, ScreenType::ResidentNotice);
    DrawScreen(c, ScreenType::AlreadyResident);
  });
  const pc::TextPage expected = Picture(kNoticesText, kNoticesAttr, GetParam(), d.before);
  EXPECT_EQ(DescribePageDifferences(expected, d.after), "") << PageText(d.after);
}

INSTANTIATE_TEST_SUITE_P(AllSchemes, FixedScreens, testing::ValuesIn(kSchemes),
                         [](const testing::TestParamInfo<SchemeCase>& param_info) {
                           // GoogleTest requires the name of a parameterised test to be non-empty,
                           // unique and made of letters, digits or underscores. The empty option
                           // string therefore becomes Default, and adding a second row with the
                           // same options would clash.
                           const std::string o = param_info.param.options;
                           return o.empty() ? std::string("Default") : o;
                         });

// 2 is the gap in the enum between ResidentNotice and ImplicitScan, and 6 lies past the last
// value. The casts are well defined because the enum has a fixed underlying type, and DrawScreen's
// switch has no case for either value, so it falls out without writing.
TEST(ScreenTypes, UnknownTypeDrawsNothing) {
  const Drawn d = DrawOnUserScreen(kSchemes[0], [](Console& c) {
    DrawScreen(c, static_cast<ScreenType>(2));
    DrawScreen(c, static_cast<ScreenType>(6));
  });
  EXPECT_EQ(DescribePageDifferences(d.before, d.after), "");
}

// Follows the four bytes of a scheme through two options. T replaces the notice, text and frame
// values that R set but leaves the preview mask, so 50h is still R's: 4Eh ^ 50h = 1Eh, the preview
// colour of the R row in kSchemes. T's own masks agree with its row too: 1Ah ^ 70h = 6Ah and 1Ch ^
// 77h = 6Bh.
TEST(ColourScheme, OptionsOverwriteOnlyTheirBytes) {
  ColourScheme scheme;
  EXPECT_EQ(scheme.noticeMask, 0x00);
  EXPECT_EQ(scheme.textMask, 0x00);
  EXPECT_EQ(scheme.frameAttr, 0x1A);
  EXPECT_EQ(scheme.previewMask, 0x00);
  EXPECT_TRUE(ApplyColourOption(scheme, 'R'));
  EXPECT_TRUE(ApplyColourOption(scheme, 'T'));
  EXPECT_EQ(scheme.noticeMask, 0x77);
  EXPECT_EQ(scheme.textMask, 0x70);
  EXPECT_EQ(scheme.frameAttr, 0x6E);
  EXPECT_EQ(scheme.previewMask, 0x50);
  EXPECT_FALSE(ApplyColourOption(scheme, 'X'));
  // B is an option but b is not, so letters must arrive in upper case. The frame check after this
  // shows that the refused letters changed nothing there: an accepted b would have left 0Eh.
  EXPECT_FALSE(ApplyColourOption(scheme, 'b'));
  EXPECT_EQ(scheme.frameAttr, 0x6E);
}

// The first line is what ClearArea is given, the second what it should blank. The last column is
// written out, not worked out from the selector: 20 spaces from column 45 end at 64, 51 from
// column 14 at 64, and 71 from column 4 at 74.
struct ClearAreaCase {
  int16_t firstRow, lastRow, column, selector;
  int firstColumn, lastColumn;  // the cells expected blank; last < first for none
};

// Uses the R scheme, whose frame attribute 4Eh differs from the default 1Ah, so a clear that
// ignored the chosen scheme would fail. Selectors 0 and 4 lie just outside the valid 1 to 3 and
// must leave the page as it was.
TEST(ClearArea, BlanksTheSelectedWidthInFrameAttr) {
  const ClearAreaCase cases[] = {
      {4, 4, 45, 1, 45, 64},    // the right box of row 4
      {6, 8, 14, 2, 14, 64},    // the entry text area
      {10, 18, 14, 1, 14, 33},  // the word-form column
      {3, 23, 4, 3, 4, 74},     // the scan result area
      {1, 1, 46, 0, 0, -1},     // no such width
      {1, 1, 46, 4, 0, -1},
  };
  for (const ClearAreaCase& c : cases) {
    // Capturing c by reference is fine because the lambda is called before DrawOnUserScreen
    // returns.
    const Drawn d = DrawOnUserScreen(kSchemes[2], [&](Console& console) {
      ClearArea(console, c.firstRow, c.lastRow, c.column, c.selector);
    });
    pc::TextPage expected = d.before;
    for (int r = c.firstRow; r <= c.lastRow; ++r) {
      // With a last column of -1 this loop does not run, so the expected page stays equal to the
      // user's.
      for (int col = c.firstColumn; col <= c.lastColumn; ++col) {
        expected.cells[r][col] = {' ', 0x4E};
      }
    }
    // The cases share one test, so the message names the rows and the selector; EXPECT lets the
    // remaining cases run after a failure.
    EXPECT_EQ(DescribePageDifferences(expected, d.after), "")
        << "rows " << c.firstRow << "-" << c.lastRow << " selector " << c.selector;
  }
}

}  // namespace
}  // namespace pelu
