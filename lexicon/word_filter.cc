#include "lexicon/word_filter.h"

namespace pelu {
namespace {

// 64-bit FNV-1a, mixed: the same in every build, unlike std::hash.
uint64_t WordHash(std::string_view word) {
  return FilterHashEnd(FilterHashAdd(kFilterHashStart, word));
}

// The probes of a word fall in one 64-bit word of the filter (one memory
// read a look-up): its bits from the hash's top half, six bits each.
uint64_t ProbeMask(uint64_t h) {
  uint64_t mask = 0;
  for (int i = 0; i < kFilterProbes; ++i) mask |= uint64_t{1} << ((h >> (32 + 6 * i)) & 63);
  return mask;
}

}  // namespace

std::vector<uint64_t> BuildWordFilter(const std::vector<std::string_view>& words) {
  size_t size = 1;
  while (size * 64 < words.size() * kFilterBitsPerWord) size <<= 1;
  std::vector<uint64_t> filter(size, 0);
  for (std::string_view w : words) {
    const uint64_t h = WordHash(w);
    filter[h & (size - 1)] |= ProbeMask(h);
  }
  return filter;
}

bool MayHoldHash(const uint64_t* filter, size_t size, uint64_t h) {
  if (size == 0 || (size & (size - 1)) != 0) return true;
  const uint64_t mask = ProbeMask(h);
  return (filter[h & (size - 1)] & mask) == mask;
}

bool MayHoldWord(const uint64_t* filter, size_t size, std::string_view word) {
  return MayHoldHash(filter, size, WordHash(word));
}

}  // namespace pelu
