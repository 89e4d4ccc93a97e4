#include "suggest/familiarity.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pelu {
namespace {

uint8_t Of(const char* word) { return FamiliarityOf(word, static_cast<int>(std::strlen(word))); }

TEST(Familiarity, CommonerWordsHaveLowerClasses) {
  EXPECT_EQ(Of("the"), 0);
  EXPECT_LT(Of("the"), Of("lot"));
  EXPECT_LT(Of("lot"), Of("allot"));
  EXPECT_EQ(Of("zzxq"), kUnfamiliar);
  EXPECT_EQ(Of(""), kUnfamiliar);
}

TEST(Familiarity, APhraseIsRarerThanItsRarestWord) {
  // Four doublings of the place below "lot": rarer than "lot", still listed.
  EXPECT_EQ(Of("a lot"), Of("lot") + 4 * kFamiliarityPerDoubling);
  EXPECT_EQ(Of("lot a"), Of("a lot"));
  EXPECT_LT(Of("a lot"), kUnfamiliar);
  // A word the list lacks makes the phrase unfamiliar, and so do empty words.
  EXPECT_EQ(Of("a zzxq"), kUnfamiliar);
  EXPECT_EQ(Of("a  lot"), kUnfamiliar);
  EXPECT_EQ(Of("a lot "), kUnfamiliar);
  EXPECT_EQ(Of(" "), kUnfamiliar);
}

}  // namespace
}  // namespace pelu
