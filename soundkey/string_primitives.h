// The small string operations that the key rules, the word forms and the
// definition text are written in.  All strings are zero-terminated single-byte
// strings; nothing allocates.  A position is 1-based with 0 for "absent"; an
// index is 0-based.
#ifndef PELU_SOUNDKEY_STRING_PRIMITIVES_H_
#define PELU_SOUNDKEY_STRING_PRIMITIVES_H_

#include <cstdint>

namespace pelu {

// Whether text begins with prefix (an empty prefix always does).
// The pattern comes first.
bool HasPrefix(const char* prefix, const char* text);

// Whether text ends with suffix; false when text is shorter.
bool HasSuffix(const char* suffix, const char* text);

// As HasPrefix, but a '.' in pattern matches any one character (not the end
// of text).
bool MatchesPattern(const char* pattern, const char* text);

// Position of the first ch in text, 0 when absent (also for ch == 0).
int16_t CharPos(char ch, const char* text);

// Position at which needle first occurs in text, 0 when it does not; an empty
// needle gives 1.
int16_t FindPos(const char* needle, const char* text);

// Inserts piece before the character at index (0 <= index <= length; an index
// outside that range is taken as the nearer end).  The tail moved aside is at
// most kInsertTailCapacity characters; a longer tail is cut there.  The caller
// guarantees room for the longer string.
inline constexpr int kInsertTailCapacity = 109;
void InsertAt(char* text, int16_t index, const char* piece);

// Overwrites the first characters of text with those of piece, never past
// the end of either and never writing a terminator.
void Overlay(char* text, const char* piece);

}  // namespace pelu

#endif  // PELU_SOUNDKEY_STRING_PRIMITIVES_H_
