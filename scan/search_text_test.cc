/*
 * Calls CheckSearchText on buffers of full capacity and compares what comes back. A table of typed
 * and filled-in texts checks result, buffer and flag together, a loop runs through the stop list,
 * and the last test fills the buffer to its end.
 */
#include "scan/search_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scan/stop_words.h"

namespace pelu {
namespace {

struct CheckCase {
  const char* typed;
  const char* currentWord;
  SearchTextCheck result;
  const char* searchAfter;
  bool tookCurrentWord;
};

TEST(SearchText, Checks) {
  using enum SearchTextCheck;
  const CheckCase cases[] = {
      // typed   currentWord  result     search after  took
      {"a", "", kRefused, "a", false},
      {"ab", "", kRefused, "ab", false},
      {"abc", "", kAccepted, "abc", false},
      {"A", "", kAccepted, "A", false},  // a capital makes a short text valid
      {"Ab", "", kAccepted, "Ab", false},
      {"", "", kIgnored, "", false},
      {"", "Cat", kAccepted, "Cat", true},
      {"", "ox", kRefused, "ox", true},
      {"", "the", kRefused, "the", true},
      {"", "With", kAccepted, "With", true},
      {"withx", "", kAccepted, "withx", false},
      {"The", "", kAccepted, "The", false},
      {"the ", "", kAccepted, "the ", false},
  };
  for (const CheckCase& c : cases) {
    char search[kSearchTextCapacity] = {};
    std::strcpy(search, c.typed);
    // Starts true, so that a row expecting false proves the function clears the flag itself.
    bool took = true;
    EXPECT_EQ(CheckSearchText(search, c.currentWord, took), c.result) << "[" << c.typed << "]";
    EXPECT_STREQ(search, c.searchAfter);
    EXPECT_EQ(took, c.tookCurrentWord);
  }
}

TEST(SearchText, EveryStopWordIsRefusedAndItsCapitalisedFormIsNot) {
  for (const char* word : kStopWords) {
    char search[kSearchTextCapacity] = {};
    bool took = false;
    std::strcpy(search, word);
    EXPECT_EQ(CheckSearchText(search, "", took), SearchTextCheck::kRefused) << word;
    // The refused call left the word in the buffer, so changing its first letter is enough: "the"
    // becomes "The". The sum is right only for a stop word that begins with a lower-case ASCII
    // letter.
    search[0] = static_cast<char>(search[0] - 'a' + 'A');
    EXPECT_EQ(CheckSearchText(search, "", took), SearchTextCheck::kAccepted) << search;
  }
}

TEST(SearchText, LongCurrentWordIsCopiedWhole) {
  // 21 characters and the zero byte take all 22 bytes, the longest word that is not cut.
  const std::string word(21, 'w');
  char search[kSearchTextCapacity] = {};
  bool took = false;
  EXPECT_EQ(CheckSearchText(search, word.c_str(), took), SearchTextCheck::kAccepted);
  EXPECT_EQ(std::string(search), word);
}

}  // namespace
}  // namespace pelu
