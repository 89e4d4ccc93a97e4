// The standard suffix lists that an ending record "." followed by a digit
// stands for.  Each suffix is added, in list order, to the same stem.
#ifndef PELU_DICTFILE_SUFFIX_LISTS_H_
#define PELU_DICTFILE_SUFFIX_LISTS_H_

#include <iterator>

namespace pelu {

// Row n - 1 is the list of selector digit n.
inline constexpr const char* SuffixLists[] = {
    // suffixes          digit  forms
    "es ed ing",     //  1      3
    "es ed ing er",  //  2      4
    "es ed ing or",  //  3      4
    "s ed ing",      //  4      3
    "s ed ing er",   //  5      4
    "s ed ing or",   //  6      4
};
static_assert(std::size(SuffixLists) == 6);

}  // namespace pelu

#endif  // PELU_DICTFILE_SUFFIX_LISTS_H_
