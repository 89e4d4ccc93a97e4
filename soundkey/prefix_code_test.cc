/*
 * Checks the conversion of words to and from their one-byte prefix codes, and the spelling out of
 * single letters. The functions under test edit a buffer in place, so each helper copies its
 * argument into a local array and returns the result as a string. Expected codes are spelled as
 * hex escapes.
 */
#include "soundkey/prefix_code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "soundkey/key_tables.h"

namespace pelu {
namespace {

std::string Encoded(const char* word) {
  char buffer[32] = {};
  std::strcpy(buffer, word);
  EncodePrefix(buffer);
  return buffer;
}

std::string Expanded(const std::string& word) {
  // Expansion replaces one byte by up to five letters, so the buffer must hold four characters
  // more than the word.
  char buffer[40] = {};
  std::strcpy(buffer, word.c_str());
  ExpandPrefix(buffer);
  return buffer;
}

// Several words open with two prefixes of the table and show that the earlier row wins: "christen"
// takes "chr" and not "ch", "intake" takes "int" and not "in", "grate" takes "gra" and not "gr".
// "kombat" is first turned into "combat" and so gets the code of "com".
TEST(EncodePrefix, Examples) {
  struct Case {
    const char* word;
    std::string coded;
  } const cases[] = {
      {"kombat",
       "\x5B"
       "bat"},
      {"konker",
       "\x5D"
       "ker"},
      {"kolt",
       "\x12"
       "t"},
      {"sphere", "sphere"},
      {"spin",
       "\x60"
       "in"},
      {"christen",
       "\x7C"
       "isten"},
      {"church",
       "\x21"
       "urch"},
      {"intake",
       "\x7E"
       "ake"},
      {"inside",
       "\x23"
       "side"},
      {"in", "\x23"},
      {"over-run",
       "\x2D"
       "-run"},
      {"apple",
       "\x4B"
       "le"},
      {"ant", "\x3F"},
      {"zebra", "zebra"},
      {"transit",
       "\x3C"
       "it"},
      {"trip",
       "\x3E"
       "ip"},
      {"under", "\x7B"},
      {"unto",
       "\x7D"
       "to"},
      {"grate",
       "\x18"
       "te"},
      {"grit",
       "\x2C"
       "it"},
      {"Kombat", "Kombat"},
      {"Intake", "Intake"},
      {"2nd", "2nd"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Encoded(c.word), c.coded) << c.word;
}

TEST(ExpandPrefix, Examples) {
  EXPECT_EQ(Expanded("zebra"), "zebra");
  EXPECT_EQ(Expanded(""), "");
  EXPECT_EQ(Expanded("\x23"), "in");
  EXPECT_EQ(Expanded("\x2D"
                     "-run"),
            "over-run");
  EXPECT_EQ(Expanded("\x7B"
                     "stand"),
            "understand");
}

TEST(ExpandPrefix, UndoesEveryCode) {
  for (const PrefixCode& row : PrefixCodeTable) {
    const std::string word = std::string(row.prefix) + "xyz";
    std::string coded = Encoded(word.c_str());
    // One code byte plus "xyz" makes four. A word left uncoded, or matched by a prefix of another
    // length, would fail here.
    ASSERT_EQ(coded.size(), 4u) << row.prefix;
    // The table's order decides which code a word gets; every code expands
    // back to its own prefix.
    coded[0] = row.code;
    EXPECT_EQ(Expanded(coded), word) << row.prefix;
  }
}

TEST(SpellLetter, Examples) {
  struct Case {
    const char* word;
    int16_t result;
    const char* after;
  } const cases[] = {
      {"b", 1, "bee"}, {"k", 2, "cay"},   {"u", 3, "you"}, {"c", 4, "see"},
      {"t", 5, "tea"}, {"q", 6, "queue"}, {"p", 7, "pea"}, {"y", 8, "why"},
      {"r", 9, "are"}, {"a", 0, "a"},     {"x", 0, "x"},   {"", 0, ""},
  };
  for (const auto& c : cases) {
    // Six bytes are just enough for "queue" and its terminator, the longest replacement in the
    // table.
    char buffer[6] = {};
    std::strcpy(buffer, c.word);
    EXPECT_EQ(SpellLetter(buffer), c.result) << c.word;
    EXPECT_STREQ(buffer, c.after) << c.word;
  }
}

}  // namespace
}  // namespace pelu
