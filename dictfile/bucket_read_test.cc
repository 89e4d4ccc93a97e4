/*
 * Checks the search, sizing and reading of buckets, partly on a small built dictionary and partly
 * on index tables filled by hand. The built one is loaded first, and its file then lets the tests
 * compare stored bytes, count seeks and reads, or shrink the data after loading. Buffers are
 * prefilled with a known text or letter, so that a stray or absent zero byte shows up.
 */
#include "dictfile/bucket_read.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// Buckets 400 (2 slots), 800 (empty), 3480 (3 slots, one entry of two), 9000
// (empty, last but one), 20000 (1 slot, the last: sized from S).
TestDictionary FiveBuckets() {
  // The slots run a 0, ab 1, cat 2, kit 3 and 4, last 5, so S is 6. The definition of kit has 37
  // characters and cannot fit beside its headword in 30 bytes, which is what makes it a two-slot
  // entry. Several tests below depend on these positions.
  TestDictionary d;
  d.extraEndings = 3;
  d.entries = {
      {.headword = "a", .definition = "first letter", .bucket = 400},
      {.headword = "ab", .definition = "muscle", .bucket = 400},
      {.headword = "cat", .definition = "a feline", .bucket = 3480},
      {.headword = "kit", .definition = "a set of articles or equipment needed", .bucket = 3480},
      {.headword = "last", .definition = "the end", .bucket = 20000},
  };
  d.emptyBuckets = {800, 9000};
  return d;
}

// The length is given explicitly, so zero bytes inside the slots are kept and compared too.
std::string Slots(const char* dest, int n) { return std::string(dest, dest + 30 * n); }

struct ReadCase {
  const char* name;
  uint16_t bucket;
  int16_t room;
  int16_t expected;
  std::vector<std::string> headwords;  // of the head slots read, in order
};

// Missing numbers and empty buckets both expect 0 slots; they differ only in whether dest gets its
// zero byte. With room 2 the entry for kit is cut after its head slot, so its headword is still
// expected.
const ReadCase kReads[] = {
    {"below the first", 399, 350, 0, {}},
    {"zero, below the first", 0, 350, 0, {}},
    {"between two", 401, 350, 0, {}},
    {"between two further on", 10000, 350, 0, {}},
    {"above the last", 20001, 350, 0, {}},
    {"largest number", 65535, 350, 0, {}},
    {"first bucket", 400, 350, 2, {"a", "ab"}},
    {"bucket with a two-slot entry", 3480, 350, 3, {"cat", "kit"}},
    {"last bucket, sized from S", 20000, 350, 1, {"last"}},
    {"room smaller than the bucket", 3480, 2, 2, {"cat", "kit"}},
    {"room 1", 400, 1, 1, {"a"}},
    {"room 0", 400, 0, 0, {}},
    {"negative room", 400, -5, 0, {}},
    {"empty bucket", 800, 350, 0, {}},
    {"empty bucket before the last", 9000, 350, 0, {}},
};

TEST(ReadBucket, Cases) {
  auto t = LoadTestDictionary(FiveBuckets());
  ASSERT_EQ(t->result, LoadResult::Loaded);
  for (const ReadCase& c : kReads) {
    const int room = c.room > 0 ? c.room : 0;
    // Two bytes more than 350 slots: one for the zero byte and one behind it that must keep its
    // 'x', even for a full read.
    std::vector<char> dest(30 * 350 + 2, 'x');
    const int16_t n = ReadBucket(t->dict, c.bucket, dest.data(), c.room);
    EXPECT_EQ(n, c.expected) << c.name;
    // The return value 0 cannot tell a missing bucket from an empty one, so the search is asked
    // directly; 5 is the number of buckets in the fixture.
    const bool found = LocateBucket(t->dict, c.bucket, 5) >= 0;
    if (!found) {
      // Untouched, no zero byte.
      EXPECT_EQ(std::string(dest.begin(), dest.end()), std::string(dest.size(), 'x')) << c.name;
      continue;
    }
    EXPECT_EQ(dest[30 * n], 0) << c.name << ": the zero byte after the last slot";
    EXPECT_EQ(dest[30 * n + 1], 'x') << c.name << ": nothing written after it";
    EXPECT_LE(n, room) << c.name;
    std::vector<std::string> heads;
    for (int s = 0; s < n; ++s) {
      // A slot that begins with a digit continues the entry before it. Bucket 3480 has 3 slots but
      // gives only two headwords, since the last slot belongs to kit.
      if (dest[30 * s] < '0' || dest[30 * s] > '9') heads.emplace_back(&dest[30 * s]);
    }
    EXPECT_EQ(heads, c.headwords) << c.name;
  }
}

TEST(ReadBucket, ReadsTheStoredSlotsAtTheEntryAreaOffset) {
  TestDictionary d = FiveBuckets();
  auto t = LoadTestDictionary(d);
  const std::vector<uint8_t>& bytes = t->file.bytes();
  const uint32_t a = EntryAreaOffset(t->dict.header);
  // The counts 3 and 5 are the extra endings and the buckets of FiveBuckets, which puts the entry
  // area at 5490 + 24 + 20 = 5534. Changing either in the fixture changes this sum.
  EXPECT_EQ(a, 5490u + 8 * 3 + 4 * 5);
  // Room is passed as 350, yet dest holds 3 slots and the zero byte. That is enough only because
  // the bucket has exactly 3 slots.
  char dest[3 * 30 + 1];
  ASSERT_EQ(ReadBucket(t->dict, 3480, dest, 350), 3);
  // Bucket 3480 starts at slot 2.
  EXPECT_EQ(Slots(dest, 3), std::string(bytes.begin() + a + 60, bytes.begin() + a + 150));
  EXPECT_EQ(Slots(dest, 3), EntryBytes(d.entries[2]) + EntryBytes(d.entries[3]));
}

TEST(ReadBucket, OneSeekAndOneReadPerBucket) {
  auto t = LoadTestDictionary(FiveBuckets());
  // Only differences from these values are checked, so file accesses made while loading do not
  // count.
  const int seeks = t->file.seeks();
  const int reads = t->file.reads();
  char dest[30 * 350 + 1];
  ReadBucket(t->dict, 3480, dest, 350);
  EXPECT_EQ(t->file.seeks() - seeks, 1);
  EXPECT_EQ(t->file.reads() - reads, 1);
  ReadBucket(t->dict, 401, dest, 350);  // missing: no file access
  ReadBucket(t->dict, 800, dest, 350);  // empty: nothing to read
  // Both totals stay at 1: for 401 ReadBucket returns before ReadSlots, and for 800 ReadSlots
  // skips the file because the count is 0.
  EXPECT_EQ(t->file.seeks() - seeks, 1);
  EXPECT_EQ(t->file.reads() - reads, 1);
}

TEST(ReadBucket, EmptyIndexReadsNothing) {
  auto t = LoadTestDictionary(TestDictionary{});
  ASSERT_EQ(t->result, LoadResult::Loaded);
  for (uint16_t b : {0, 1, 400, 28378, 65535}) {
    char dest[31] = "untouched";
    // With count 0 the upper bound starts at -1, so the loop is not entered and no index entry is
    // looked at.
    EXPECT_EQ(LocateBucket(t->dict, b, 0), -1);
    EXPECT_EQ(ReadBucket(t->dict, b, dest, 1), 0);
    EXPECT_STREQ(dest, "untouched");
  }
}

// The file shrinks after loading: only the whole slots that arrive count, and
// the zero byte follows them.
TEST(ReadBucket, CountsOnlyTheSlotsThatCouldBeRead) {
  auto t = LoadTestDictionary(FiveBuckets());
  std::vector<uint8_t>& bytes = t->file.bytes();
  const uint32_t a = EntryAreaOffset(t->dict.header);
  bytes.resize(a + 60 + 30 + 17);  // bucket 3480: its first slot and part of the next
  std::vector<char> dest(30 * 350 + 1, 'x');
  EXPECT_EQ(ReadBucket(t->dict, 3480, dest.data(), 350), 1);
  EXPECT_STREQ(dest.data(), "cat");
  // Part of kit's head slot arrived here; the zero byte has replaced its first character.
  EXPECT_EQ(dest[30], 0);
  // The file now ends where the entry area starts, so the read at slot 2 yields nothing and the
  // zero byte lands on the 'c' left in dest[0].
  bytes.resize(a);
  EXPECT_EQ(ReadBucket(t->dict, 3480, dest.data(), 350), 0);
  EXPECT_EQ(dest[0], 0);
}

TEST(LocateBucket, BinarySearchOverTheCountGiven) {
  Dictionary dict;
  const uint16_t numbers[] = {0, 3, 400, 401, 28378, 40000, 65535};
  for (int i = 0; i < 7; ++i) dict.index.entries[i].bucketNumber = numbers[i];
  // Searching only the first i entries leaves out entry i itself, so its number must not be found.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(LocateBucket(dict, numbers[i], 7), i) << numbers[i];
    // Numbers above 32767 are compared as unsigned.
    EXPECT_EQ(LocateBucket(dict, numbers[i], static_cast<int16_t>(i)), -1) << numbers[i];
  }
  for (uint16_t missing : {1, 2, 4, 399, 402, 28379, 39999, 65534}) {
    EXPECT_EQ(LocateBucket(dict, missing, 7), -1) << missing;
  }
  EXPECT_EQ(LocateBucket(dict, 0, 0), -1);
  EXPECT_EQ(LocateBucket(dict, 0, -3), -1);
}

TEST(LocateBucket, FullIndex) {
  Dictionary dict;
  for (int i = 0; i < 5660; ++i)
    dict.index.entries[i].bucketNumber = static_cast<uint16_t>(5 * i + 1);
  for (int i = 0; i < 5660; ++i) {
    ASSERT_EQ(LocateBucket(dict, static_cast<uint16_t>(5 * i + 1), 5660), i);
    ASSERT_EQ(LocateBucket(dict, static_cast<uint16_t>(5 * i + 2), 5660), -1);
  }
  // A count beyond the index is cut to its size.
  EXPECT_EQ(LocateBucket(dict, 5 * 5659 + 1, 32767), 5659);
}

// Hand-made tables that loading would refuse: never a negative count, never a
// read past the room.
TEST(BucketSlotCount, NeverNegative) {
  // Differences of the first slots 6, 2, 9 and the slot count 4: entry 0 gives 2 - 6 = -4, raised
  // to 0; entry 1 gives 9 - 2 = 7; entry 2, the last, gives 4 - 9 = -5, raised to 0.
  Dictionary dict;
  dict.header.bucketCount = 3;
  dict.header.slotCount = 4;
  dict.index.entries[0] = {10, 6};
  dict.index.entries[1] = {20, 2};
  dict.index.entries[2] = {30, 9};
  EXPECT_EQ(BucketSlotCount(dict, 0), 0);
  EXPECT_EQ(BucketSlotCount(dict, 1), 7);
  EXPECT_EQ(BucketSlotCount(dict, 2), 0);
  EXPECT_EQ(BucketSlotCount(dict, 3), 0);
  EXPECT_EQ(BucketSlotCount(dict, -1), 0);
  char dest[31] = "untouched";
  EXPECT_EQ(ReadBucket(dict, 10, dest, 1), 0);  // no file: nothing read
  // Bucket 10 is in the index, so unlike a missing number it does get the zero byte.
  EXPECT_EQ(dest[0], 0);
}

}  // namespace
}  // namespace pelu
