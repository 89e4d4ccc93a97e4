#include "soundkey/string_primitives.h"

#include <cstddef>
#include <cstring>

namespace pelu {

bool HasPrefix(const char* prefix, const char* text) {
  for (std::size_t i = 0;; ++i) {
    if (prefix[i] != text[i]) return prefix[i] == '\0';
    if (prefix[i] == '\0') return true;
  }
}

bool HasSuffix(const char* suffix, const char* text) {
  const std::size_t suffix_length = std::strlen(suffix);
  const std::size_t text_length = std::strlen(text);
  if (text_length < suffix_length) return false;
  return std::memcmp(text + text_length - suffix_length, suffix, suffix_length) == 0;
}

bool MatchesPattern(const char* pattern, const char* text) {
  for (std::size_t i = 0;; ++i) {
    if (pattern[i] == '\0') return true;
    // A '.' stands for a character, never for the end of the text.
    if (text[i] == '\0') return false;
    if (pattern[i] != '.' && pattern[i] != text[i]) return false;
  }
}

int16_t CharPos(char ch, const char* text) {
  if (ch == '\0') return 0;
  // The scan jumps through every definition with this; strchr is its fast form.
  const char* found = std::strchr(text, ch);
  return found == nullptr ? 0 : static_cast<int16_t>(found - text + 1);
}

int16_t FindPos(const char* needle, const char* text) {
  const char* found = std::strstr(text, needle);
  return found == nullptr ? 0 : static_cast<int16_t>(found - text + 1);
}

void InsertAt(char* text, int16_t index, const char* piece) {
  const std::size_t length = std::strlen(text);
  // An index outside the text is taken as its nearer end rather than let the
  // piece land outside the buffer.
  std::size_t at = index < 0 ? 0 : static_cast<std::size_t>(index);
  if (at > length) at = length;

  char tail[kInsertTailCapacity + 1];
  std::size_t tail_length = length - at;
  if (tail_length > kInsertTailCapacity) tail_length = kInsertTailCapacity;
  std::memcpy(tail, text + at, tail_length);
  tail[tail_length] = '\0';

  const std::size_t piece_length = std::strlen(piece);
  std::memcpy(text + at, piece, piece_length);
  std::memcpy(text + at + piece_length, tail, tail_length + 1);
}

void Overlay(char* text, const char* piece) {
  for (std::size_t i = 0; text[i] != '\0' && piece[i] != '\0'; ++i) text[i] = piece[i];
}

}  // namespace pelu
