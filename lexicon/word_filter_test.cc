#include "lexicon/word_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelu {
namespace {

TEST(WordFilter, HoldsEveryWordAndFewOthers) {
  std::vector<std::string> words;
  for (int i = 0; i < 20000; ++i) words.push_back("w" + std::to_string(i * 7919));
  const std::vector<std::string_view> views(words.begin(), words.end());
  const std::vector<uint64_t> filter = BuildWordFilter(views);
  ASSERT_EQ(filter.size() & (filter.size() - 1), 0u);
  ASSERT_GE(filter.size() * 64, words.size() * kFilterBitsPerWord);
  for (const std::string& w : words) EXPECT_TRUE(MayHoldWord(filter.data(), filter.size(), w));
  int wrong = 0;
  for (int i = 0; i < 20000; ++i)
    wrong += MayHoldWord(filter.data(), filter.size(), "x" + std::to_string(i));
  EXPECT_LT(wrong, 20000 / 50);  // under 2% of strings it lacks
  // A filter it cannot use holds everything: the look-ups go on, slower.
  EXPECT_TRUE(MayHoldWord(filter.data(), 0, "anything"));
  EXPECT_TRUE(MayHoldWord(filter.data(), 3, "anything"));
}

}  // namespace
}  // namespace pelu
