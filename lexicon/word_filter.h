// A Bloom filter of the lexicon's vocabulary, stored in the file, which the
// suggestions ask before the database: of the several hundred strings one
// slip from a typed word only a few are words, and the filter tells the
// rest in a few nanoseconds each instead of a B-tree probe.  It never says
// no to a word it holds, and says yes to about one string in 200 it lacks.
// The probes of a word fall in one 64-bit word of the filter.
#ifndef PELU_LEXICON_WORD_FILTER_H_
#define PELU_LEXICON_WORD_FILTER_H_

#include <cstdint>
#include <string_view>
#include <vector>

namespace pelu {

// Bits per word of the vocabulary at least (the filter's size is a power of
// two 64-bit words) and probes per word.
inline constexpr int kFilterBitsPerWord = 12;
inline constexpr int kFilterProbes = 4;

// The filter of words: a power of two 64-bit words, at least one.
std::vector<uint64_t> BuildWordFilter(const std::vector<std::string_view>& words);

// The filter's hash of a word, in steps, so that strings that share a
// beginning share its work: FilterHashAdd the bytes in order to
// kFilterHashStart, then FilterHashEnd.
inline constexpr uint64_t kFilterHashStart = 0xcbf29ce484222325ull;
inline uint64_t FilterHashAdd(uint64_t state, std::string_view bytes) {
  for (char c : bytes) state = (state ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
  return state;
}
inline uint64_t FilterHashEnd(uint64_t state) {
  state ^= state >> 33;
  state *= 0xff51afd7ed558ccdull;
  return state ^ (state >> 33);
}

// Whether filter may hold the word of hash h (FilterHashEnd's).
bool MayHoldHash(const uint64_t* filter, size_t size, uint64_t h);

// Whether filter may hold word.  An empty filter, or one whose size is no
// power of two, holds everything.
bool MayHoldWord(const uint64_t* filter, size_t size, std::string_view word);

}  // namespace pelu

#endif  // PELU_LEXICON_WORD_FILTER_H_
