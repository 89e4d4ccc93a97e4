// The checks a search text passes before a scan runs on it.
#ifndef PELU_SCAN_SEARCH_TEXT_H_
#define PELU_SCAN_SEARCH_TEXT_H_

#include <cstdint>

namespace pelu {

// 20 typed characters, or a copy of CurrentWord (21), and the zero byte.
inline constexpr int kSearchTextCapacity = 22;

enum class SearchTextCheck {
  kAccepted,  // scan for the text
  kRefused,   // show "Not Valid for SCAN"
  kIgnored,   // an empty line with no current word: nothing to do
};

inline constexpr char kNotValidForScan[] = "Not Valid for SCAN";

// searchText holds kSearchTextCapacity bytes.  An empty searchText is
// replaced by currentWord (cut at the capacity), and tookCurrentWord is set so
// that the caller can show it; the checks then run on it.  Refused: fewer than
// three characters beginning with a lower-case letter, or a stop word.
SearchTextCheck CheckSearchText(char* searchText, const char* currentWord, bool& tookCurrentWord);

}  // namespace pelu

#endif  // PELU_SCAN_SEARCH_TEXT_H_
