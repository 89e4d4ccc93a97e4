/*
 * Picks a colour mode from the terminal's name and writes PC attributes as escape sequences for
 * that mode. Direct colour sends the PC palette's own values, 256 colours go through a table of
 * nearest entries worked out once, and the two smaller modes only reorder the colour bits.
 */
#include "term/colours.h"

#include <cstring>

namespace pelu::term {
namespace {

constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

// Takes index 16 to 255; a lower one would make i negative. From 232 up it is a grey ramp, below
// that a 6x6x6 cube with red the slowest digit: 130 gives i = 114, digits 3, 1, 0 and so (175, 95,
// 0).
Rgb XtermRgb(int index) {
  if (index >= 232) {
    const uint8_t v = static_cast<uint8_t>(8 + 10 * (index - 232));
    return {v, v, v};
  }
  const int i = index - 16;
  return {static_cast<uint8_t>(kCubeLevels[i / 36]), static_cast<uint8_t>(kCubeLevels[i / 6 % 6]),
          static_cast<uint8_t>(kCubeLevels[i % 6])};
}

// Squared, as only the order of distances matters. The bytes widen to int, so negative differences
// do not wrap.
int Distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

bool EndsWith(const char* s, const char* suffix) {
  const size_t n = std::strlen(s), m = std::strlen(suffix);
  // The length test comes first, or s + n - m could point before s.
  return n >= m && std::strcmp(s + n - m, suffix) == 0;
}

void AppendNumber(int n, std::string& out) { out += std::to_string(n); }

void AppendRgb(const char* lead, Rgb c, std::string& out) {
  out += lead;
  AppendNumber(c.r, out);
  out += ';';
  AppendNumber(c.g, out);
  out += ';';
  AppendNumber(c.b, out);
}

}  // namespace

ColourMode DetectColourMode(const char* term, const char* colorterm) {
  if (colorterm != nullptr &&
      (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
    return ColourMode::kDirect;
  }
  if (term == nullptr || *term == 0) return ColourMode::k8;
  if (EndsWith(term, "-direct")) return ColourMode::kDirect;
  if (std::strstr(term, "256col") != nullptr) return ColourMode::k256;
  // Terminals known to have only the eight colours (or none).
  static constexpr const char* kEightColour[] = {"dumb",  "ansi",        "vt100",  "vt102",
                                                 "vt220", "xterm-color", "cons25", "sun"};
  // Whole names only: "xterm-color" has eight colours, but "xterm-kitty" falls through to sixteen.
  for (const char* name : kEightColour) {
    if (std::strcmp(term, name) == 0) return ColourMode::k8;
  }
  return ColourMode::k16;
}

int Xterm256Colour(int pc_colour) {
  struct Table {
    int entry[16];
    Table() {
      for (int c = 0; c < 16; ++c) {
        int best = 16;
        for (int i = 17; i < 256; ++i) {
          // The strict comparison keeps the lowest entry on a tie.
          if (Distance(XtermRgb(i), kPcPalette[c]) < Distance(XtermRgb(best), kPcPalette[c])) {
            best = i;
          }
        }
        entry[c] = best;
      }
    }
  };
  // Filled on the first call; the language makes this initialisation safe across threads.
  static const Table table;
  return table.entry[pc_colour & 15];
}

void AppendAttribute(ColourMode mode, uint8_t attribute, std::string& out) {
  const int fg = attribute & 0x0F;
  // Three bits only, since bit 7 is blink: 0x9F has background 1, not 9.
  const int bg = (attribute >> 4) & 0x07;
  out += "\x1b[0";
  switch (mode) {
    case ColourMode::kDirect:
      AppendRgb(";38;2;", kPcPalette[fg], out);
      AppendRgb(";48;2;", kPcPalette[bg], out);
      break;
    case ColourMode::k256:
      out += ";38;5;";
      AppendNumber(Xterm256Colour(fg), out);
      out += ";48;5;";
      AppendNumber(Xterm256Colour(bg), out);
      break;
    case ColourMode::k16:
      out += ';';
      AppendNumber((fg & 8 ? 90 : 30) + AnsiColour(fg & 7), out);
      out += ';';
      AppendNumber(40 + AnsiColour(bg), out);
      break;
    case ColourMode::k8:
      // Bold has to follow the 0 that opens the sequence, which would clear it.
      if (fg & 8) out += ";1";
      out += ';';
      AppendNumber(30 + AnsiColour(fg & 7), out);
      out += ';';
      AppendNumber(40 + AnsiColour(bg), out);
      break;
  }
  if (attribute & 0x80) out += ";5";
  out += 'm';
}

}  // namespace pelu::term
