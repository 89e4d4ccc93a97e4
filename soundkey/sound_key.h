// Reduces a coded word to its sound-alike key and its reduced form.
#ifndef PELU_SOUNDKEY_SOUND_KEY_H_
#define PELU_SOUNDKEY_SOUND_KEY_H_

#include <cstdint>

namespace pelu {

// The longest word the builder takes; longer input is cut here.
inline constexpr int kMaxKeyWord = 28;

// key and reduced each receive a zero-terminated string no longer than word;
// each buffer holds at least (length of word, at most kMaxKeyWord) + 1 bytes.
void BuildSoundKey(const char* word, char* key, char* reduced);

}  // namespace pelu

#endif  // PELU_SOUNDKEY_SOUND_KEY_H_
