/*
 * Loads small lists written to the test's temporary directory, and checks the places given to
 * words and the messages of both failures.
 */
#include "builder/frequency_rank.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace pelu {
namespace {

std::string WriteTemp(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + name;
  // The unnamed stream is closed at the end of this statement, so the text is on disk before a
  // test loads the path.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(FrequencyRank, ReadsThePackagesArrayInOrderAndKeepsTheFirstPlaceOfARepeat) {
  // The C++ "\\'" puts a backslash and an apostrophe in the file, which the reader must turn into
  // "don't".
  std::string path = WriteTemp("words.js",
                               "var words = ['the','of','in','don\\'t',\"and\",'of','internet']\n"
                               "export {words}\n");
  FrequencyRank rank;
  std::string error;
  ASSERT_TRUE(rank.Load(path, &error)) << error;
  EXPECT_EQ(rank.Rank("the"), 1);
  EXPECT_EQ(rank.Rank("of"), 2);
  EXPECT_EQ(rank.Rank("don't"), 4);
  EXPECT_EQ(rank.Rank("and"), 5);
  EXPECT_EQ(rank.Rank("Internet"), 7);  // compared in lower case; the repeat keeps its place
  EXPECT_EQ(rank.Rank("homework"), FrequencyRank::kUnranked);
  // Seven places but six keys, since the second "of" adds none.
  EXPECT_EQ(rank.size(), 6u);
  std::remove(path.c_str());
}

TEST(FrequencyRank, ReadsPlainLinesAndRefusesAnEmptyOrMissingList) {
  std::string lines = WriteTemp("words.txt", "# a comment\nthe\r\nof\n\nsoccer\n");
  FrequencyRank rank;
  std::string error;
  ASSERT_TRUE(rank.Load(lines, &error)) << error;
  // Neither the comment nor the blank line takes a place: "the" is 1, "of" 2, "soccer" 3.
  EXPECT_EQ(rank.Rank("soccer"), 3);

  std::string empty = WriteTemp("empty.js", "var words = []\n");
  FrequencyRank none;
  EXPECT_FALSE(none.Load(empty, &error));
  EXPECT_NE(error.find("no word"), std::string::npos);
  EXPECT_FALSE(none.Load(::testing::TempDir() + "no-such-list.js", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
  std::remove(lines.c_str());
  std::remove(empty.c_str());
}

}  // namespace
}  // namespace pelu
