/*
 * Checks the choice of mode, the two colour mappings and the finished escape sequences, mostly as
 * tables of input and expected output. The mappings are tested on their own first, so a wrong
 * sequence can be told from a wrong colour number.
 */
#include "term/colours.h"

#include <gtest/gtest.h>

namespace pelu::term {
namespace {

TEST(ColourMode, ChosenFromTermAndColorterm) {
  struct Case {
    const char* term;
    const char* colorterm;
    ColourMode mode;
  };
  // The first row has COLORTERM overrule a 256-colour TERM; an empty COLORTERM leaves the choice
  // to TERM. "screen.xterm-256color" needs the search inside the name.
  const Case cases[] = {
      {"xterm-256color", "truecolor", ColourMode::kDirect},
      {"foot", "24bit", ColourMode::kDirect},
      {"xterm-direct", nullptr, ColourMode::kDirect},
      {"xterm-256color", nullptr, ColourMode::k256},
      {"tmux-256color", "", ColourMode::k256},
      {"screen.xterm-256color", nullptr, ColourMode::k256},
      {"xterm", nullptr, ColourMode::k16},
      {"screen", nullptr, ColourMode::k16},
      {"linux", nullptr, ColourMode::k16},
      {"xterm-kitty", nullptr, ColourMode::k16},
      {"vt100", nullptr, ColourMode::k8},
      {"ansi", nullptr, ColourMode::k8},
      {"dumb", nullptr, ColourMode::k8},
      {nullptr, nullptr, ColourMode::k8},
      {"", nullptr, ColourMode::k8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectColourMode(c.term, c.colorterm), c.mode)
        << (c.term ? c.term : "(null)") << " / " << (c.colorterm ? c.colorterm : "(null)");
  }
}

TEST(Colours, PcColourOrderIsBlueGreenRed) {
  // PC 1 blue, 2 green, 4 red; terminal 4 blue, 2 green, 1 red.
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // Bits 0 and 2 change places and bit 1 stays, so 3 becomes 6 while 0, 2, 5 and 7 map to
  // themselves.
  for (int c = 0; c < 8; ++c) EXPECT_EQ(AnsiColour(c), expected[c]) << c;
}

TEST(Colours, NearestXterm256Entries) {
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  // Greys may come from the ramp: colour 7 is 170 in each part, and entry 248 (168) is nearer than
  // the cube's 175.
  for (int c = 0; c < 16; ++c) EXPECT_EQ(Xterm256Colour(c), expected[c]) << c;
}

TEST(Colours, SgrForEachMode) {
  struct Case {
    ColourMode mode;
    uint8_t attribute;
    const char* sgr;
  };
  // 0xF0 has all the high bits set: they split into background 7 and blink, not background 15.
  const Case cases[] = {
      {ColourMode::k16, 0x1A, "\x1b[0;92;44m"},  // light green on blue
      {ColourMode::k16, 0x4E, "\x1b[0;93;41m"},  // yellow on red
      {ColourMode::k16, 0x6E, "\x1b[0;93;43m"},  // yellow on brown
      {ColourMode::k16, 0x07, "\x1b[0;37;40m"},
      {ColourMode::k16, 0x9F, "\x1b[0;97;44;5m"},  // blinking white on blue
      {ColourMode::k8, 0x1C, "\x1b[0;1;31;44m"},   // light red: bold red
      {ColourMode::k8, 0x47, "\x1b[0;37;41m"},
      {ColourMode::k256, 0x1A, "\x1b[0;38;5;83;48;5;19m"},
      {ColourMode::kDirect, 0x6E, "\x1b[0;38;2;255;255;85;48;2;170;85;0m"},
      {ColourMode::kDirect, 0xF0, "\x1b[0;38;2;0;0;0;48;2;170;170;170;5m"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendAttribute(c.mode, c.attribute, out);
    // The casts are needed to print numbers: a uint8_t would print as a character, and an enum
    // class does not print by itself.
    EXPECT_EQ(out, c.sgr) << int(c.mode) << " " << int(c.attribute);
  }
}

}  // namespace
}  // namespace pelu::term
