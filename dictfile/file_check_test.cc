#include "dictfile/file_check.h"

#include <gtest/gtest.h>

#include <random>

#include "soundkey/key_distance.h"
#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// Six entries in four buckets that must raise no problem, not even a warning. The ending records
// are chosen for their form counts: kit's byte 1 picks ".1", which gives three forms. The
// definition of "ice cream" has 54 characters, more than the 50 of one line, so it needs its
// split, and the entry takes three slots.
TestDictionary Sound() {
  TestDictionary d;
  d.endings[0] = "s";
  d.endings[1] = ".1";
  d.endings[225] = ".6";
  d.endings[226] = "ed";
  d.entries = {
      {.headword = "cat", .definition = "a <feline", .markers = Bytes({0xE1, 0x00, 0xFF})},
      {.headword = "kit", .definition = "a set", .markers = Bytes({0xE1, 0x01, 0xFF})},
      {.headword = "cattle",
       .definition = "cows",
       .markers = Bytes({0xE7, 0x00, 0x01, 0xFD, 0xFF})},
      {.headword = "k", .definition = "a letter"},
      {.headword = "kt", .definition = "a tonne", .coded = true},
      {.headword = "ice cream",
       .definition = "a frozen dessert made from cream, sugar and flavouring",
       .markers = Bytes({0xF9, 0xE1, 0x00, 0xFF}),
       .split = 24},
  };
  return d;
}

// The report holds its own strings and figures, so it stays valid after the loaded file and
// dictionary in t are destroyed on return.
CheckReport Check(const std::vector<uint8_t>& bytes) {
  auto t = LoadTestBytes(bytes);
  return CheckDataFile(t->file, t->dict);
}

TEST(CheckDataFile, SoundFileAndItsFigures) {
  const CheckReport r = Check(BuildDictFile(Sound()));
  // Sound() lets warnings pass, so this loop is what makes the test fail on a warning, and it
  // names the rule.
  for (const CheckProblem& p : r.problems)
    ADD_FAILURE() << CheckRuleName(p.rule) << " " << p.detail;
  EXPECT_TRUE(r.Sound());
  // Buckets: k (3200), kt (3480: cat, kit, kt), ktl (3489: cattle), ice cream.
  EXPECT_EQ(r.buckets, 4);
  // Slots by bucket, in file order: k, kt, ktl, ice cream. Six entries take eight slots because
  // the last one fills three.
  EXPECT_EQ(r.slots, 1 + 3 + 1 + 3);
  EXPECT_EQ(r.entries, 6);
  // Three stored groups of 225 records; this file has no extra ones.
  EXPECT_EQ(r.endingRecords, 675);
  EXPECT_EQ(r.largestBucket, 3);
  EXPECT_EQ(r.largestBucketNumber, 3480);
  // ktl reads its own bucket, kt and k.
  EXPECT_EQ(r.largestRead, 1 + 3 + 1);
  // The bucket named is that of the key looked up, ktl, although kt contributes more slots to the
  // read.
  EXPECT_EQ(r.largestReadBucket, 3489);
  // cat 2, kit 1 + 3, cattle 1 + 4 + 1, k 1, kt 1, ice cream 2.
  EXPECT_EQ(r.wordForms, 2 + 4 + 6 + 1 + 1 + 2);
  EXPECT_EQ(r.trailingBytes, 0);
}

TEST(CheckDataFile, RefusedFileReportsTheLoadingRule) {
  std::vector<uint8_t> bytes = BuildDictFile(Sound());
  // Index entries count from 0, so entry 2 is ktl (3489). With 3000 it falls below kt's 3480 and
  // breaks the ascending order.
  PutWord(bytes, BucketEntryOffset(0, 2), 3000);  // below entry 1's number
  const CheckReport r = Check(bytes);
  EXPECT_FALSE(r.Sound());
  EXPECT_EQ(r.load, LoadResult::BucketsOutOfOrder);
  EXPECT_EQ(r.loadBadEntry, 2);
  // A refused file gets the loading problem alone: its buckets and entries are not checked.
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0].rule, CheckRule::Load);
}

// The name only labels failures; rule is the one that must be reported once entry has been added
// to Sound().
struct RuleCase {
  const char* name;
  TestEntry entry;
  CheckRule rule;
};

// Each case adds one damaged entry (filed in its own key's bucket unless the
// case is about the bucket) to the sound file.
TEST(CheckDataFile, EachRuleBroken) {
  // Raw entries give the slot bytes directly, for damage to the slot structure. Their first part
  // often fills a slot exactly: "dog" with its zero byte and 26 letters make 30 bytes, so the next
  // character opens the second slot. Limits are crossed by one where possible: "a canine" has
  // characters 0 to 7, so a split of 8 is the first bad one. The form list case needs 21 + 8 * 70
  // = 581 bytes against 500.
  const RuleCase cases[] = {
      {"orphan continuation", {.bucket = 400, .raw = "5abc"}, CheckRule::OrphanContinuation},
      {"third slot without digit",
       {.headword = "dog", .definition = "a canine", .split = 24, .digit2 = 'x'},
       CheckRule::BadContinuation},
      {"header without zero",
       {.bucket = 5720, .raw = std::string("dog\0", 4) + std::string(26, 'a') + "1x" + "z"},
       CheckRule::BadContinuation},
      {"entry past its bucket",
       {.bucket = 5720, .raw = std::string("dog\0a canine", 12) + std::string(18, '\0') + "3"},
       CheckRule::EntryPastBucket},
      {"empty headword",
       {.bucket = 400, .raw = std::string("\0def", 4)},
       CheckRule::HeadwordMalformed},
      {"headword without zero",
       {.bucket = 400, .raw = std::string(30, 'a')},
       CheckRule::HeadwordMalformed},
      {"headword of 21 characters",
       {.headword = "abcdefghijklmnopqrstu", .definition = "x", .bucket = 400},
       CheckRule::HeadwordTooLong},
      {"headword 20 letters once its prefix is expanded",
       {.headword = "transabcdefghijklmnop", .definition = "x", .bucket = 400},
       CheckRule::HeadwordTooLong},
      {"filed under another bucket",
       {.headword = "dog", .definition = "x", .bucket = 3480},
       CheckRule::WrongBucket},
      {"definition without zero",
       {.bucket = 5720, .raw = std::string("dog\0", 4) + std::string(26, 'x')},
       CheckRule::DefinitionUnterminated},
      {"marker byte in the definition",
       {.headword = "dog", .definition = "a \xE5 dog"},
       CheckRule::DefinitionHasMarker},
      {"definition of 102 characters",
       {.headword = "dog", .definition = "a" + std::string(13, '\x07')},
       CheckRule::DefinitionTooLong},
      {"split beyond the text",
       {.headword = "dog", .definition = "a canine", .split = 8},
       CheckRule::SplitBeyondText},
      {"bad selector",
       {.headword = "dog", .definition = "x", .markers = Bytes({0xE1, 0x02, 0xFF})},
       CheckRule::BadSelector},
      {"FAh",
       {.headword = "dog", .definition = "x", .markers = Bytes({0xFA, 0x00, 0xFF})},
       CheckRule::MarkerListMalformed},
      {"bytes after capitals",
       {.headword = "dog", .definition = "x", .markers = Bytes({0xFD})},
       CheckRule::MarkerListMalformed},
      {"forms after capitals",
       {.headword = "dog", .definition = "x", .markers = Bytes({0xFD, 0xE1, 0x00, 0xFF})},
       CheckRule::MarkerListMalformed},
      {"split marker in one word",
       {.headword = "dog", .definition = "x", .markers = Bytes({0xF9, 0xE1, 0x00, 0xFF})},
       CheckRule::MarkerListMalformed},
      {"split marker before a data byte",
       {.headword = "hot dog", .definition = "x", .markers = Bytes({0xF9, 0x00, 0xFF})},
       CheckRule::MarkerListMalformed},
      {"doubled letter and a suffix list",
       {.headword = "dog", .definition = "x", .markers = Bytes({0xE6, 0x01, 0xFF})},
       CheckRule::MarkerListMalformed},
      {"bucket 0",
       {.headword = " a", .definition = "x", .coded = true},
       CheckRule::UnreachableBucket},
      // What the look-up and the window mishandle.
      {"upper-case headword",
       {.headword = "dOg", .definition = "x", .coded = true},
       CheckRule::HeadwordUpperCase},
      {"marker byte inside the headword",
       {.headword = "do\xE5g", .definition = "x", .coded = true},
       CheckRule::HeadwordHasMarker},
      // 21 bytes of headword, then 8 times ".1": 3 forms of 23, 23 and 24.
      {"forms beyond the 500 bytes of the list",
       {.headword = "abcdefghijklmnopqrst",
        .definition = "x",
        .markers = Bytes({0xE1, 1, 1, 1, 1, 1, 1, 1, 1, 0xFF})},
       CheckRule::FormListOverflow},
      {"one line of 51 characters",
       {.headword = "dog", .definition = std::string(51, 'a')},
       CheckRule::DefinitionTooWide},
      {"second line of 51 characters",
       {.headword = "dog",
        .definition = std::string(25, 'a') + " " + std::string(51, 'b'),
        .split = 25},
       CheckRule::DefinitionTooWide},
  };
  for (const RuleCase& c : cases) {
    TestDictionary d = Sound();
    // Only the bad selector case has an entry using record 2. In the others it lies unused and
    // must raise nothing.
    d.endings[2] = ".7";
    d.entries.push_back(c.entry);
    const CheckReport r = Check(BuildDictFile(d));
    // A refused file would list only the Load problem, so the entry rules could not be judged. The
    // assertion ends the whole test, leaving the later cases unrun.
    ASSERT_EQ(r.load, LoadResult::Loaded) << c.name;
    bool found = false;
    for (const CheckProblem& p : r.problems) {
      if (p.rule == c.rule) {
        found = true;
      } else if (p.rule != CheckRule::WrongBucket && p.rule != CheckRule::EntryPastBucket &&
                 !(c.rule == CheckRule::DefinitionTooLong &&
                   p.rule == CheckRule::DefinitionTooWide)) {
        // Damage to a slot may break the filing too, and a definition longer
        // than two lines is wider than one; nothing else.
        ADD_FAILURE() << c.name << ": also " << CheckRuleName(p.rule) << " " << p.detail;
      }
    }
    EXPECT_TRUE(found) << c.name;
    // A case for a warning must leave the file sound. The bucket 0 case therefore can't bring a
    // WrongBucket along, although the loop above would let it through.
    EXPECT_EQ(r.Sound(), IsWarning(c.rule)) << c.name;
    // The list and the counts must agree. Rules are numbered from 1 and the array from 0.
    EXPECT_EQ(r.problemCounts[static_cast<int>(c.rule) - 1] > 0, found) << c.name;
  }
}

// A headword's bytes are what can be typed, as an ending's are: nothing else
// is ever found exact.  A definition's are printable ASCII and text codes, as
// the builder writes them; others (which the panel shows as code page 437
// symbols, and which a terminal may take for controls) are a warning.
TEST(CheckDataFile, BytesTheBuilderNeverWrites) {
  const std::string headwords[] = {
      "do9g", "do\x11g", "do\x7Fg", "do\x1B[g", "do\tg", "do\ng", "caf\xC3\xA9", "do.g", "do!g",
  };
  for (const std::string& h : headwords) {
    TestDictionary d = Sound();
    d.entries.push_back({.headword = h, .definition = "x", .coded = true});
    const CheckReport r = Check(BuildDictFile(d));
    ASSERT_EQ(r.problems.size(), 1u) << h;
    EXPECT_EQ(r.problems[0].rule, CheckRule::HeadwordNotTypable) << h;
    EXPECT_FALSE(r.Sound()) << h;
  }
  const std::string definitions[] = {
      "a \x1B[2J dog", "a \x9B dog", "a \xC2\x9B dog", "a \x7F dog", "a\tdog",       "a\ndog",
      "a\rdog",        "a\b\b\bdog", "caf\xC3\xA9",    "a ~ dog",    "\x80\x90\xE0",
  };
  for (const std::string& def : definitions) {
    TestDictionary d = Sound();
    d.entries.push_back({.headword = "dog", .definition = def});
    const CheckReport r = Check(BuildDictFile(d));
    ASSERT_EQ(r.problems.size(), 1u) << def;
    EXPECT_EQ(r.problems[0].rule, CheckRule::DefinitionStrayByte) << def;
    EXPECT_TRUE(r.Sound()) << def;
  }
  // Every text code and every printable character but "~" is the builder's.
  std::string all;
  for (int c = 0x20; c < 0x7E; ++c) all += static_cast<char>(c);
  TestDictionary d = Sound();
  d.entries.push_back({.headword = "dog", .definition = all.substr(0, 50)});
  d.entries.push_back({.headword = "hog", .definition = all.substr(50)});
  d.entries.push_back({.headword = "log",
                       .definition = Bytes({1, 2, 4, 5, 6, 7, 11, 12, 14, 15, 16, 17, 19}) + "x"});
  const CheckReport r = Check(BuildDictFile(d));
  for (const CheckProblem& p : r.problems)
    if (p.rule != CheckRule::DefinitionTooWide)
      ADD_FAILURE() << CheckRuleName(p.rule) << " " << p.detail;
}

// Entries right at the limits of what is shown whole are sound.
TEST(CheckDataFile, AtTheLimitsOfTheWindow) {
  TestDictionary d = Sound();
  // Seven characters and the zero byte fill the record's 8 bytes exactly.
  d.endings[2] = "'s-on e";  // a word's characters beyond letters
  // Coded 41h, which is no capital.
  d.entries.push_back(
      {.headword = "frog", .definition = "x", .markers = Bytes({0xE1, 0x02, 0xFF})});
  // One line of exactly 50 columns, the widest allowed without a split.
  d.entries.push_back({.headword = "dog", .definition = std::string(50, 'a')});
  // The split falls on the space at 29, so the second line is the 50 letters after it, again the
  // full width.
  d.entries.push_back({.headword = "hog",
                       .definition = std::string(29, 'a') + " " + std::string(50, 'b'),
                       .split = 29});
  // Exactly the 500 bytes: the headword 21, six times ".1" (23 + 23 + 24
  // each), then "s" after dropping none, three and four letters (22, 19, 18).
  d.entries.push_back({.headword = "abcdefghijklmnopqrst",
                       .definition = "x",
                       .markers = Bytes({0xE1, 1, 1, 1, 1, 1, 1, 0, 0xE4, 0, 0xE5, 0, 0xFF})});
  // The last entry's list adds up to 21 + 6 * 70 + 22 + 19 + 18 = 500 bytes; one more would be
  // reported.
  const CheckReport r = Check(BuildDictFile(d));
  for (const CheckProblem& p : r.problems)
    ADD_FAILURE() << CheckRuleName(p.rule) << " " << p.detail;
}

// A record forms are built from must end within its 8 bytes and hold a
// word's characters; one no entry uses is only a warning.
TEST(CheckDataFile, MalformedEndingRecords) {
  // used decides whether an entry builds a form from the damaged record, and so whether the file
  // is unsound or merely warned about.
  struct Case {
    const char* name;
    std::string record;  // 8 bytes as stored
    bool used;
    CheckRule rule;
  };
  const Case cases[] = {
      {"no zero byte", "abcdefgh", true, CheckRule::EndingMalformed},
      {"a capital", std::string("Ed\0\0\0\0\0\0", 8), true, CheckRule::EndingMalformed},
      {"a control character", std::string("e\x1b[2J\0\0\0", 8), true, CheckRule::EndingMalformed},
      {"unused, no zero byte", "abcdefgh", false, CheckRule::UnusedEndingMalformed},
  };
  for (const Case& c : cases) {
    TestDictionary d = Sound();
    if (c.used)
      d.entries.push_back(
          {.headword = "dog", .definition = "x", .markers = Bytes({0xE1, 3, 0xFF})});
    std::vector<uint8_t> bytes = BuildDictFile(d);
    // Record 3 is overwritten after building, at offset 90 + 24 = 114, so the builder never
    // handles the malformed text. No entry of Sound() uses this record.
    std::copy(c.record.begin(), c.record.end(), bytes.begin() + kEndingTableOffset + 8 * 3);
    const CheckReport r = Check(bytes);
    ASSERT_FALSE(r.problems.empty()) << c.name;
    // The table comes first in the file, and so in the list.
    EXPECT_EQ(r.problems[0].rule, c.rule) << c.name;
    EXPECT_EQ(r.problems[0].detail.substr(0, 9), "record 3:") << c.name;
    // The entry that uses the record must not add a second problem of its own.
    EXPECT_EQ(r.problems.size(), 1u) << c.name;
    EXPECT_EQ(r.Sound(), !c.used) << c.name;
  }
}

TEST(CheckDataFile, Warnings) {
  TestDictionary d = Sound();
  d.trailing = "xyz";
  CheckReport r = Check(BuildDictFile(d));
  EXPECT_TRUE(r.Sound());
  EXPECT_EQ(r.trailingBytes, 3);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0].rule, CheckRule::TrailingBytes);

  std::vector<uint8_t> bytes = BuildDictFile(Sound());
  // The second word of an index entry is the bucket's first slot. Bucket k held slot 0 alone and
  // kt begins at slot 1, so k becomes empty and slot 0 comes before every bucket.
  PutWord(bytes, BucketEntryOffset(0, 0) + 2, 1);  // slot 0 in no bucket
  r = Check(bytes);
  EXPECT_TRUE(r.Sound());
  EXPECT_EQ(r.problemCounts[static_cast<int>(CheckRule::UnfiledSlots) - 1], 1);

  d = Sound();
  for (int i = 0; i < 350; ++i) d.entries.push_back({.headword = "kk", .definition = "x"});
  r = Check(BuildDictFile(d));
  EXPECT_TRUE(r.Sound());
  // "kk" has the key "k": cattle's bucket now reads 1 + 3 + 351 slots.
  EXPECT_EQ(r.largestRead, 1 + 3 + 351);
  // Many keys beginning with k read 350 slots or more, yet the file gets one warning, not one for
  // each key.
  EXPECT_EQ(r.problemCounts[static_cast<int>(CheckRule::LookUpOverflow) - 1], 1);
}

// Slot numbers and counts here go past the range of a signed 16-bit number, so a narrower type in
// the check would show up as a wrong figure.
TEST(CheckDataFile, BucketOfMoreThan32767Slots) {
  TestDictionary d;
  for (int i = 0; i < 40000; ++i) d.entries.push_back({.headword = "kk", .definition = "x"});
  const CheckReport r = Check(BuildDictFile(d));
  EXPECT_EQ(r.entries, 40000);
  EXPECT_EQ(r.largestBucket, 40000);
  EXPECT_EQ(r.largestRead, 40000);
  EXPECT_EQ(r.wordForms, 40000);
}

// The largest read counts what a look-up of an irregular form reads: "went"
// reads its own bucket and that of "go", not the beginnings of its key.
TEST(CheckDataFile, LargestReadCountsTheIrregularForms) {
  const uint16_t g = BucketNumber("g");
  const uint16_t wnt = BucketNumber("wnt");
  TestDictionary d;
  d.entries = {
      {.headword = "go", .definition = "x", .bucket = g},
      {.headword = "gee", .definition = "x", .bucket = g},
      {.headword = "guy", .definition = "x", .bucket = g},
      {.headword = "went", .definition = "x", .bucket = wnt},
  };
  const CheckReport r = Check(BuildDictFile(d));
  // Read by the beginnings of its key, wnt would come to 1 slot, and keys starting with g reach 3.
  // Only the irregular read gives 4.
  EXPECT_EQ(r.largestRead, 1 + 3);
  EXPECT_EQ(r.largestReadBucket, wnt);
}

TEST(CheckDataFile, RandomDamageNeverReadsOutOfBounds) {
  // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
  std::mt19937 rng(7);
  const std::vector<uint8_t> sound = BuildDictFile(Sound());
  // Offset of slot 0 with no extra endings and four buckets. Damage from here on leaves the index
  // alone, so those rounds get past loading to the entry checks.
  const size_t area = SlotOffset(0, 4, 0);
  int checked = 0;
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes = sound;
    const int flips = 1 + static_cast<int>(rng() % 12);
    for (int f = 0; f < flips; ++f) {
      bytes[area + rng() % (bytes.size() - area)] = static_cast<uint8_t>(rng());
    }
    // One round in ten also changes a bucket number, which may get the file refused.
    if (round % 10 == 0)
      PutWord(bytes, BucketEntryOffset(0, rng() % 4), static_cast<uint16_t>(rng()));
    const CheckReport r = Check(bytes);
    if (r.load == LoadResult::Loaded) ++checked;
    // Each entry counts its headword as a form. A refused file has 0 for both.
    EXPECT_GE(r.wordForms, r.entries);
  }
  // Guards against a run in which most files are refused and the entry checks hardly see any
  // damage.
  EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace pelu
