// Second-chance respelling of a typed word that found no exact match.
#ifndef PELU_SOUNDKEY_RESPELL_H_
#define PELU_SOUNDKEY_RESPELL_H_

#include <cstdint>

namespace pelu {

// Room the word buffer must have: 22 characters and the terminator.
inline constexpr int kRespellCapacity = 23;

// Rewrites word (coded, at most 20 characters) in place; firstKey is the key
// BuildSoundKey made from it.  Non-zero when the word was rewritten.
int16_t RespellWord(char* word, const char* firstKey);

}  // namespace pelu

#endif  // PELU_SOUNDKEY_RESPELL_H_
