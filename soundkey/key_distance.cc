#include "soundkey/key_distance.h"

#include <cstring>

#include "soundkey/key_tables.h"
#include "soundkey/string_primitives.h"

namespace pelu {
namespace {

// The scratch copy of LetterDistance's second string.  Keys and reduced
// forms are at most kMaxKeyWord characters; beyond this capacity the rest of
// the string serves as no partner.
constexpr int kScratchCapacity = 255;

int16_t Weight(char c) { return CharPos(c, VowelWeights); }

int16_t Abs(int16_t v) { return static_cast<int16_t>(v < 0 ? -v : v); }

}  // namespace

uint16_t BucketNumber(const char* key) {
  if (key[0] == '\0') return 0;
  int16_t number = static_cast<int16_t>(400 * CharPos(key[0], LeadOrder));
  if (key[1] != '\0') {
    number = static_cast<int16_t>(number + 20 * CharPos(key[1], KeyConsonants));
    if (key[2] != '\0') number = static_cast<int16_t>(number + CharPos(key[2], KeyConsonants));
  }
  return static_cast<uint16_t>(number);
}

int16_t LetterDistance(const char* a, const char* b) {
  char t[kScratchCapacity + 1];
  std::size_t t_length = std::strlen(b);
  if (t_length > kScratchCapacity) t_length = kScratchCapacity;
  std::memcpy(t, b, t_length);
  t[t_length] = '\0';

  int16_t count = 0;
  for (const char* c = a; *c != '\0'; ++c) {
    const int16_t p = CharPos(*c, t);
    if (p != 0) {
      t[p - 1] = '.';  // used up
    } else {
      ++count;
    }
  }
  for (const char* c = t; *c != '\0'; ++c) {
    if (*c != '.') ++count;
  }
  const auto a_length = static_cast<int16_t>(std::strlen(a));
  const auto b_length = static_cast<int16_t>(std::strlen(b));
  return static_cast<int16_t>(count + Abs(static_cast<int16_t>(a_length - b_length)));
}

int16_t VowelWeight(const char* reduced) {
  const std::size_t length = std::strlen(reduced);
  if (length == 0) return 0;
  int16_t weight = length > 1 ? static_cast<int16_t>(2 * Weight(reduced[1])) : 0;
  for (std::size_t i = 1; i < length; ++i)
    weight = static_cast<int16_t>(weight + Weight(reduced[i]));
  return static_cast<int16_t>(weight + 3 * Weight(reduced[length - 1]));
}

int16_t CandidateDistance(const char* typedKey, const char* typedReduced, const char* candidateKey,
                          const char* candidateReduced) {
  const int16_t letters = LetterDistance(typedReduced, candidateReduced);
  const int16_t keys = LetterDistance(typedKey, candidateKey);
  const int16_t vowels =
      Abs(static_cast<int16_t>(VowelWeight(candidateReduced) - VowelWeight(typedReduced)));
  return static_cast<int16_t>(letters + 10 * keys + vowels);
}

}  // namespace pelu
