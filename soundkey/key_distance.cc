#include "soundkey/key_distance.h"

#include <cstring>

#include "soundkey/key_tables.h"
#include "soundkey/string_primitives.h"

namespace pelu {
namespace {

// LetterDistance pairs characters of its second string with the first's up to
// this many; beyond it the rest of the string serves as no partner.  Keys and
// reduced forms are at most kMaxKeyWord characters.
constexpr int kScratchCapacity = 255;

// A character's place in VowelWeights (1-based, 0 when absent), one table
// look-up instead of a search of the string for every letter weighed.
struct WeightTable {
  int8_t weight[256];
};

constexpr WeightTable MakeWeightTable() {
  WeightTable t{};
  for (int i = sizeof(VowelWeights) - 2; i >= 0; --i) {
    t.weight[static_cast<uint8_t>(VowelWeights[i])] = static_cast<int8_t>(i + 1);
  }
  return t;
}

constexpr WeightTable kWeights = MakeWeightTable();
static_assert(sizeof(VowelWeights) - 1 <= INT8_MAX);

int16_t Weight(char c) { return kWeights.weight[static_cast<uint8_t>(c)]; }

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

// Each character of a uses up one equal character of b; the distance counts
// the characters of either string left without a partner, plus the
// difference in length.  A '.' is the mark of a used-up character: a '.' in a
// finds its partner in any '.' of b or any character already used up, and
// uses up nothing; a '.' of b is never counted.  Counting the characters of
// b by value gives the same result as marking them in a copy.
int16_t LetterDistance(const char* a, const char* b) {
  const std::size_t b_full_length = std::strlen(b);
  const std::size_t partners = b_full_length < kScratchCapacity ? b_full_length : kScratchCapacity;
  uint8_t unused[256] = {};
  int16_t unused_count = 0;  // characters of b that are no '.' and not yet used up
  for (std::size_t i = 0; i < partners; ++i) {
    const auto c = static_cast<uint8_t>(b[i]);
    ++unused[c];
    if (c != '.') ++unused_count;
  }
  bool has_mark = unused[static_cast<uint8_t>('.')] != 0;

  int16_t count = 0;
  std::size_t a_length = 0;
  for (; a[a_length] != '\0'; ++a_length) {
    const auto c = static_cast<uint8_t>(a[a_length]);
    if (c == '.') {
      if (!has_mark) ++count;
    } else if (unused[c] != 0) {
      --unused[c];
      --unused_count;
      has_mark = true;
    } else {
      ++count;
    }
  }
  count = static_cast<int16_t>(count + unused_count);
  return static_cast<int16_t>(count +
                              Abs(static_cast<int16_t>(static_cast<int16_t>(a_length) -
                                                       static_cast<int16_t>(b_full_length))));
}

int16_t VowelWeight(const char* reduced) {
  const std::size_t length = std::strlen(reduced);
  if (length == 0) return 0;
  int16_t weight = length > 1 ? static_cast<int16_t>(2 * Weight(reduced[1])) : 0;
  for (std::size_t i = 1; i < length; ++i)
    weight = static_cast<int16_t>(weight + Weight(reduced[i]));
  return static_cast<int16_t>(weight + 3 * Weight(reduced[length - 1]));
}

int16_t CandidateDistance(int16_t keyDistance, const char* typedReduced,
                          const char* candidateReduced) {
  const int16_t letters = LetterDistance(typedReduced, candidateReduced);
  const int16_t vowels =
      Abs(static_cast<int16_t>(VowelWeight(candidateReduced) - VowelWeight(typedReduced)));
  return static_cast<int16_t>(letters + 10 * keyDistance + vowels);
}

int16_t CandidateDistance(const char* typedKey, const char* typedReduced, const char* candidateKey,
                          const char* candidateReduced) {
  return CandidateDistance(LetterDistance(typedKey, candidateKey), typedReduced, candidateReduced);
}

}  // namespace pelu
