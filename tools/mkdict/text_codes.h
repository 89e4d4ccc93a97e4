// The one-byte codes that stand for common pieces of definition text, in
// their stored order.  The data file's readers expand exactly these.
#ifndef PELU_TOOLS_MKDICT_TEXT_CODES_H_
#define PELU_TOOLS_MKDICT_TEXT_CODES_H_

#include <iterator>

namespace pelu {

struct TextCode {
  char code;
  const char* text;
};

inline constexpr TextCode kTextCodes[] = {
    // code    expansion
    {'\x5F', " with "},      //  1  "_"
    {'\x7B', "without "},    //  2  "{"
    {'\x7D', "the "},        //  3  "}"
    {'\x3C', "small "},      //  4  "<"
    {'\x3E', "large "},      //  5  ">"
    {'\x0E', "from "},       //  6
    {'\x5B', " and "},       //  7  "["
    {'\x5D', "relating to "},//  8  "]"
    {'\x40', " of "},        //  9  "@"
    {'\x01', "to "},         // 10
    {'\x02', " in "},        // 11
    {'\x04', "as "},         // 12
    {'\x0F', " is "},        // 13
    {'\x13', "tion"},        // 14
    {'\x5C', " or "},        // 15  "\"
    {'\x05', " for "},       // 16
    {'\x06', " by "},        // 17
    {'\x0B', " on "},        // 18
    {'\x10', " a "},         // 19
    {'\x11', "ing"},         // 20
    {'\x0C', "great "},      // 21
    {'\x07', "American "},   // 22
};
static_assert(std::size(kTextCodes) == 22);

}  // namespace pelu

#endif  // PELU_TOOLS_MKDICT_TEXT_CODES_H_
