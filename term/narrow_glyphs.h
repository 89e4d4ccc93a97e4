// The page's glyphs for a terminal that takes no UTF-8 (a locale whose
// character set is ASCII or another 8-bit one): the box-drawing glyphs and
// the few others the terminal's line-drawing set holds come from that set
// (selected with ESC ( 0, left with ESC ( B, as curses programs do); every
// other glyph beyond ASCII has a plain ASCII stand-in.
#ifndef PELU_TERM_NARROW_GLYPHS_H_
#define PELU_TERM_NARROW_GLYPHS_H_

#include <cstdint>

namespace pelu::term {

struct NarrowGlyph {
  char character;
  bool lineDrawing;  // character is one of the line-drawing set
};

// The line-drawing character of each byte, or a space for none.
//                                    0123456789ABCDEF
inline constexpr char kLineDrawing[] =
    "    `  ~        "   // 00
    "            m   "   // 10
    "                "   // 20
    "                "   // 30
    "                "   // 40
    "                "   // 50
    "                "   // 60
    "                "   // 70
    "                "   // 80
    "            }   "   // 90
    "                "   // A0
    "aaaxuuukkuxkjjjk"   // B0
    "mvwtqnttmlvwtqnv"   // C0
    "vwwmmllnnjlaaaaa"   // D0
    "   {            "   // E0
    " gzy    f~~     ";  // F0
// The ASCII stand-in of each byte that the line-drawing set does not draw.
inline constexpr char kStandIn[] =
    " oo*****#o#*****"   // 00
    "><|!PS-|^v><L-^v"   // 10
    " !\"#$%&'()*+,-./"  // 20
    "0123456789:;<=>?"   // 30
    "@ABCDEFGHIJKLMNO"   // 40
    "PQRSTUVWXYZ[\\]^_"  // 50
    "`abcdefghijklmno"   // 60
    "pqrstuvwxyz{|}~^"   // 70
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOUcLYPf"   // 90
    "aiounNao?--??!<>"   // A0
    "################"   // B0
    "################"   // C0
    "################"   // D0
    "aBGpSsutFOOd8fen"   // E0
    "=+><()/~o..vn2# ";  // F0
static_assert(sizeof kLineDrawing == 257 && sizeof kStandIn == 257);

constexpr NarrowGlyph NarrowGlyphOf(uint8_t byte) {
  if (kLineDrawing[byte] != ' ') return {kLineDrawing[byte], true};
  return {kStandIn[byte], false};
}

}  // namespace pelu::term

#endif  // PELU_TERM_NARROW_GLYPHS_H_
