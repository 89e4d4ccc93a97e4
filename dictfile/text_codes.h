// The one-byte codes of definition text and the words they stand for, in the
// order in which they are looked up (doc/datafile.md, "Definition text").  No
// expansion holds a code byte.
#ifndef PELU_DICTFILE_TEXT_CODES_H_
#define PELU_DICTFILE_TEXT_CODES_H_

#include <array>
#include <cstdint>

namespace pelu {

struct TextCode {
  uint8_t code;
  const char* expansion;
};

inline constexpr int kTextCodeCount = 22;

inline constexpr TextCode kTextCodes[kTextCodeCount] = {
    // code  expansion             order
    {0x5F, " with "},        //  1
    {0x7B, "without "},      //  2
    {0x7D, "the "},          //  3
    {0x3C, "small "},        //  4
    {0x3E, "large "},        //  5
    {0x0E, "from "},         //  6
    {0x5B, " and "},         //  7
    {0x5D, "relating to "},  //  8
    {0x40, " of "},          //  9
    {0x01, "to "},           // 10
    {0x02, " in "},          // 11
    {0x04, "as "},           // 12
    {0x0F, " is "},          // 13
    {0x13, "tion"},          // 14
    {0x5C, " or "},          // 15
    {0x05, " for "},         // 16
    {0x06, " by "},          // 17
    {0x0B, " on "},          // 18
    {0x10, " a "},           // 19
    {0x11, "ing"},           // 20
    {0x0C, "great "},        // 21
    {0x07, "American "},     // 22
};
static_assert(sizeof(kTextCodes) / sizeof(kTextCodes[0]) == kTextCodeCount);

// The expansion of each byte value, null for the bytes that are no code.
inline constexpr std::array<const char*, 256> kTextCodeByByte = [] {
  std::array<const char*, 256> table{};
  for (const TextCode& c : kTextCodes) table[c.code] = c.expansion;
  return table;
}();

// The expansion of a code byte, or null when the byte is no code.
constexpr const char* TextCodeExpansion(uint8_t byte) { return kTextCodeByByte[byte]; }

constexpr bool ExpansionsHoldNoCode() {
  for (const TextCode& c : kTextCodes) {
    if (kTextCodeByByte[c.code] != c.expansion) return false;  // a code twice
    for (const char* e = c.expansion; *e != 0; ++e) {
      if (TextCodeExpansion(static_cast<uint8_t>(*e)) != nullptr) return false;
    }
  }
  return true;
}
static_assert(ExpansionsHoldNoCode(), "codes must be distinct and no expansion may hold one");

}  // namespace pelu

#endif  // PELU_DICTFILE_TEXT_CODES_H_
