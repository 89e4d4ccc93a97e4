#include "scan/find_in_text.h"

#include <gtest/gtest.h>

namespace pelu {
namespace {

struct FindCase {
  const char* search;
  const char* text;
  int16_t implicitResult;
  int16_t explicitResult;
};

TEST(FindInText, BothModes) {
  const FindCase cases[] = {
      // search   text                     implicit explicit
      {"cat", "a cat sat", 1, 1},
      {"cat", "cat", 1, 1},
      {"cat", "cat.", 1, 1},
      {"cat", "cat-like", 1, 1},
      {"cat", "cat9", 1, 1},
      {"cat", "cats", 1, 0},         // a letter follows
      {"cat", "bobcat", 1, 0},       // a letter precedes
      {"cat", "concatenate", 1, 0},  // inside a longer word
      {"cat", "bobcat or cat", 1, 1},
      {"cat", "bobcats", 1, 0},
      {"cat", "Cat", 0, 0},  // case counts
      {"Cat", "a cat", 0, 0},
      {"cat", "ca", 0, 0},  // longer than the text
      {"cat", "", 0, 0},
      {"", "cat", 0, 0},
      {"cat", "}cat", 1, 1},     // code bytes are non-letters
      {"cat", "cat_dog", 1, 1},  // "_" is the code for " with "
      {"cat", "cat\x13", 1, 1},  // 13h is "tion"
      {"cat", "\202cat", 1, 1},  // bytes of 80h and above too (82h)
      {"cat", "cat\xE9", 1, 1},
      {"the", "a}b", 0, 0},    // "the " stored as its code
      {"a the", "a}b", 0, 0},  // spanning a coded word
      {"aab", "aaab", 1, 0},   // candidates at every 'a'; a letter precedes
      {"aab", "x aaab aab", 1, 1},
      {"ab", "xx ab", 1, 1},  // the last place it fits
      {"ab", "xxxa", 0, 0},
      {"a b", "xa b", 1, 0},
      {"-x", "a-x", 1, 0},  // the letter before counts, not the search text's first byte
      {"-x", " -x", 1, 1},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(FindInText(c.search, c.text, false), c.implicitResult)
        << c.search << " in " << c.text;
    EXPECT_EQ(FindInText(c.search, c.text, true), c.explicitResult) << c.search << " in " << c.text;
  }
}

TEST(MatchAt, EndsAsTheModeRequires) {
  EXPECT_EQ(MatchAt("cat", "cat", true), 1);
  EXPECT_EQ(MatchAt("cat", "cat s", true), 1);
  EXPECT_EQ(MatchAt("cat", "cats", true), 0);
  EXPECT_EQ(MatchAt("cat", "cats", false), 1);
  EXPECT_EQ(MatchAt("cat", "ca", false), 0);  // the text ends first
  EXPECT_EQ(MatchAt("cat", "cut", false), 0);
}

}  // namespace
}  // namespace pelu
