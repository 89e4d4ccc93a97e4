// Matching a search text inside a stored definition, as a whole word (the
// explicit scan) or anywhere (the implicit scan).  The definition is matched
// as stored, with its code bytes unexpanded; a code byte is a non-letter.
#ifndef PELU_SCAN_FIND_IN_TEXT_H_
#define PELU_SCAN_FIND_IN_TEXT_H_

#include <cstdint>

namespace pelu {

// A letter here is ASCII A to Z or a to z; every other byte, 80h and above
// included, is a non-letter.
inline bool IsScanLetter(char c) {
  const uint8_t b = static_cast<uint8_t>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// 1 when searchText equals the text from position on and, when scanWholeWord
// is true, no letter follows it there; else 0.  Case is significant.  Reads no
// further than the zero byte of either string.
int16_t MatchAt(const char* searchText, const char* position, bool scanWholeWord);

// 1 when searchText occurs in text (under scanWholeWord, a letter must not
// directly precede it either; the start of text counts as a non-letter),
// else 0.  An empty searchText never occurs.
int16_t FindInText(const char* searchText, const char* text, bool scanWholeWord);

}  // namespace pelu

#endif  // PELU_SCAN_FIND_IN_TEXT_H_
