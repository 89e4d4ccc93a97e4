/*
 * Checks loading against small files built in memory: sound ones must give the expected header,
 * endings and index, and damaged ones must be refused with the right result and leave an empty
 * dictionary. Most tests start from the ThreeBuckets file, turn it into bytes with BuildDictFile,
 * and damage those bytes by offset before loading. The offsets and sizes written out in the tests
 * therefore depend on that file's counts, M = 2, N = 3 and S = 4. The last tests go through every
 * shorter length and through random damage.
 */
#include "dictfile/dictionary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "dictfile/bucket_read.h"
#include "dictfile/memory_data_file.h"
#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// The endings sit at group edges: 0 and 224 are the first and last of group 0, 225 opens group 1,
// and 675 and 676 are the two extra records that make M = 2. Each entry takes one slot, so the
// buckets start at slots 0, 2 and 3 and the file is 5638 bytes long. Changing an entry or an extra
// ending shifts the numbers used by the tests below.
TestDictionary ThreeBuckets() {
  TestDictionary d;
  d.endings[0] = "s";
  d.endings[224] = "ing";
  d.endings[225] = ".1";
  d.endings[675] = "est";
  d.endings[676] = "er";
  d.entries = {
      {.headword = "cat", .definition = "a feline", .bucket = 3480},
      {.headword = "kit", .definition = "a set of tools", .bucket = 3480},
      {.headword = "dog", .definition = "a canine", .bucket = 5660},
      {.headword = "zebra", .definition = "a striped horse", .bucket = 28000},
  };
  return d;
}

TEST(LoadDictionary, LoadsHeaderEndingsAndIndex) {
  auto t = LoadTestDictionary(ThreeBuckets());
  ASSERT_EQ(t->result, LoadResult::Loaded);
  const Dictionary& dict = t->dict;
  EXPECT_EQ(dict.file, &t->file);
  EXPECT_EQ(dict.header.bucketCount, 3);
  EXPECT_EQ(dict.header.slotCount, 4);
  EXPECT_EQ(dict.header.extraEndingCount, 2);
  EXPECT_EQ(EndingRecordCount(dict.header), 677);
  EXPECT_STREQ(dict.endings.records[0], "s");
  EXPECT_STREQ(dict.endings.records[224], "ing");
  EXPECT_STREQ(dict.endings.records[225], ".1");
  EXPECT_STREQ(dict.endings.records[676], "er");
  // Group-3 records beyond M read as empty endings.
  EXPECT_EQ(dict.endings.records[677][0], 0);
  EXPECT_EQ(dict.endings.records[899][0], 0);
  EXPECT_EQ(dict.index.entries[0].bucketNumber, 3480);
  EXPECT_EQ(dict.index.entries[0].firstSlot, 0);
  EXPECT_EQ(dict.index.entries[1].bucketNumber, 5660);
  EXPECT_EQ(dict.index.entries[1].firstSlot, 2);
  EXPECT_EQ(dict.index.entries[2].bucketNumber, 28000);
  EXPECT_EQ(dict.index.entries[2].firstSlot, 3);
  EXPECT_EQ(EntryAreaOffset(dict.header), 5490u + 8 * 2 + 4 * 3);
}

// The two bytes of each value differ, so a swapped order would show. Word 9 is unread6[3] because
// that array starts at word 6.
TEST(LoadDictionary, HeaderWordsAreLittleEndianAndOthersKept) {
  std::vector<uint8_t> bytes = BuildDictFile(ThreeBuckets());
  PutWord(bytes, HeaderWordOffset(2), 0x1234);
  PutWord(bytes, HeaderWordOffset(9), 0xBEEF);
  auto t = LoadTestBytes(bytes);
  ASSERT_EQ(t->result, LoadResult::Loaded);
  EXPECT_EQ(t->dict.header.unread2[0], 0x1234);
  EXPECT_EQ(t->dict.header.unread6[3], 0xBEEF);
}

// The smallest file that loads: 70 leading bytes, 20 of header and 675 * 8 of endings make 5490.
// Its length equals the required length exactly, so this also covers the boundary of the size
// checks.
TEST(LoadDictionary, EmptyIndexAndNoExtraEndings) {
  TestDictionary d;
  auto t = LoadTestDictionary(d);
  ASSERT_EQ(t->result, LoadResult::Loaded);
  EXPECT_EQ(t->dict.header.bucketCount, 0);
  EXPECT_EQ(t->dict.header.extraEndingCount, 0);
  EXPECT_EQ(EntryAreaOffset(t->dict.header), 5490u);
  EXPECT_EQ(t->file.bytes().size(), 5490u);
  for (int r = 675; r < 900; ++r) EXPECT_EQ(t->dict.endings.records[r][0], 0) << r;
}

TEST(LoadDictionary, LargestTablesLoad) {
  TestDictionary d;
  d.extraEndings = 225;
  d.endings[899] = "ness";
  // Bucket numbers reach 5659 * 5 = 28295, within 16 bits. The one entry goes to the last of them,
  // so the buckets before it are empty and share a first slot, which the index rules allow.
  for (int i = 0; i < 5660; ++i) d.emptyBuckets.push_back(static_cast<uint16_t>(i * 5));
  d.entries.push_back({.headword = "last", .definition = "at the end", .bucket = 5659 * 5});
  auto t = LoadTestDictionary(d);
  ASSERT_EQ(t->result, LoadResult::Loaded);
  EXPECT_EQ(t->dict.header.bucketCount, 5660);
  EXPECT_STREQ(t->dict.endings.records[899], "ness");
  EXPECT_EQ(t->dict.index.entries[5659].bucketNumber, 5659 * 5);
  EXPECT_EQ(EntryAreaOffset(t->dict.header), 5490u + 8 * 225 + 4 * 5660);
}

// Each rule of the layout broken on its own: the result names the rule.
struct BrokenCase {
  const char* name;
  // Edits the bytes of a freshly built ThreeBuckets file in place. A plain function pointer is
  // enough because the lambdas capture nothing.
  void (*damage)(std::vector<uint8_t>& bytes);
  LoadResult expected;
  // The index entry that must be reported, or -1 where the broken rule is not about a single
  // entry.
  int32_t badEntry;
};

// ThreeBuckets has M = 2 and N = 3.
void SetN(std::vector<uint8_t>& b, uint16_t n) { PutWord(b, HeaderWordOffset(0), n); }
void SetS(std::vector<uint8_t>& b, uint16_t s) { PutWord(b, HeaderWordOffset(1), s); }
void SetM(std::vector<uint8_t>& b, uint16_t m) { PutWord(b, HeaderWordOffset(5), m); }
// The 2 passed to BucketEntryOffset is M, so this and SetFirst fit only files with two extra
// endings.
void SetBucket(std::vector<uint8_t>& b, int i, uint16_t v) {
  PutWord(b, BucketEntryOffset(2, i), v);
}
void SetFirst(std::vector<uint8_t>& b, int i, uint16_t v) {
  // The first slot is the second word of an index entry, two bytes in.
  PutWord(b, BucketEntryOffset(2, i) + 2, v);
}

// Each case must break the rule it names before any other check refuses the file. For example, N =
// 5000 is within the limit but needs 5490 + 16 + 20000 bytes, so the tables are short. Bucket
// number 0x8000 in entry 0 is 32768, which makes entry 1 with 5660 the offender; read as signed it
// would be negative and pass. First slot 5 in entry 0 is caught there, before entry 1 could be
// reported as a decrease.
const BrokenCase kBroken[] = {
    {"N 5661", [](std::vector<uint8_t>& b) { SetN(b, 5661); }, LoadResult::TooManyBuckets, -1},
    {"N 65535", [](std::vector<uint8_t>& b) { SetN(b, 65535); }, LoadResult::TooManyBuckets, -1},
    {"M 226", [](std::vector<uint8_t>& b) { SetM(b, 226); }, LoadResult::TooManyEndings, -1},
    {"M 65535", [](std::vector<uint8_t>& b) { SetM(b, 65535); }, LoadResult::TooManyEndings, -1},
    {"N beyond the file", [](std::vector<uint8_t>& b) { SetN(b, 5000); }, LoadResult::ShortTables,
     -1},
    {"M beyond the file",
     [](std::vector<uint8_t>& b) {
       // Pins the length at 5638 bytes. M = 225 then needs 5490 + 1800 + 12 = 7302, so the tables
       // run past the end.
       b.resize(5490 + 8 * 2 + 4 * 3 + 30 * 4);
       SetM(b, 225);
     },
     LoadResult::ShortTables, -1},
    {"equal bucket numbers", [](std::vector<uint8_t>& b) { SetBucket(b, 1, 3480); },
     LoadResult::BucketsOutOfOrder, 1},
    {"descending bucket numbers", [](std::vector<uint8_t>& b) { SetBucket(b, 2, 100); },
     LoadResult::BucketsOutOfOrder, 2},
    {"bucket numbers compared unsigned", [](std::vector<uint8_t>& b) { SetBucket(b, 0, 0x8000); },
     LoadResult::BucketsOutOfOrder, 1},
    {"first slots decrease", [](std::vector<uint8_t>& b) { SetFirst(b, 2, 1); },
     LoadResult::FirstSlotsDecrease, 2},
    {"first slot of entry 0 above S", [](std::vector<uint8_t>& b) { SetFirst(b, 0, 5); },
     LoadResult::FirstSlotAboveTotal, 0},
    {"last first slot above S", [](std::vector<uint8_t>& b) { SetFirst(b, 2, 5); },
     LoadResult::FirstSlotAboveTotal, 2},
    {"S larger than the entry area", [](std::vector<uint8_t>& b) { SetS(b, 5); },
     LoadResult::ShortEntryArea, -1},
    {"last slot cut by one byte", [](std::vector<uint8_t>& b) { b.pop_back(); },
     LoadResult::ShortEntryArea, -1},
    {"nothing but the leading bytes", [](std::vector<uint8_t>& b) { b.resize(70); },
     LoadResult::ShortHeader, -1},
    {"header cut by one byte", [](std::vector<uint8_t>& b) { b.resize(89); },
     LoadResult::ShortHeader, -1},
    {"empty file", [](std::vector<uint8_t>& b) { b.clear(); }, LoadResult::ShortHeader, -1},
};

TEST(LoadDictionary, RefusesEachBrokenRule) {
  for (const BrokenCase& c : kBroken) {
    std::vector<uint8_t> bytes = BuildDictFile(ThreeBuckets());
    c.damage(bytes);
    MemoryDataFile file(bytes);
    Dictionary dict;
    dict.header.bucketCount = 7;  // whatever was there before is dropped
    // A value no case expects, so the check also proves that LoadDictionary wrote to it, even when
    // it writes -1.
    int32_t bad = 99;
    EXPECT_EQ(LoadDictionary(file, dict, &bad), c.expected) << c.name;
    EXPECT_EQ(bad, c.badEntry) << c.name;
    // A refused file leaves an empty dictionary: no bucket can be read.
    EXPECT_EQ(dict.file, nullptr) << c.name;
    EXPECT_EQ(dict.header.bucketCount, 0) << c.name;
    char dest[4 * 30 + 1];
    // The fill shows whether ReadBucket touches the buffer: returning 0 is not enough, the first
    // byte must also stay as it was.
    std::memset(dest, 'x', sizeof(dest));
    EXPECT_EQ(ReadBucket(dict, 3480, dest, 4), 0) << c.name;
    EXPECT_EQ(dest[0], 'x') << c.name;
  }
}

TEST(LoadDictionary, LongerFileIsAccepted) {
  TestDictionary d = ThreeBuckets();
  // The length check only asks for enough bytes, so data after the last slot does no harm.
  d.trailing = "extra bytes";
  EXPECT_EQ(LoadTestDictionary(d)->result, LoadResult::Loaded);
}

TEST(LoadDictionary, EveryResultHasItsOwnMessage) {
  // Covers results 0 to 9 and compares each pair once. A new LoadResult needs a higher bound here.
  for (int a = 0; a <= 9; ++a) {
    const char* message = LoadResultMessage(static_cast<LoadResult>(a));
    ASSERT_NE(message, nullptr);
    EXPECT_GT(std::strlen(message), 10u);
    for (int b = 0; b < a; ++b) {
      EXPECT_STRNE(message, LoadResultMessage(static_cast<LoadResult>(b)));
    }
  }
}

// A file that cannot be sized, or whose reads fail, is refused as unreadable.
class FailingFile : public MemoryDataFile {
 public:
  // The size is what the file claims, independent of the bytes it holds. Reads succeed until
  // failAfterReads of them have been made.
  FailingFile(std::vector<uint8_t> bytes, int64_t size, int failAfterReads)
      : MemoryDataFile(std::move(bytes)), size_(size), failAfter_(failAfterReads) {}
  int64_t Size() override { return size_; }
  int32_t Read(void* dest, int32_t size) override {
    // Returns -1 without passing the call on, so the dictionary sees a failed read, not a short
    // one.
    if (reads() >= failAfter_) return -1;
    return MemoryDataFile::Read(dest, size);
  }

 private:
  int64_t size_;
  int failAfter_;
};

TEST(LoadDictionary, UnreadableFiles) {
  const std::vector<uint8_t> bytes = BuildDictFile(ThreeBuckets());
  const int64_t size = static_cast<int64_t>(bytes.size());
  struct {
    int64_t size;
    // Load makes three reads, for header, endings and index, so 0, 1 and 2 make each of them fail
    // in turn. With size -1 the load stops before any read, and 100 is simply never reached.
    int failAfter;
  } cases[] = {{-1, 100}, {size, 0}, {size, 1}, {size, 2}};
  for (const auto& c : cases) {
    FailingFile file(bytes, c.size, c.failAfter);
    Dictionary dict;
    EXPECT_EQ(LoadDictionary(file, dict), LoadResult::Unreadable) << c.size << " " << c.failAfter;
    EXPECT_EQ(dict.file, nullptr);
  }
  // A file that claims to be longer than it is: the reads come up short.
  FailingFile longer(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100), size, 100);
  Dictionary dict;
  // The claimed 5638 bytes pass the size checks and the header fits in the 100 real bytes, but
  // only 10 of the 5416 ending bytes are there.
  EXPECT_EQ(LoadDictionary(longer, dict), LoadResult::Unreadable);
}

// Every possible length of a sound file, cut short: refused with the rule of
// the region it ends in, or (cut inside nothing) loaded.
TEST(LoadDictionary, TruncatedAtEveryLength) {
  const std::vector<uint8_t> full = BuildDictFile(ThreeBuckets());
  const size_t tablesEnd = 5490 + 8 * 2 + 4 * 3;
  // Stops one short of the full length, so every length tried must be refused.
  for (size_t length = 0; length < full.size(); ++length) {
    auto t = LoadTestBytes(std::vector<uint8_t>(full.begin(), full.begin() + length));
    // The limits are the first lengths at which a region is complete: 90 bytes hold the whole
    // header, and 5518 hold the tables but no slot.
    LoadResult expected = length < 90          ? LoadResult::ShortHeader
                          : length < tablesEnd ? LoadResult::ShortTables
                                               : LoadResult::ShortEntryArea;
    ASSERT_EQ(t->result, expected) << length;
  }
}

// Random damage: whatever is loaded, every bucket number reads within its
// buffer (the sanitizer build checks the bounds).
TEST(LoadDictionary, RandomBytesNeverReadOutOfBounds) {
  // The fixed seed repeats the same damage on every run, so a failure can be reproduced.
  std::mt19937 rng(1234);
  const std::vector<uint8_t> sound = BuildDictFile(ThreeBuckets());
  int loaded = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bytes = sound;
    // Every fourth round replaces the whole file with noise of a random length, shorter or longer
    // than the sound one. The others change a few bytes, which leaves many files loadable.
    if (round % 4 == 0) {
      bytes.resize(rng() % (sound.size() + 200));
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
    } else {
      const int flips = 1 + static_cast<int>(rng() % 8);
      // Even steps hit one of the 20 header bytes; odd steps hit anything from 5490 on, which is
      // the extra endings, the index and the slots. A single change therefore always falls in the
      // header.
      for (int f = 0; f < flips; ++f) {
        // Mostly the header and index, where damage matters.
        const size_t at = f % 2 == 0 ? 70 + rng() % 20 : 5490 + rng() % (sound.size() - 5490);
        bytes[at] = static_cast<uint8_t>(rng());
      }
    }
    auto t = LoadTestBytes(bytes);
    if (t->result != LoadResult::Loaded) continue;
    ++loaded;
    // From 0 to 350 slots, so buffers too small for a bucket, or with no room at all, are tried
    // too.
    const int16_t room = static_cast<int16_t>(rng() % 351);
    // Sized exactly to the room given, so that a write even one byte past it leaves the
    // allocation.
    std::vector<char> dest(static_cast<size_t>(room) * 30 + 1);
    for (int i = 0; i < t->dict.header.bucketCount; ++i) {
      const int16_t n =
          ReadBucket(t->dict, t->dict.index.entries[i].bucketNumber, dest.data(), room);
      EXPECT_GE(n, 0);
      EXPECT_LE(n, room);
    }
  }
  // Guards against a test that passes because nearly every file was refused and ReadBucket hardly
  // ran.
  EXPECT_GT(loaded, 50);
}

}  // namespace
}  // namespace pelu
