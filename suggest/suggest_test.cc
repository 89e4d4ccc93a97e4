#include "suggest/suggest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// Marker list: group 0 drop 2 letters, ending record 1 ("ay"), end.
const std::string kLieToLay = Bytes({0xE3, 0x01, 0xFF});
// Marker list: group 0 keep the word, ending record 0 ("s"), end.
const std::string kPlural = Bytes({0xE1, 0x00, 0xFF});

struct Fixture {
  std::unique_ptr<LoadedTestDictionary> loaded;
  std::unique_ptr<SuggestIndex> index = std::make_unique<SuggestIndex>();

  explicit Fixture(std::vector<TestEntry> entries) {
    TestDictionary d;
    d.endings[0] = "s";
    d.endings[1] = "ay";
    d.entries = std::move(entries);
    loaded = LoadTestDictionary(d);
    // EXPECT and not ASSERT, because ASSERT returns from the function on failure and a constructor
    // cannot hold its return statement.
    EXPECT_EQ(loaded->result, LoadResult::Loaded);
    EXPECT_EQ(BuildSuggestIndex(loaded->dict, *index), SuggestIndexResult::Built);
  }

  std::vector<Suggestion> For(const char* word, int capacity = 10) const {
    // A capacity of -3 would turn into a huge size_t, so 0 and less get one element, while Suggest
    // still receives the capacity as given.
    std::vector<Suggestion> out(static_cast<size_t>(capacity > 0 ? capacity : 1));
    const int n = Suggest(*index, word, out.data(), capacity);
    out.resize(static_cast<size_t>(n));
    return out;
  }

  // "form/headword" of each candidate, best first.
  std::vector<std::string> Names(const char* word, int capacity = 10) const {
    std::vector<std::string> names;
    for (const Suggestion& s : For(word, capacity)) {
      names.push_back(std::string(s.form) + "/" + s.headword);
    }
    return names;
  }
};

// One bucket, so that the order given is the order of commonness.
TestEntry InBucket(const char* headword, std::string markers = {}) {
  return {.headword = headword, .definition = "x", .markers = std::move(markers), .bucket = 800};
}

TEST(Suggest, ExactMatchComesFirstEvenFromTheRarestEntry) {
  Fixture f({InBucket("cat"), InBucket("cut"), InBucket("cot")});
  const std::vector<Suggestion> list = f.For("cot");
  // Stops on a short list, since the lines below read up to list[2]. "cot" is last in its bucket,
  // but an exact match costs 0 with no rank penalty.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_STREQ(list[0].form, "cot");
  EXPECT_EQ(list[0].score, kExactScore);
  EXPECT_LT(list[1].score, kExactScore);
  EXPECT_LE(list[2].score, list[1].score);
}

// The closer form pays 3 for being one place down its bucket, little beside a slip of about 100.
// Comparing whole lists also requires the farther form to stay within CostLimit, 130 + 30 * 4 =
// 250 for "hous".
TEST(Suggest, CloserBeforeFarther) {
  struct Case {
    const char* typed;
    const char* closer;   // one slip away
    const char* farther;  // that slip and another
  };
  const Case cases[] = {
      {"hous", "house", "houses"},
      {"elephnt", "elephant", "elephants"},
      {"recieve", "receive", "received"},
  };
  for (const Case& c : cases) {
    // The farther form is the commoner entry and shares the closer's bucket.
    Fixture f({InBucket(c.farther), InBucket(c.closer)});
    EXPECT_EQ(f.Names(c.typed),
              (std::vector<std::string>{std::string(c.closer) + "/" + c.closer,
                                        std::string(c.farther) + "/" + c.farther}))
        << c.typed;
  }
}

TEST(Suggest, CommonerBeforeRarerOnATie) {
  // "lay" is the headword of one entry and a form of the other; the same
  // slip reaches both, so only commonness orders them.
  Fixture lieFirst({InBucket("lie", kLieToLay), InBucket("lay")});
  const std::vector<std::string> exact = lieFirst.Names("lay", 2);
  EXPECT_EQ(exact, (std::vector<std::string>{"lay/lie", "lay/lay"}));
  EXPECT_EQ(lieFirst.Names("laay").front(), "lay/lie");
  // With the entries swapped the headword wins where the inflected form did, so neither kind of
  // form is preferred as such.
  Fixture layFirst({InBucket("lay"), InBucket("lie", kLieToLay)});
  EXPECT_EQ(layFirst.Names("laay").front(), "lay/lay");
}

TEST(Suggest, WordsPeopleWriteOftenComeFirstAtTheSameCost) {
  // The bucket lists teach and teeth as commoner than "the"; people write
  // "the" far more often.
  Fixture f({InBucket("teach"), InBucket("teeth"), InBucket("the")});
  const std::vector<std::string> names = f.Names("teh");
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "the/the");
}

TEST(Suggest, WordsManySlipsAwayAreSearchedFurther) {
  struct Case {
    const char* typed;
    const char* meant;
  };
  const Case cases[] = {
      {"implemememntation", "implementation"},  // three letters too many
      {"dimentionnals", "dimensional"},         // one changed, two put in
      {"hippopotamous", "hippopotamus"},
      // Two swaps from a word too rare to be filed under two deletions.
      {"apshyixations", "asphyxiations"},
  };
  Fixture f({InBucket("implementation"), InBucket("dimensional"), InBucket("hippopotamus"),
             InBucket("implement"), InBucket("dimension"), InBucket("asphyxiations")});
  for (const Case& c : cases) {
    const std::vector<Suggestion> list = f.For(c.typed);
    ASSERT_FALSE(list.empty()) << c.typed;
    EXPECT_STREQ(list[0].form, c.meant) << c.typed;
  }
}

TEST(Suggest, ASyllableLeftOutOfALongWordIsFound) {
  // Each typed word is three letters short of the meant form, and nearer in
  // slips to the other entry.
  struct Case {
    const char* typed;
    const char* meant;
    const char* near;
  };
  const Case cases[] = {
      {"indepently", "independently", "indecently"},
      {"sophicated", "sophisticated", "sophistical"},
  };
  for (const Case& c : cases) {
    Fixture f({InBucket(c.near), InBucket(c.meant)});
    const std::vector<std::string> names = f.Names(c.typed);
    EXPECT_NE(std::find(names.begin(), names.end(), std::string(c.meant) + "/" + c.meant),
              names.end())
        << c.typed;
  }
}

TEST(Suggest, AnInflectionMadeByTheWrongRuleFindsTheRightOne) {
  struct Case {
    const char* typed;
    const char* meant;
    const char* stem;  // one letter away, but not what was meant
  };
  const Case cases[] = {
      {"rallys", "rallies", "rally"},
      {"processs", "processes", "process"},
  };
  for (const Case& c : cases) {
    Fixture f({InBucket(c.stem), InBucket(c.meant)});
    const std::vector<std::string> names = f.Names(c.typed);
    ASSERT_FALSE(names.empty()) << c.typed;
    EXPECT_EQ(names[0], std::string(c.meant) + "/" + c.meant) << c.typed;
  }
  // Not after a vowel: "keys" is no misspelling of "keies".
  Fixture keys({InBucket("keies"), InBucket("key")});
  EXPECT_EQ(keys.Names("keys").front(), "key/key");
}

TEST(Suggest, AWordListIndexGivesEachWordAsItsOwnHeadword) {
  SuggestIndex index;
  ASSERT_TRUE(BuildWordIndex({"receive", "relieve", "deceive", "zymurgy"}, index));
  Suggestion out[4];
  ASSERT_GE(Suggest(index, "recieve", out, 4), 1);
  EXPECT_STREQ(out[0].form, "receive");
  EXPECT_STREQ(out[0].headword, "receive");
  EXPECT_EQ(out[0].entrySlot, kNoEntry);
  // A rare word is filed under one deletion only, and still found two slips
  // away.
  ASSERT_GE(Suggest(index, "zymrugi", out, 4), 1);
  EXPECT_STREQ(out[0].form, "zymurgy");
}

TEST(Suggest, WordsBeyondTheEntriesJoinThem) {
  TestDictionary d;
  d.entries = {InBucket("cat"), InBucket("dog")};
  std::unique_ptr<LoadedTestDictionary> loaded = LoadTestDictionary(d);
  ASSERT_EQ(loaded->result, LoadResult::Loaded);
  SuggestIndex index;
  ASSERT_EQ(BuildSuggestIndex(loaded->dict, index, {"cat", "hippopotamus"}),
            SuggestIndexResult::Built);
  // "cat" is an entry's form already and is not filed again.
  EXPECT_EQ(index.forms.size, 3u);
  Suggestion out[4];
  ASSERT_EQ(Suggest(index, "cat", out, 1), 1);
  EXPECT_NE(out[0].entrySlot, kNoEntry);
  ASSERT_GE(Suggest(index, "hipopotamus", out, 4), 1);
  EXPECT_STREQ(out[0].form, "hippopotamus");
  EXPECT_STREQ(out[0].headword, "hippopotamus");
  EXPECT_EQ(out[0].entrySlot, kNoEntry);
  // A caller that shows entries gets only the entries' forms, as from an
  // index of the entries alone; "cats" is nearer than "cat" to "cast" and
  // "cast" itself a word with no entry.
  ASSERT_EQ(BuildSuggestIndex(loaded->dict, index, {"cast", "cats", "hippopotamus"}),
            SuggestIndexResult::Built);
  EXPECT_EQ(index.entryForms, 2u);
  SuggestIndex entries;
  ASSERT_EQ(BuildSuggestIndex(loaded->dict, entries), SuggestIndexResult::Built);
  for (const char* word : {"cast", "hipopotamus", "dgo", "cta"}) {
    Suggestion all[4], only[4], alone[4];
    const int n = Suggest(index, word, all, 4);
    const int m = Suggest(index, word, only, 4, SuggestFrom::Entries);
    ASSERT_EQ(m, Suggest(entries, word, alone, 4)) << word;
    for (int i = 0; i < m; ++i) {
      EXPECT_NE(only[i].entrySlot, kNoEntry) << word;
      EXPECT_STREQ(only[i].form, alone[i].form) << word;
      EXPECT_EQ(only[i].score, alone[i].score) << word;
    }
    if (std::string(word) == "cast") {
      ASSERT_GE(n, 1);
      EXPECT_STREQ(all[0].form, "cast");
    }
  }
}

TEST(Suggest, FillsTheCallersFields) {
  Fixture f({InBucket("dog", kPlural),
             {.headword = "paris", .definition = "x", .markers = Bytes({0xFE, 0xFF})}});
  // Upper case is folded before the search, so "DOGS" counts as exact; form 1 is "dog" with its
  // ending "s".
  const std::vector<Suggestion> dogs = f.For("DOGS");
  ASSERT_FALSE(dogs.empty());
  EXPECT_STREQ(dogs[0].form, "dogs");
  EXPECT_STREQ(dogs[0].headword, "dog");
  EXPECT_EQ(dogs[0].formIndex, 1);
  EXPECT_EQ(dogs[0].score, kExactScore);
  const std::vector<Suggestion> paris = f.For("pariss");
  ASSERT_FALSE(paris.empty());
  EXPECT_STREQ(paris[0].form, "paris");
  EXPECT_STREQ(paris[0].headword, "Paris");
  // The entry's place is its head slot in the file: "paris" follows "dog".
  EXPECT_GT(paris[0].entrySlot, dogs[0].entrySlot);
}

TEST(Suggest, CapacityBoundsTheList) {
  Fixture f({InBucket("cat"), InBucket("cut"), InBucket("cot")});
  EXPECT_EQ(f.For("cat", 2).size(), 2u);
  EXPECT_EQ(f.For("cat", 1).size(), 1u);
  EXPECT_TRUE(f.For("cat", 0).empty());
  EXPECT_TRUE(f.For("cat", -3).empty());
}

TEST(Suggest, AWordSpeltByEarFarFromAnyFormStillGetsTheNearest) {
  // Many letters and two symbols of the key from scaffolding: beyond what
  // the far search takes, but nothing else is nearer.
  Fixture f({InBucket("scaffolding"), InBucket("cat")});
  EXPECT_EQ(f.Names("zkafpholding"), std::vector<std::string>{"scaffolding/scaffolding"});
}

TEST(Suggest, WordsWithNoCandidates) {
  Fixture f({InBucket("cat"), InBucket("cut")});
  // 41 bytes are refused for length. 40 bytes are searched, but 40 - 3 = 37 exceeds
  // kMaxLengthDifference, as does 8 - 3 = 5 for the z's.
  const std::string longWord(kMaxSuggestWord + 1, 'c');
  const std::string longest(kMaxSuggestWord, 'c');
  for (const std::string& word : {std::string(), longWord, longest, std::string("zzzzzzzz")}) {
    EXPECT_TRUE(f.For(word.c_str()).empty()) << word.size();
  }
}

TEST(Suggest, BytesOutsideTheAlphabetAreSlipsLikeAnyOther) {
  Fixture f({InBucket("cat"), InBucket("dog")});
  // The first literal is split because a hex escape takes in every hex digit after it, and the "a"
  // of "at" is one.
  for (const char* word : {"c\xFF"
                           "at",
                           "ca\x01t", "c\xC3\xA4t", "cat!", "c4t"}) {
    const std::vector<Suggestion> list = f.For(word);
    ASSERT_FALSE(list.empty()) << word;
    EXPECT_STREQ(list[0].form, "cat") << word;
    EXPECT_LT(list[0].score, kExactScore) << word;
  }
}

TEST(Suggest, EmptyIndexSuggestsNothing) {
  SuggestIndex empty;
  Suggestion out[4];
  EXPECT_EQ(Suggest(empty, "cat", out, 4), 0);
}

TEST(Suggest, UnreadableEntryAreaLeavesTheIndexEmpty) {
  TestDictionary d;
  d.entries.push_back(InBucket("cat"));
  std::unique_ptr<LoadedTestDictionary> loaded = LoadTestDictionary(d);
  ASSERT_EQ(loaded->result, LoadResult::Loaded);
  // Cut only after the load has succeeded, so that the failure comes from the build's own reading
  // of the entry area.
  loaded->file.bytes().resize(loaded->file.bytes().size() - 1);
  SuggestIndex index;
  EXPECT_EQ(BuildSuggestIndex(loaded->dict, index), SuggestIndexResult::Unreadable);
  Suggestion out[4];
  EXPECT_EQ(Suggest(index, "cat", out, 4), 0);
}

}  // namespace
}  // namespace pelu
