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

// Whether filter may hold word.  An empty filter, or one whose size is no
// power of two, holds everything.
bool MayHoldWord(const uint64_t* filter, size_t size, std::string_view word);

}  // namespace pelu

#endif  // PELU_LEXICON_WORD_FILTER_H_
