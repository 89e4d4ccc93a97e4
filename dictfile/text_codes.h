// The one-byte codes of definition text and the words they stand for, in the
// order in which they are looked up (doc/datafile.md, "Definition text").  No
// expansion holds a code byte.
#ifndef PELU_DICTFILE_TEXT_CODES_H_
#define PELU_DICTFILE_TEXT_CODES_H_

#include <cstdint>

namespace pelu {

struct TextCode {
  uint8_t code;
  const char* expansion;
};

inline constexpr int kTextCodeCount = 22;

inline constexpr TextCode kTextCodes[kTextCodeCount] = {
    // code  expansion
    {0x5F, " with "},
    {0x7B, "without "},
    {0x7D, "the "},
    {0x3C, "small "},
    {0x3E, "large "},
    {0x0E, "from "},
    {0x5B, " and "},
    {0x5D, "relating to "},
    {0x40, " of "},
    {0x01, "to "},
    {0x02, " in "},
    {0x04, "as "},
    {0x0F, " is "},
    {0x13, "tion"},
    {0x5C, " or "},
    {0x05, " for "},
    {0x06, " by "},
    {0x0B, " on "},
    {0x10, " a "},
    {0x11, "ing"},
    {0x0C, "great "},
    {0x07, "American "},
};
static_assert(sizeof(kTextCodes) / sizeof(kTextCodes[0]) == kTextCodeCount);

// The expansion of a code byte, or null when the byte is no code.
constexpr const char* TextCodeExpansion(uint8_t byte) {
  for (const TextCode& c : kTextCodes) {
    if (c.code == byte) return c.expansion;
  }
  return nullptr;
}

}  // namespace pelu

#endif  // PELU_DICTFILE_TEXT_CODES_H_
