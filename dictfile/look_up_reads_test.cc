/*
 * Checks the choice of buckets for single words and then the search for the largest read over
 * made-up slot counts. Expected buckets are written as keys and turned into numbers by
 * BucketNumber, so the tests state the order of reading without fixing the numbers themselves.
 */
#include "dictfile/look_up_reads.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "soundkey/key_distance.h"

namespace pelu {
namespace {

// Only the first count elements are read buckets; the rest of the array is filler and must not be
// compared.
std::vector<uint16_t> Buckets(const LookUpReads& reads) {
  return std::vector<uint16_t>(reads.buckets, reads.buckets + reads.count);
}

std::vector<uint16_t> BucketsOf(std::initializer_list<const char*> keys) {
  std::vector<uint16_t> out;
  for (const char* key : keys) out.push_back(BucketNumber(key));
  return out;
}

TEST(LookUpReadsFor, EachKindOfKey) {
  struct Case {
    const char* word;
    const char* key;
    std::vector<uint16_t> buckets;
    ExtraBuckets extra;
  };
  // "ktrs" and "snkn" are expected under ktr and snk: a fourth symbol does not change the bucket
  // number.
  const Case cases[] = {
      // word      key      buckets read                         extra
      {"go", "g", BucketsOf({"g"}), ExtraBuckets::None},
      {"cat", "kt", BucketsOf({"kt", "k"}), ExtraBuckets::Beginnings},
      {"cattle", "ktl", BucketsOf({"ktl", "kt", "k"}), ExtraBuckets::Beginnings},
      {"cutters", "ktrs", BucketsOf({"ktr", "kt", "k"}), ExtraBuckets::Beginnings},
      {"went", "wnt", BucketsOf({"wnt", "g"}), ExtraBuckets::BaseForm},
      {"sunken", "snkn", BucketsOf({"snk", "\x59k"}), ExtraBuckets::BaseForm},
      {"leaves", "lvs", BucketsOf({"lvs", "lv", "lf"}), ExtraBuckets::Lvs},
      // A key of one symbol reads its own bucket, irregular or not.
      {"went", "w", BucketsOf({"w"}), ExtraBuckets::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const LookUpReads reads = LookUpReadsFor(c.word, c.key);
    EXPECT_EQ(Buckets(reads), c.buckets);
    EXPECT_EQ(reads.extra, c.extra);
  }
}

// A file whose slots sit where only the irregular-form or "lvs" reads meet
// them: their reads are the largest.
TEST(LargestLookUpRead, IncludesTheIrregularAndLvsReads) {
  struct Case {
    std::map<std::string, int> slots;  // by key
    int32_t largest;
    std::vector<uint16_t> buckets;
  };
  // In the first case "went" reads 10 + 300 = 310, while the beginnings of wnt give only 20 and g
  // alone 300. In the second, lvs reads 1 + 1 + 200 = 202, just above the 200 of lf.
  const Case cases[] = {
      {{{"g", 300}, {"wnt", 10}, {"wn", 5}, {"w", 5}}, 310, BucketsOf({"wnt", "g"})},
      {{{"lf", 200}, {"lv", 1}, {"lvs", 1}}, 202, BucketsOf({"lvs", "lv", "lf"})},
      {{{"kt", 3}, {"k", 1}, {"ktl", 1}}, 5, BucketsOf({"ktl", "kt", "k"})},
  };
  for (const Case& c : cases) {
    std::map<uint16_t, int> byBucket;
    // Adds instead of assigning, so keys that share a bucket number would have their slots summed.
    for (const auto& [key, n] : c.slots) byBucket[BucketNumber(key.c_str())] += n;
    LookUpReads largest;
    const int32_t total = LargestLookUpRead(
        [&](uint16_t bucket) {
          auto it = byBucket.find(bucket);
          return it == byBucket.end() ? 0 : it->second;
        },
        largest);
    EXPECT_EQ(total, c.largest);
    EXPECT_EQ(Buckets(largest), c.buckets);
  }
}

TEST(LargestLookUpRead, EmptyFileReadsNothing) {
  LookUpReads largest;
  // No real read has a count of -1, so finding it afterwards proves that largest was not written:
  // a total of 0 does not beat the starting best of 0.
  largest.count = -1;
  EXPECT_EQ(LargestLookUpRead([](uint16_t) { return 0; }, largest), 0);
  EXPECT_EQ(largest.count, -1);  // untouched
}

}  // namespace
}  // namespace pelu
