/*
 * Checks the prefix, suffix, pattern, search, insert and overlay functions, chiefly at their
 * edges: empty strings, needles longer than the text, indexes outside it and a tail too long to
 * keep. The yes/no and position functions run through tables of two strings and an expected
 * number, and a failed row prints its strings. The functions that write in place get a fresh local
 * buffer for each case, because they change it.
 */
#include "soundkey/string_primitives.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace pelu {
namespace {

// The result is a number so that one row type serves both kinds of function: 0 or 1 compares with
// a bool, and a position such as 2 with what FindPos returns.
struct TwoStringCase {
  const char* first;
  const char* second;
  int16_t expected;
};

TEST(StringPrimitives, HasPrefix) {
  const TwoStringCase cases[] = {
      {"", "anything", 1}, {"", "", 1},     {"abc", "abc", 1}, {"abc", "ab", 0},
      {"ab", "abc", 1},    {"b", "abc", 0}, {"abd", "abc", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasPrefix(c.first, c.second), c.expected) << c.first << " / " << c.second;
  }
}

TEST(StringPrimitives, HasSuffix) {
  const TwoStringCase cases[] = {
      {"ah", "h", 0}, {"oh", "oh", 1}, {"ah", "cheetah", 1}, {"ah", "cheetha", 0}, {"", "x", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasSuffix(c.first, c.second), c.expected) << c.first << " / " << c.second;
  }
}

TEST(StringPrimitives, MatchesPattern) {
  const TwoStringCase cases[] = {
      {"sh.n", "shun", 1},  {"sh.n", "shunt", 1},  {"sh.n", "shin", 1},   {"sh.n", "sh", 0},
      {"sh.n", "shu", 0},   {"sh..t", "shout", 1}, {"sh.t", "shun", 0},   {"", "", 1},
      {"sh.l", "shell", 1}, {"sh.l", "shoal", 0},  {"sh..t", "shoot", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesPattern(c.first, c.second), c.expected) << c.first << " / " << c.second;
  }
}

TEST(StringPrimitives, MatchesPatternStopsAtTheTerminator) {
  // Bytes behind the terminator would complete the pattern; they must not.
  char text[8] = {'s', 'h', '\0', 'u', 'n', '\0'};
  EXPECT_EQ(MatchesPattern("sh.n", text), 0);
}

TEST(StringPrimitives, CharPos) {
  EXPECT_EQ(CharPos('a', "banana"), 2);
  EXPECT_EQ(CharPos('b', "banana"), 1);
  EXPECT_EQ(CharPos('x', "banana"), 0);
  // Without its early return CharPos would give 7 here, since strchr also finds the terminator, at
  // offset 6.
  EXPECT_EQ(CharPos('\0', "banana"), 0);
  EXPECT_EQ(CharPos('a', ""), 0);
  // Bytes above 0x7F compare as bytes.
  EXPECT_EQ(CharPos('\xFC', "ab\xFC"), 3);
}

TEST(StringPrimitives, FindPos) {
  const TwoStringCase cases[] = {
      {"an", "banana", 2}, {"x", "banana", 0},   {"", "banana", 1},       {"", "", 1},
      {"na", "banana", 3}, {"banana", "ban", 0}, {"pth", "diptheria", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindPos(c.first, c.second), c.expected) << c.first << " / " << c.second;
  }
}

TEST(StringPrimitives, InsertAt) {
  struct Case {
    const char* text;
    int16_t index;
    const char* piece;
    const char* expected;
  } const cases[] = {
      {"bc", 0, "a", "abc"},   {"ab", 2, "c", "abc"},    {"d", 1, "ec", "dec"},
      {"det", 2, "b", "debt"}, {"", 0, "xyz", "xyz"},    {"abc", 1, "", "abc"},
      {"abc", 9, "d", "abcd"}, {"abc", -3, "z", "zabc"},
  };
  for (const auto& c : cases) {
    // The 32 bytes give InsertAt the room its caller must guarantee. Index 9 on a text of 3 is
    // taken as 3 and index -3 as 0, hence abcd and zabc.
    char buffer[32] = {};
    std::strcpy(buffer, c.text);
    InsertAt(buffer, c.index, c.piece);
    EXPECT_STREQ(buffer, c.expected) << c.text << " at " << c.index;
  }
}

TEST(StringPrimitives, InsertAtCutsATailLongerThanItsScratch) {
  char buffer[256];
  const std::string long_tail(150, 't');
  std::strcpy(buffer, long_tail.c_str());
  // The tail of 150 is cut to 109 and put back behind the 2 new characters with its own
  // terminator, so the text shrinks to 111.
  InsertAt(buffer, 0, "ab");
  EXPECT_EQ(std::string(buffer), "ab" + std::string(kInsertTailCapacity, 't'));
}

TEST(StringPrimitives, Overlay) {
  struct Case {
    const char* text;
    const char* piece;
    const char* expected;
  } const cases[] = {
      {"gh", "tee", "te"}, {"ght", "tee", "tee"},     {"abc", "", "abc"},
      {"sh", "!-", "!-"},  {"aisle", "i--", "i--le"}, {"", "x", ""},
  };
  for (const auto& c : cases) {
    char buffer[16] = {};
    std::strcpy(buffer, c.text);
    // A copy that ran to the end of piece, terminator included, would turn gh into tee and write
    // its zero over this mark at index 3.
    buffer[std::strlen(c.text) + 1] = '#';
    Overlay(buffer, c.piece);
    EXPECT_STREQ(buffer, c.expected) << c.text << " / " << c.piece;
    EXPECT_EQ(buffer[std::strlen(c.text) + 1], '#') << "wrote past the terminator";
  }
}

}  // namespace
}  // namespace pelu
