#include "term/unicode_width.h"

#include <cstddef>

namespace pelu::term {
namespace {

// The characters a terminal shows two cells wide (East Asian Wide and
// Fullwidth, and the emoji blocks).
// clang-format off
constexpr uint32_t kWideRanges[][2] = {
    // first    last
    {0x1100,  0x115F},   // Hangul Jamo initials
    {0x231A,  0x231B},
    {0x2329,  0x232A},
    {0x23E9,  0x23EC},
    {0x2E80,  0x303E},   // CJK radicals to CJK symbols
    {0x3041,  0x33FF},   // kana, CJK compatibility
    {0x3400,  0x4DBF},   // CJK extension A
    {0x4E00,  0x9FFF},   // CJK unified ideographs
    {0xA000,  0xA4CF},   // Yi
    {0xA960,  0xA97F},
    {0xAC00,  0xD7A3},   // Hangul syllables
    {0xF900,  0xFAFF},   // CJK compatibility ideographs
    {0xFE10,  0xFE19},
    {0xFE30,  0xFE6F},   // CJK compatibility forms
    {0xFF00,  0xFF60},   // fullwidth forms
    {0xFFE0,  0xFFE6},
    {0x1F300, 0x1F64F},  // pictographs, emoticons
    {0x1F900, 0x1F9FF},
    {0x20000, 0x2FFFD},  // CJK extensions B to F
    {0x30000, 0x3FFFD},
};
// clang-format on

// The blocks of combining marks, which join the character before them.
// clang-format off
constexpr uint32_t kCombiningRanges[][2] = {
      {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
      {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
      {0x200D, 0x200D}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
  };
// clang-format on

template <size_t N>
bool InRanges(const uint32_t (&ranges)[N][2], uint32_t c) {
  for (const auto& r : ranges) {
    if (c >= r[0] && c <= r[1]) return true;
  }
  return false;
}

}  // namespace

bool IsWide(uint32_t c) { return InRanges(kWideRanges, c); }

bool IsCombining(uint32_t c) { return InRanges(kCombiningRanges, c); }

}  // namespace pelu::term
