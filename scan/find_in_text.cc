#include "scan/find_in_text.h"

#include <cstring>

#include "soundkey/string_primitives.h"

namespace pelu {

int16_t MatchAt(const char* searchText, const char* position, bool scanWholeWord) {
  int i = 0;
  for (; searchText[i] != '\0'; ++i) {
    if (position[i] != searchText[i]) return 0;  // also where the text ends first
  }
  if (position[i] == '\0' || !IsScanLetter(position[i])) return 1;
  return scanWholeWord ? 0 : 1;
}

int16_t FindInText(const char* searchText, const char* text, bool scanWholeWord) {
  const size_t searchLength = std::strlen(searchText);
  const size_t textLength = std::strlen(text);
  if (searchLength > textLength) return 0;
  const char* p = text;
  size_t skipped = 0;
  // Jumps from one occurrence of the first character to the next, and stops
  // once the search text can no longer fit behind the jump point.
  while (skipped < textLength - searchLength + 1) {
    const int16_t k = CharPos(searchText[0], p);
    if (k == 0) return 0;
    const char* candidate = p + k - 1;
    const bool letterBefore = candidate != text && IsScanLetter(candidate[-1]);
    if (!(scanWholeWord && letterBefore) && MatchAt(searchText, candidate, scanWholeWord)) {
      return 1;
    }
    p += k;
    skipped += static_cast<size_t>(k);
  }
  return 0;
}

}  // namespace pelu
