// Coded words: a lower-case word whose opening letters may be replaced by one
// of 58 one-byte prefix codes, as headwords are stored in the data file.
#ifndef PELU_SOUNDKEY_PREFIX_CODE_H_
#define PELU_SOUNDKEY_PREFIX_CODE_H_

#include <cstdint>

namespace pelu {

// Brings a lower-case word into coded form, in place.
void EncodePrefix(char* word);

// Turns a coded word back into letters, in place.  The buffer must have room
// for four more characters (the longest prefix is five letters).
void ExpandPrefix(char* word);

// Replaces a one-letter word by the word that sounds like its letter and
// gives that letter's position 1 to 9 in "bkuctqpyr"; else 0, word unchanged.
// The buffer holds at least six bytes.
int16_t SpellLetter(char* word);

}  // namespace pelu

#endif  // PELU_SOUNDKEY_PREFIX_CODE_H_
