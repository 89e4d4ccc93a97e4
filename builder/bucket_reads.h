// Which buckets a look-up reads: the sound key of a coded word, the buckets
// its first pass reads, and the largest read over the file's buckets.
#ifndef PELU_BUILDER_BUCKET_READS_H_
#define PELU_BUILDER_BUCKET_READS_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelu {

// The buckets that a look-up's first pass reads for a typed word (coded),
// in reading order (LookUpReadsFor).
std::vector<uint16_t> BucketsRead(const std::string& coded_word);

// The sound key and its bucket number for a coded word.
std::string KeyOf(const std::string& coded_word);

// Slots per bucket, and the largest read of one look-up pass over them.
class ReadSizes {
 public:
  void Add(uint16_t bucket, int slots) { size_[bucket] += slots; }
  int Size(uint16_t bucket) const;
  // The largest read, and the buckets it reads.
  int Largest(std::vector<uint16_t>& buckets) const;

 private:
  std::unordered_map<uint16_t, int> size_;
};

}  // namespace pelu

#endif  // PELU_BUILDER_BUCKET_READS_H_
