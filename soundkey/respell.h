// Second-chance respelling of a typed word that found no exact match.
#ifndef PELU_SOUNDKEY_RESPELL_H_
#define PELU_SOUNDKEY_RESPELL_H_

#include <cstdint>

namespace pelu {

// Room the word buffer must have: 22 characters and the terminator.
inline constexpr int kRespellCapacity = 23;

// A rewritten word of three or more characters is at most this much longer
// than it was (the code of "for" spelled out as "four"); a one-letter word
// becomes at most five characters.  So any word of n characters needs a
// buffer of max(n + kRespellGrowth, 5) + 1 bytes: 32 for a word of
// kMaxKeyWord characters, kRespellCapacity for a typed word of 20 (coded
// words from "x" reach 22 characters, from "for" 21).
inline constexpr int kRespellGrowth = 3;

// Rewrites word (coded, at most 20 characters as typed) in place; firstKey is
// the key BuildSoundKey made from it.  Non-zero when the word was rewritten.
int16_t RespellWord(char* word, const char* firstKey);

}  // namespace pelu

#endif  // PELU_SOUNDKEY_RESPELL_H_
