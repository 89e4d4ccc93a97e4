/*
 * Connects the builder to the look-up's own code: words become sound keys and buckets through the
 * same functions, and ReadSizes hands its slot counts to LargestLookUpRead to find the worst case.
 */
#include "builder/bucket_reads.h"

#include "dictfile/look_up_reads.h"
#include "soundkey/sound_key.h"

namespace pelu {

std::string KeyOf(const std::string& coded_word) {
  char word[kMaxKeyWord + 1] = {};
  // copy adds no terminator; the zeroed array, one byte longer, supplies it. Longer words are cut.
  coded_word.copy(word, kMaxKeyWord);
  char key[kMaxKeyWord + 1] = {}, reduced[kMaxKeyWord + 1] = {};
  BuildSoundKey(word, key, reduced);
  return key;
}

std::vector<uint16_t> BucketsRead(const std::string& coded_word) {
  char word[kMaxKeyWord + 1] = {};
  coded_word.copy(word, kMaxKeyWord);
  const LookUpReads reads = LookUpReadsFor(word, KeyOf(coded_word).c_str());
  return std::vector<uint16_t>(reads.buckets, reads.buckets + reads.count);
}

int ReadSizes::Size(uint16_t bucket) const {
  auto it = size_.find(bucket);
  // find, unlike the index operator, adds no entry for an unknown bucket.
  return it == size_.end() ? 0 : it->second;
}

int ReadSizes::Largest(std::vector<uint16_t>& buckets) const {
  LookUpReads largest;
  const int best = LargestLookUpRead([this](uint16_t bucket) { return Size(bucket); }, largest);
  buckets.assign(largest.buckets, largest.buckets + largest.count);
  return best;
}

}  // namespace pelu
