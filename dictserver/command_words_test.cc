/*
 * Runs SplitCommand over a table of lines and compares both the result and the words, then checks
 * the comparison that ignores case. A line that does not split expects an empty word list, which
 * pins count to 0 on every result but kWords. The table also touches both sides of the word and
 * length limits.
 */
#include "dictserver/command_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelu {
namespace {

using Words = std::vector<std::string>;

// A line with its expected result and unquoted words. The line is a std::string so that it can
// hold a zero byte.
struct SplitCase {
  std::string line;
  SplitResult result;
  Words words;
};

TEST(SplitCommand, WordsQuotesAndEscapes) {
  // The case with a zero byte spells out its length, 13 bytes up to the c, then the zero and the
  // t, or the line would end at the zero. Of the refused sequences, ED A0 80 decodes to D800, the
  // first surrogate, and C2 85 to 85h.
  const SplitCase cases[] = {
      {"DEFINE pelu cat", SplitResult::kWords, {"DEFINE", "pelu", "cat"}},
      {"  match\t pelu  .  cat  ", SplitResult::kWords, {"match", "pelu", ".", "cat"}},
      {"DEFINE pelu \"bank account\"", SplitResult::kWords, {"DEFINE", "pelu", "bank account"}},
      {"DEFINE pelu 'bank account'", SplitResult::kWords, {"DEFINE", "pelu", "bank account"}},
      {"DEFINE pelu \"it's\"", SplitResult::kWords, {"DEFINE", "pelu", "it's"}},
      {"DEFINE pelu 'say \"hi\"'", SplitResult::kWords, {"DEFINE", "pelu", "say \"hi\""}},
      {"DEFINE pelu \"a \\\" b\"", SplitResult::kWords, {"DEFINE", "pelu", "a \" b"}},
      {"DEFINE pelu a\\ b", SplitResult::kWords, {"DEFINE", "pelu", "a b"}},
      {"DEFINE pelu \"\"", SplitResult::kWords, {"DEFINE", "pelu", ""}},
      {"DEFINE pelu 'ab'cd\"ef\"", SplitResult::kWords, {"DEFINE", "pelu", "abcdef"}},
      {"DEFINE pelu caf\xC3\xA9", SplitResult::kWords, {"DEFINE", "pelu", "caf\xC3\xA9"}},
      {"", SplitResult::kEmpty, {}},
      {" \t ", SplitResult::kEmpty, {}},
      {"DEFINE pelu \"cat", SplitResult::kUnclosedQuote, {}},
      {"DEFINE pelu 'cat", SplitResult::kUnclosedQuote, {}},
      {"DEFINE pelu cat\\", SplitResult::kUnclosedQuote, {}},
      {"a b c d e f g h", SplitResult::kWords, {"a", "b", "c", "d", "e", "f", "g", "h"}},
      {"a b c d e f g h i", SplitResult::kTooManyWords, {}},
      {std::string("DEFINE pelu c\0t", 15), SplitResult::kNotText, {}},
      {"DEFINE pelu \x1B[2J", SplitResult::kNotText, {}},
      {"DEFINE pelu \x7F", SplitResult::kNotText, {}},
      {"DEFINE pelu caf\xE9", SplitResult::kNotText, {}},       // Latin-1, not UTF-8
      {"DEFINE pelu \xC0\xAF", SplitResult::kNotText, {}},      // overlong "/"
      {"DEFINE pelu \xED\xA0\x80", SplitResult::kNotText, {}},  // a surrogate
      {"DEFINE pelu \xC2\x85", SplitResult::kNotText, {}},      // C1 control
      {"DEFINE pelu \xF0\x9F\x98", SplitResult::kNotText, {}},  // cut short
      {std::string(kMaxCommandText, 'a'), SplitResult::kWords, {std::string(kMaxCommandText, 'a')}},
      {std::string(kMaxCommandText + 1, 'a'), SplitResult::kTooLong, {}},
  };
  for (const SplitCase& c : cases) {
    CommandWords out;
    EXPECT_EQ(SplitCommand(c.line, out), c.result) << c.line;
    // Copies count words out of the views, so a count of 0 gives an empty list whatever the array
    // still holds.
    Words words(out.words, out.words + out.count);
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(EqualsIgnoringCase, AsciiLettersOnly) {
  EXPECT_TRUE(EqualsIgnoringCase("DeFiNe", "define"));
  // A prefix is no match: the sizes are compared before the letters.
  EXPECT_FALSE(EqualsIgnoringCase("define", "defin"));
  EXPECT_FALSE(EqualsIgnoringCase("[", "{"));  // 5Bh and 7Bh differ by the case bit
}

}  // namespace
}  // namespace pelu
