#include "soundkey/prefix_code.h"

#include <cstring>

#include "soundkey/key_tables.h"
#include "soundkey/string_primitives.h"

namespace pelu {

void EncodePrefix(char* word) {
  // "kom" and "kon" are filed under the codes of "com" and "con".
  if (HasPrefix("kom", word) || HasPrefix("kon", word)) word[0] = 'c';
  // "sph" words stay uncoded although "sp" is in the table.
  if (HasPrefix("sph", word)) return;
  for (const PrefixCode& row : PrefixCodeTable) {
    if (HasPrefix(row.prefix, word)) {
      const std::size_t length = std::strlen(row.prefix);
      word[0] = row.code;
      // The rest, terminator included, moves left over the prefix's letters.
      std::memmove(word + 1, word + length, std::strlen(word + length) + 1);
      return;
    }
  }
}

void ExpandPrefix(char* word) {
  const int16_t p = CharPos(word[0], PrefixCodeString.data());
  if (p == 0) return;
  const char* prefix = PrefixCodeTable[p - 1].prefix;
  word[0] = prefix[0];
  InsertAt(word, 1, prefix + 1);
}

int16_t SpellLetter(char* word) {
  const int16_t p = CharPos(word[0], LetterWordLetters);
  if (p != 0) std::strcpy(word, LetterWords[p - 1].word);
  return p;
}

}  // namespace pelu
