// PC text attributes as terminal colours.
//
// An attribute has the foreground in bits 0-3 (bit 3 bright), the background
// in bits 4-6 and blink in bit 7.  PC colours count blue, green, red (bit 0
// blue) where the terminal's eight colours count red, green, blue.  The
// 24-bit and 256-colour modes give the PC's own palette (brown is brown);
// the 16- and 8-colour modes use the terminal's palette, 8-colour terminals
// showing a bright foreground as bold.  Blink is shown as blink.
#ifndef PELU_TERM_COLOURS_H_
#define PELU_TERM_COLOURS_H_

#include <cstdint>
#include <string>

namespace pelu::term {

enum class ColourMode : uint8_t { k8, k16, k256, kDirect };

// From the environment's TERM and COLORTERM (either may be null).
ColourMode DetectColourMode(const char* term, const char* colorterm);

struct Rgb {
  uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The sixteen colours of a PC colour text screen.
inline constexpr Rgb kPcPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},  // 0-3
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},  // 4-7
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},  // 8-11
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},  // 12-15
};

// The terminal colour number (0-7, red first) of PC colour 0-7.
inline constexpr int AnsiColour(int pc_colour) {
  return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2);
}

// The xterm 256-colour palette entry (16-255) nearest to PC colour 0-15.
int Xterm256Colour(int pc_colour);

// Appends the SGR sequence that sets all of the attribute's rendition (it
// starts from a reset, so nothing of the previous one remains).
void AppendAttribute(ColourMode mode, uint8_t attribute, std::string& out);

}  // namespace pelu::term

#endif  // PELU_TERM_COLOURS_H_
