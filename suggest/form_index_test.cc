#include "suggest/form_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "suggest/familiarity.h"

namespace pelu {
namespace {

uint32_t HashOf(const std::string& s) {
  return DeletionHash(s.data(), static_cast<int>(s.size()), -1);
}

// The strings left by deleting `deletions` bytes of s, each once.
std::set<std::string> Deleted(const std::string& s, int deletions) {
  std::set<std::string> out = {s};
  for (int d = 0; d < deletions; ++d) {
    std::set<std::string> next;
    for (const std::string& t : out) {
      for (size_t k = 0; k < t.size(); ++k) next.insert(t.substr(0, k) + t.substr(k + 1));
    }
    out = next;
  }
  return out;
}

// The index finds a form from a typed word when the two share a hash, so the
// hashes of deletions must be those of the strings they leave, however they
// are reached.
TEST(NeighbourHashes, AreTheHashesOfTheStringsLeft) {
  for (const std::string word : {"abc", "hello", "bookkeeper", "aaaaaa", "ice cream",
                                 "x\xff"
                                 "y-z'w",
                                 "abcdefghijklmnopqrstuvwxyzabcdefghijklmn"}) {
    for (int deletions = 0; deletions <= 2; ++deletions) {
      std::vector<uint32_t> expected;
      if (deletions < 2 || static_cast<int>(word.size()) >= kMinLengthForTwoDeletions) {
        for (const std::string& t : Deleted(word, deletions)) expected.push_back(HashOf(t));
      }
      std::sort(expected.begin(), expected.end());
      expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
      uint32_t out[kMaxNeighbourHashes];
      const int n = NeighbourHashes(word.data(), static_cast<int>(word.size()), deletions, out);
      EXPECT_EQ(std::vector<uint32_t>(out, out + n), expected) << word << " " << deletions;
    }
  }
}

// A typed word with a vowel put in shares a hash with the forms that a
// syllable more than it makes.
TEST(InsertionHashes, AreTheHashesOfTheStringsMade) {
  for (const std::string word : {"a", "cart", "bookkeeper", "indepently"}) {
    std::vector<uint32_t> expected;
    for (size_t k = 0; k <= word.size(); ++k) {
      for (char c : {'a', 'e', 'i', 'o', 'u', 'y'}) {
        expected.push_back(HashOf(word.substr(0, k) + c + word.substr(k)));
      }
    }
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    uint32_t out[kMaxInsertionHashes];
    const int n = InsertionHashes(word.data(), static_cast<int>(word.size()), out);
    EXPECT_EQ(std::vector<uint32_t>(out, out + n), expected) << word;
  }
  uint32_t out[kMaxInsertionHashes];
  EXPECT_EQ(InsertionHashes(std::string(kMaxInsertionLength + 1, 'a').data(),
                            kMaxInsertionLength + 1, out),
            0);
}

TEST(NeighbourHashes, DeletionHashSkipsOneByte) {
  EXPECT_EQ(DeletionHash("cart", 4, 2), HashOf("cat"));
  EXPECT_EQ(DeletionHash("cart", 4, -1), HashOf("cart"));
  EXPECT_NE(HashOf("cat"), HashOf("act"));
  EXPECT_NE(HashOf("ab"), HashOf("abb"));
}

TEST(KeyNeighbourHashes, LeaveSymbolsOutOfLongerKeysOnly) {
  uint32_t out[kMaxNeighbourHashes];
  ASSERT_EQ(KeyNeighbourHashes("krt", 0, out), 1);
  EXPECT_EQ(out[0], KeyHash("krt"));
  EXPECT_EQ(KeyNeighbourHashes("krt", 1, out), 0);
  // The key of "karate" one symbol shorter is that of "cart".
  ASSERT_EQ(KeyNeighbourHashes("krtn", 1, out), 4);
  EXPECT_TRUE(std::find(out, out + 4, KeyHash("krt")) != out + 4);
  EXPECT_EQ(KeyNeighbourHashes("krtn", 2, out), 0);
  EXPECT_EQ(KeyNeighbourHashes("krtns", 2, out), 0);
  EXPECT_EQ(KeyNeighbourHashes("krtnsp", 2, out), 15);
}

TEST(BuildWordIndex, EachUsableWordIsAFormOfItsOwn) {
  SuggestIndex index;
  const std::vector<std::string> words = {"the", "", std::string(kMaxIndexedForm + 1, 'a'),
                                          std::string("a\0b", 3), "zymurgy"};
  ASSERT_TRUE(BuildWordIndex(words, index));
  ASSERT_EQ(index.forms.size, 2u);
  EXPECT_STREQ(FormText(index, index.forms[0]), "the");
  EXPECT_STREQ(FormText(index, index.forms[1]), "zymurgy");
  for (const IndexedForm& f : index.forms) {
    EXPECT_EQ(f.entrySlot, kNoEntry);
    EXPECT_EQ(UsableForm(index, static_cast<uint32_t>(&f - index.forms.data)), &f);
  }
  // The commonest word of all is the most familiar; an unlisted one the least.
  EXPECT_EQ(FamiliarityOfRank(index.forms[0].rank), 0);
  EXPECT_EQ(FamiliarityOfRank(index.forms[1].rank), kUnfamiliar);
  EXPECT_FALSE(BuildWordIndex({"", std::string(40, 'x')}, index));
  EXPECT_EQ(index.forms.size, 0u);
}

}  // namespace
}  // namespace pelu
