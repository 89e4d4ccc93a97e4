/*
 * Decides whether a scan may run on a text, byte for byte, so case counts: length first, then the
 * fill-in from the current word, then the stop list.
 */
#include "scan/search_text.h"

#include <cstring>

#include "scan/stop_words.h"

namespace pelu {
namespace {

bool IsLowerLetter(char c) {
  const uint8_t b = static_cast<uint8_t>(c);
  return b >= 'a' && b <= 'z';
}

// An empty text passes, its first byte being no letter; CheckSearchText needs that to reach its
// empty-line branch.
bool TooShort(const char* text) { return std::strlen(text) < 3 && IsLowerLetter(text[0]); }

bool IsStopWord(const char* text) {
  for (const char* word : kStopWords) {
    if (std::strcmp(text, word) == 0) return true;
  }
  return false;
}

}  // namespace

SearchTextCheck CheckSearchText(char* searchText, const char* currentWord, bool& tookCurrentWord) {
  tookCurrentWord = false;
  if (TooShort(searchText)) return SearchTextCheck::kRefused;
  if (searchText[0] == '\0') {
    if (currentWord[0] == '\0') return SearchTextCheck::kIgnored;
    std::strncpy(searchText, currentWord, kSearchTextCapacity - 1);
    // strncpy leaves no zero byte after a word of 21 or more characters.
    searchText[kSearchTextCapacity - 1] = '\0';
    tookCurrentWord = true;
    if (TooShort(searchText)) return SearchTextCheck::kRefused;
  }
  if (IsStopWord(searchText)) return SearchTextCheck::kRefused;
  return SearchTextCheck::kAccepted;
}

}  // namespace pelu
