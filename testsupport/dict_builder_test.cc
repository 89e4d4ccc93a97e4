/*
 * Checks the test dictionary builder against literal bytes, sizes and offsets, and against the
 * real loader and bucket reader. The tests go from whole files to single entries, where EntryBytes
 * shows how many slots and which digits a description gets, and then to descriptions that must be
 * refused and files damaged on purpose.
 */
#include "testsupport/dict_builder.h"

#include <gtest/gtest.h>

#include "dictfile/bucket_read.h"
#include "dictfile/entry.h"

namespace pelu {
namespace {

TEST(BuildDictFile, FilesEntriesUnderTheirHeadwordsKeys) {
  TestDictionary d;
  // Given out of bucket order, so the ascending index below shows that the builder sorts.
  d.entries = {
      {.headword = "dog", .definition = "a canine"},
      {.headword = "cat", .definition = "a feline"},
      {.headword = "kit", .definition = "a set"},
      {.headword = "a", .definition = "first letter"},
  };
  auto t = LoadTestDictionary(d);
  ASSERT_EQ(t->result, LoadResult::Loaded);
  // Keys "kt" (3480) for cat and kit, "dg" (5600 + 20 * 6) for dog, "a" (400).
  EXPECT_EQ(t->dict.header.bucketCount, 3);
  EXPECT_EQ(t->dict.index.entries[0].bucketNumber, 400);
  EXPECT_EQ(t->dict.index.entries[1].bucketNumber, 3480);
  EXPECT_EQ(t->dict.index.entries[2].bucketNumber, 5720);
  char dest[30 * 350 + 1];
  ASSERT_EQ(ReadBucket(t->dict, 3480, dest, 350), 2);
  EXPECT_STREQ(dest, "cat");  // the order given
  // Each entry takes one 30-byte slot, so the second starts at byte 30.
  EXPECT_STREQ(dest + 30, "kit");
}

TEST(BuildDictFile, StoresHeadwordsCoded) {
  // The literal is in two pieces because "e" is a hex digit and would otherwise be read as part of
  // the escape.
  EXPECT_EQ(CodedHeadword("antelope"),
            "\x3F"
            "elope");
  EXPECT_EQ(EntryBytes({.headword = "inside", .definition = "x"}).substr(0, 6),
            std::string("\x23side\0", 6));
  EXPECT_EQ(EntryBytes({.headword = "\x23side", .definition = "x", .coded = true}),
            EntryBytes({.headword = "inside", .definition = "x"}));
}

// One description with the size and continuation digits it must produce. The digits are looked for
// at bytes 30 and 60, the starts of the second and third slots.
struct LayoutCase {
  const char* name;
  TestEntry entry;
  size_t size;
  char digit1;  // 0: one slot
  char digit2;  // 0: fewer than three slots
};

// "ab" and its zero byte take 3 bytes, so 26 definition characters and their zero byte fill the 30
// exactly, and one more character needs a second slot. Each further slot holds 28 bytes besides
// its digit and zero byte, so two slots hold 58; 56 characters make 60 bytes and need three.
TEST(EntryBytes, FewestSlotsAndContinuationDigits) {
  const LayoutCase cases[] = {
      {"fits one slot", {.headword = "ab", .definition = std::string(26, 'x')}, 30, 0, 0},
      {"zero byte in the second slot",
       {.headword = "ab", .definition = std::string(27, 'x')},
       60,
       '1',
       0},
      {"markers must end before the content end",
       {.headword = "ab", .definition = std::string(22, 'x'), .markers = Bytes({0xE1, 0, 0xFF})},
       60,
       '1',
       0},
      {"markers up to the content end",
       {.headword = "ab", .definition = std::string(21, 'x'), .markers = Bytes({0xE1, 0, 0xFF})},
       30,
       0,
       0},
      {"three slots", {.headword = "ab", .definition = std::string(56, 'x')}, 90, '9', '0'},
      {"split", {.headword = "ab", .definition = "short", .split = 42}, 90, '4', '2'},
      {"split below 10", {.headword = "ab", .definition = "short", .split = 3}, 90, '0', '3'},
      {"slots asked for", {.headword = "ab", .definition = "short", .slots = 2}, 60, '1', 0},
      {"digits given",
       {.headword = "ab", .definition = "short", .slots = 3, .digit1 = '7', .digit2 = 'q'},
       90,
       '7',
       'q'},
  };
  for (const LayoutCase& c : cases) {
    const std::string bytes = EntryBytes(c.entry);
    ASSERT_EQ(bytes.size(), c.size) << c.name;
    // A digit of 0 means there is no such slot to look at; the size check above has already
    // settled that.
    if (c.digit1 != 0) {
      EXPECT_EQ(bytes[30], c.digit1) << c.name;
      EXPECT_EQ(bytes[31], 0) << c.name;
    }
    if (c.digit2 != 0) {
      EXPECT_EQ(bytes[60], c.digit2) << c.name;
      EXPECT_EQ(bytes[61], 0) << c.name;
    }
  }
}

// The 27 x's fill the first slot to byte 29. The second slot's header takes bytes 30 and 31, "yz"
// follows at 32 and 33 and the zero byte at 34, so the first marker is at 35.
TEST(EntryBytes, StreamSkipsTheContinuationHeaders) {
  const std::string bytes = EntryBytes({.headword = "ab",
                                        .definition = std::string(27, 'x') + "yz",
                                        .markers = Bytes({0xE1, 0x05, 0xFF})});
  EXPECT_EQ(bytes.substr(0, 3), std::string("ab\0", 3));
  EXPECT_EQ(bytes.substr(3, 27), std::string(27, 'x'));
  EXPECT_EQ(bytes.substr(30, 7), std::string("1\0yz\0\xE1\x05", 7));
  EXPECT_EQ(FirstMarker(bytes.c_str(), 2), 35);
}

// The entries fail, in order, for a headword too long for its slot, a definition too long for
// three slots, two splits outside 0 to 9 and 20 to 89, 44 bytes asked to fit one slot, a digit for
// a slot that does not exist, and raw bytes without a bucket.
TEST(BuildDictFile, ImpossibleDescriptionsAreReported) {
  const TestEntry bad[] = {
      {.headword = std::string(30, 'a'), .definition = "x"},
      {.headword = "ab", .definition = std::string(90, 'x')},
      {.headword = "ab", .definition = "x", .split = 15},
      {.headword = "ab", .definition = "x", .split = 95},
      {.headword = "ab", .definition = std::string(40, 'x'), .slots = 1},
      {.headword = "ab", .definition = "x", .slots = 1, .digit1 = '1'},
      {.raw = "raw"},
  };
  for (const TestEntry& e : bad) {
    TestDictionary d;
    d.entries.push_back(e);
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(BuildDictFile(d, out, error)) << e.headword;
    EXPECT_FALSE(error.empty());
  }
  TestDictionary d;
  // Records are numbered 225 * group + ending, so the four groups end at 899.
  d.endings[900] = "s";
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_FALSE(BuildDictFile(d, out, error));
}

TEST(BuildDictFile, EndingsRawEntriesAndDamage) {
  TestDictionary d;
  d.endings[3] = "ed";
  d.endings[680] = "est";
  d.entries.push_back({.bucket = 77, .raw = std::string("5continued")});
  d.emptyBuckets = {76};
  // Changes only the header word. The file is still laid out for its two real buckets, which is
  // why the offsets below use 2.
  d.bucketCount = 20;
  d.trailing = "zz";
  const std::vector<uint8_t> bytes = BuildDictFile(d);
  const int m = 6;  // up to record 680
  EXPECT_EQ(bytes[HeaderWordOffset(5)], m);
  EXPECT_EQ(bytes[HeaderWordOffset(0)], 20);
  EXPECT_EQ(bytes[HeaderWordOffset(1)], 1);
  EXPECT_EQ(bytes.size(), SlotOffset(m, 2, 1) + 2);
  EXPECT_EQ(std::string(bytes.begin() + 90 + 8 * 680, bytes.begin() + 90 + 8 * 680 + 4),
            std::string("est\0", 4));
  EXPECT_EQ(bytes[BucketEntryOffset(m, 0)], 76);
  EXPECT_EQ(bytes[BucketEntryOffset(m, 1)], 77);
  // Bucket 76 has no slots, so bucket 77 also starts at slot 0.
  EXPECT_EQ(bytes[BucketEntryOffset(m, 1) + 2], 0);
  EXPECT_EQ(bytes[SlotOffset(m, 2, 0)], '5');
  EXPECT_EQ(LoadTestBytes(bytes)->result, LoadResult::ShortTables);  // N 20 does not fit
}

}  // namespace
}  // namespace pelu
