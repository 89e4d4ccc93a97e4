#include "lookup/look_up.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "soundkey/prefix_code.h"
#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

using Words = std::vector<std::string>;

TestEntry Plain(const std::string& headword, const std::string& markers = "",
                const std::string& definition = "a word") {
  return {.headword = headword, .definition = definition, .markers = markers};
}

// A dictionary loaded from a test description, and a fresh look-up state.
struct LookUpTest : ::testing::Test {
  std::unique_ptr<LoadedTestDictionary> t;
  std::unique_ptr<LookUpState> s = std::make_unique<LookUpState>();
  LookUpScratch scratch;  // kept from one look-up to the next

  void Load(const TestDictionary& d) {
    t = LoadTestDictionary(d);
    ASSERT_EQ(t->result, LoadResult::Loaded);
  }

  void Look(const char* word) {
    std::strncpy(s->TypedWord, word, kTypedWordSize - 1);
    LookUp(t->dict, *s, scratch);
  }

  // The headwords of the entries in the candidate buffer, in buffer order,
  // prefix codes expanded.
  Words Buffer() const {
    Words words;
    for (int i = 0; i < CandidateSlots(*s); ++i) {
      const char* slot = s->CandidateBuffer + i * kSlotSize;
      if (*slot >= '0' && *slot <= '9') continue;
      char word[32] = {};
      std::strncpy(word, slot, 20);
      ExpandPrefix(word);
      words.emplace_back(word);
    }
    return words;
  }

  Words FormList() const {
    Words forms;
    const char* p = s->FormList;
    for (int i = 0; i < s->FormCount; ++i) {
      forms.emplace_back(p);
      p += forms.back().size() + 1;
    }
    return forms;
  }
};

TEST_F(LookUpTest, ExactHeadwordInTheFirstPass) {
  TestDictionary d;
  d.entries = {Plain("cost"), Plain("cast", "", "a <thing"), Plain("kiss"), Plain("key"),
               Plain("dog")};
  Load(d);
  Look("cast");
  EXPECT_EQ(s->MatchGrade, kGradeExact);
  EXPECT_EQ(s->CurrentEntry, 1);
  EXPECT_EQ(s->CurrentForm, 0);
  EXPECT_STREQ(s->CurrentWord, "cast");
  EXPECT_STREQ(s->Definition.text, "a small thing");
  EXPECT_EQ(FormList(), (Words{"cast"}));
  // Its own bucket (key "kst"), then those of "ks" and "k".
  EXPECT_EQ(Buffer(), (Words{"cost", "cast", "kiss", "key"}));
  EXPECT_EQ(s->FirstPassCount, 4);
  EXPECT_FALSE(s->SecondPass);
  EXPECT_EQ(s->SecondPassCount, 0);
  EXPECT_STREQ(scratch.FirstPassPrefix, "ks");

  Look("CaSt");  // lower-cased first
  EXPECT_EQ(s->MatchGrade, kGradeExact);
  EXPECT_EQ(s->CurrentEntry, 1);
}

struct FormCase {
  const char* what;
  TestEntry entry;
  std::map<int, std::string> endings;
  const char* typed;
  int16_t form;
  const char* currentWord;
};

TEST_F(LookUpTest, InflectedFormsAreExact) {
  const FormCase cases[] = {
      {"ending record",
       Plain("walk", Bytes({0xE1, 0, 1, 0xFF})),
       {{0, "s"}, {1, "ed"}},
       "walked",
       2,
       "walked"},
      {".1", Plain("box", Bytes({0xE1, 0, 0xFF})), {{0, ".1"}}, "boxing", 3, "boxing"},
      {".2", Plain("box", Bytes({0xE1, 0, 0xFF})), {{0, ".2"}}, "boxer", 4, "boxer"},
      {".3", Plain("act", Bytes({0xE1, 0, 0xFF})), {{0, ".3"}}, "actor", 4, "actor"},
      {".4", Plain("walk", Bytes({0xE1, 0, 0xFF})), {{0, ".4"}}, "walks", 1, "walks"},
      {".5", Plain("walk", Bytes({0xE1, 0, 0xFF})), {{0, ".5"}}, "walker", 4, "walker"},
      {".6", Plain("sail", Bytes({0xE1, 0, 0xFF})), {{0, ".6"}}, "sailor", 4, "sailor"},
      {"split headword",
       Plain("mother-in-law", Bytes({0xF9, 0xE1, 0, 0xFF})),
       {{0, "s"}},
       "mothers-in-law",
       1,
       "mothers-in-law"},
      {"coded headword", Plain("chain", Bytes({0xE1, 0, 0xFF})), {{0, "s"}}, "chains", 1, "chains"},
      {"capitalised",
       Plain("paris", Bytes({0xE1, 0, 0xFE, 0xFF})),
       {{0, "'s"}},
       "paris's",
       1,
       "Paris's"},
      {"group 3",
       Plain("dark", Bytes({0xF3, 0, 0xFF})),
       {{675, "ness"}},
       "darkness",
       1,
       "darkness"},
  };
  for (const FormCase& c : cases) {
    TestDictionary d;
    d.entries = {Plain("zzz"), c.entry};
    d.endings = c.endings;
    Load(d);
    Look(c.typed);
    EXPECT_EQ(s->MatchGrade, kGradeExact) << c.what;
    EXPECT_EQ(s->CurrentForm, c.form) << c.what;
    EXPECT_STREQ(s->CurrentWord, c.currentWord) << c.what;
    EXPECT_FALSE(s->SecondPass) << c.what;
  }
}

TEST_F(LookUpTest, NearMatchGradedByScore) {
  // "coasts" (key "ksts") against "costly" scores 75, against "castoff" 76.
  struct {
    const char* headword;
    int16_t score;
    int16_t grade;
  } const cases[] = {{"costly", 75, kGradeWeak}, {"castoff", 76, kGradeClose}};
  for (const auto& c : cases) {
    TestDictionary d;
    d.entries = {Plain(c.headword)};
    Load(d);
    Look("coasts");
    EXPECT_EQ(scratch.BestScore, c.score) << c.headword;
    EXPECT_EQ(s->MatchGrade, c.grade) << c.headword;
    EXPECT_STREQ(s->CurrentWord, c.headword);
    EXPECT_FALSE(s->SecondPass) << "coasts cannot be respelt";
  }
}

TEST_F(LookUpTest, EarliestOfEqualScoresAndSmallestDistanceWin) {
  // Against "det" (key "dt"): "deta" scores 70 at key distance 0; "dent"
  // (key "dnt", distance 2) would score 78 but is not scored once a distance
  // of 0 was seen; the first "dat" scores 92 and the second does not replace
  // it.
  const int32_t bucket = HeadwordBucket("det");
  const TestEntry deta = Plain("deta");
  TestEntry dent = Plain("dent");
  dent.bucket = bucket;
  const TestEntry dat = Plain("dat");
  struct {
    std::vector<TestEntry> entries;
    int16_t entry;
    int16_t score;
  } const cases[] = {{{deta, dent}, 0, 70}, {{deta, dent, dat, dat}, 2, 92}};
  for (const auto& c : cases) {
    TestDictionary d;
    d.entries = c.entries;
    Load(d);
    *s = LookUpState{};
    std::strcpy(s->TypedWord, "det");
    std::strcpy(s->TypedKey, "dt");
    std::strcpy(s->TypedReduced, "det");
    s->CurrentBucket = bucket;
    EXPECT_EQ(SearchPass(t->dict, *s, scratch, 0), static_cast<int16_t>(c.entries.size()));
    EXPECT_EQ(s->CurrentEntry, c.entry);
    EXPECT_EQ(scratch.BestScore, c.score);
    EXPECT_EQ(scratch.BestDistance, 0);
  }
}

TEST_F(LookUpTest, KomAndKonAreClose) {
  TestDictionary d;
  d.entries = {Plain("combat"), Plain("concert")};
  Load(d);
  for (const char* typed : {"kombat", "koncert"}) {
    Look(typed);
    EXPECT_EQ(s->MatchGrade, kGradeClose) << typed;
    EXPECT_TRUE(s->KomKonStart) << typed;
  }
  Look("combat");
  EXPECT_EQ(s->MatchGrade, kGradeExact);
  EXPECT_FALSE(s->KomKonStart);
}

TEST_F(LookUpTest, SecondPassReadsItsOwnBuckets) {
  // "det" (key "dt") finds "dot" near; respelt "debt" (key "dbt") reads its
  // bucket and that of "db" after the first pass's slots, but not that of "d"
  // again.
  TestDictionary d;
  d.entries = {Plain("dot"), Plain("do"), Plain("debt"), Plain("dab")};
  Load(d);
  Look("det");
  EXPECT_EQ(s->MatchGrade, kGradeClose);
  EXPECT_TRUE(s->SecondPass);
  EXPECT_EQ(s->FirstPassBucket, HeadwordBucket("det"));
  EXPECT_EQ(s->FirstPassCount, 2);
  EXPECT_EQ(s->SecondPassCount, 2);
  EXPECT_EQ(Buffer(), (Words{"dot", "do", "debt", "dab"}));
  EXPECT_EQ(s->CurrentEntry, 2);
  EXPECT_STREQ(s->CurrentWord, "debt");
  EXPECT_STREQ(s->TypedWord, "debt");
}

TEST_F(LookUpTest, SecondPassInTheSameBucketRanksTheFirstPassAgain) {
  // "autum" (key "atm") scores "atom" 64 and, at key distance 2, does not
  // score "autumn"; respelt "autumn" (key "atmn") has the same bucket, so
  // nothing is read and the first pass's slots are ranked again.
  TestDictionary d;
  d.entries = {Plain("atom"), Plain("autumn")};
  Load(d);
  Look("autum");
  EXPECT_TRUE(s->SecondPass);
  EXPECT_EQ(s->FirstPassCount, 2);
  EXPECT_EQ(s->SecondPassCount, 0);
  EXPECT_EQ(s->MatchGrade, kGradeClose);
  EXPECT_EQ(s->CurrentEntry, 1);
  EXPECT_STREQ(s->CurrentWord, "autumn");
}

TEST_F(LookUpTest, SecondPassAfterAnEmptyFirstPass) {
  // The first pass reads an entry too long to score and finds nothing; the
  // second starts again at slot 0 with a fresh best score and distance.
  TestDictionary d;
  d.entries = {Plain("dotterelsxx"), Plain("debt"), Plain("dab")};
  Load(d);
  Look("det");
  EXPECT_EQ(s->FirstPassCount, 0);
  EXPECT_EQ(s->SecondPassCount, 2);
  EXPECT_EQ(s->MatchGrade, kGradeClose);
  EXPECT_EQ(s->CurrentEntry, 0);
  EXPECT_EQ(Buffer(), (Words{"debt", "dab"}));
}

struct IrregularCase {
  const char* typed;
  TestEntry base;
  // As displayed: letters are dropped from the expanded headword there, so a
  // form that drops a prefix code when coded keeps part of it when shown.
  const char* currentWord;
};

TEST_F(LookUpTest, IrregularFormsReadTheBaseFormsBucket) {
  // Each base form carries the irregular form as an ending after dropping
  // its letters (coded, "come", "sing" and "sink" are two bytes).
  const std::string dropTwo = Bytes({0xE3, 0, 0xFF});
  const IrregularCase cases[] = {
      {"went", Plain("go", dropTwo), "went"},
      {"ate", Plain("eat", Bytes({0xE4, 0, 0xFF})), "ate"},
      {"came", Plain("come", dropTwo), "cocame"},
      {"sang", Plain("sing", dropTwo), "sisang"},
      {"sung", Plain("sing", dropTwo), "sisung"},
      {"sank", Plain("sink", dropTwo), "sisank"},
      {"sunk", Plain("sink", dropTwo), "sisunk"},
      {"sunken", Plain("sink", dropTwo), "sisunken"},
  };
  for (const IrregularCase& c : cases) {
    TestDictionary d;
    // "wo" lies in the bucket of "w", which "went" would read but for the
    // irregular form; likewise "sa", "ka", "ea".
    d.entries = {c.base, Plain("wo"), Plain("sa"), Plain("ka"), Plain("ea")};
    d.endings = {{0, c.typed}};
    Load(d);
    Look(c.typed);
    EXPECT_EQ(s->MatchGrade, kGradeExact) << c.typed;
    EXPECT_EQ(s->CurrentForm, 1) << c.typed;
    EXPECT_STREQ(s->CurrentWord, c.currentWord);
    EXPECT_EQ(Buffer(), (Words{c.base.headword})) << c.typed;
  }

  // "sank" must be the whole word; "sanks" reads the usual buckets.
  TestDictionary d;
  d.entries = {Plain("sink", Bytes({0xE3, 0, 0xFF})), Plain("sa")};
  d.endings = {{0, "sanks"}};
  Load(d);
  Look("sanks");
  EXPECT_EQ(Buffer(), (Words{"sa"}));
}

TEST_F(LookUpTest, KeyLvsReadsTheBucketsOfLvAndLf) {
  TestDictionary d;
  d.entries = {Plain("life", Bytes({0xE3, 0, 0xFF})), Plain("live", Bytes({0xE1, 1, 0xFF})),
               Plain("lo")};
  d.endings = {{0, "ves"}, {1, "s"}};
  Load(d);
  Look("lives");
  EXPECT_EQ(Buffer(), (Words{"live", "life"}));
  EXPECT_EQ(s->MatchGrade, kGradeExact);
  EXPECT_EQ(s->CurrentEntry, 0);
  EXPECT_EQ(s->CurrentForm, 1);
}

TEST_F(LookUpTest, OneSymbolKeyReadsOnlyItsOwnBucket) {
  TestDictionary d;
  d.entries = {Plain("ah"), Plain("ab"), Plain("a")};
  Load(d);
  Look("a");
  EXPECT_EQ(Buffer(), (Words{"ah", "a"}));
  EXPECT_EQ(s->MatchGrade, kGradeExact);
  EXPECT_EQ(s->CurrentEntry, 1);
}

TEST_F(LookUpTest, SecondPassAfterAnIrregularFirstPassReadsItsShortKeys) {
  // "sang" reads only its own bucket and that of "sing"; respelt "sagng"
  // (key "sgng") then reads the buckets of "sg" and "s" itself, even when an
  // earlier look-up left the prefix "sg" behind.
  TestDictionary d;
  d.entries = {Plain("sing"), Plain("sag"), Plain("so")};
  Load(d);
  Look("sag");
  EXPECT_STREQ(scratch.FirstPassPrefix, "sg");
  Look("sang");
  EXPECT_TRUE(s->SecondPass);
  EXPECT_EQ(s->FirstPassCount, 1);
  EXPECT_EQ(Buffer(), (Words{"sing", "sag", "so"}));
}

TEST_F(LookUpTest, FullBufferIsOverflowExceptForAnExactMatch) {
  // 348 one-slot entries, then "cat" in three slots with a split, of which
  // only two fit the buffer, then more: "cat" is seen as a two-slot entry.
  TestDictionary d;
  const int32_t bucket = HeadwordBucket("kat");
  for (int i = 0; i < 348; ++i) d.entries.push_back({.headword = "zzzzzzzzzz", .bucket = bucket});
  d.entries.push_back({.headword = "cat",
                       .definition = std::string(26, 'a') + std::string(28, 'b') + "cc",
                       .markers = Bytes({0xE1, 0, 0xFD}),
                       .split = 35,
                       .bucket = bucket});
  for (int i = 0; i < 5; ++i) d.entries.push_back({.headword = "zzzzzzzzzz", .bucket = bucket});
  d.endings = {{0, "s"}};
  Load(d);

  Look("kat");
  EXPECT_EQ(s->FirstPassCount, kCandidateSlots);
  EXPECT_EQ(s->MatchGrade, kGradeOverflow);
  EXPECT_EQ(s->CurrentEntry, 348);
  EXPECT_EQ(s->Definition.split, 0);
  EXPECT_EQ(std::string(s->Definition.text), std::string(26, 'a') + std::string(28, 'b'));
  EXPECT_EQ(FormList(), (Words{"cat"})) << "the marker list lay in the slot not read";

  Look("cat");
  EXPECT_EQ(s->MatchGrade, kGradeExact);
  EXPECT_EQ(s->CurrentEntry, 348);
}

TEST_F(LookUpTest, NothingFound) {
  TestDictionary d;
  d.entries = {Plain("cat"), Plain("kombination")};
  Load(d);
  Look("cat");
  ASSERT_EQ(s->MatchGrade, kGradeExact);
  Look("konzertxyz");
  EXPECT_EQ(s->MatchGrade, kGradeNone);
  EXPECT_EQ(s->FirstPassCount, 0);
  EXPECT_EQ(s->SecondPassCount, 0);
  EXPECT_FALSE(s->KomKonStart);
  EXPECT_FALSE(s->SecondPass);
  EXPECT_EQ(s->FirstPassBucket, 0);
  EXPECT_STREQ(s->CurrentWord, "cat") << "the last result's word stays";

  Look("");
  EXPECT_EQ(s->MatchGrade, kGradeNone);
}

TEST_F(LookUpTest, BadSelectorsAreCountedNotPrinted) {
  TestDictionary d;
  d.entries = {Plain("walk", Bytes({0xE1, 0, 1, 0xFF}))};
  d.endings = {{0, ".8"}, {1, "s"}};
  Load(d);
  testing::internal::CaptureStdout();
  Look("walks");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(s->MatchGrade, kGradeExact);
  EXPECT_EQ(s->CurrentForm, 1);
  // Once while ranking, once when the entry is built for display.
  EXPECT_EQ(s->BadSelectorCount, 2);
}

}  // namespace
}  // namespace pelu
