/*
 * Runs text sources through ReadTextSource and, except in the test of unstorable characters, on
 * through BuildDictionary. BuildText is the shared path: it gathers the reader's and the builder's
 * problems in one list, which the tests compare with the expected messages. The built bytes are
 * then put through VerifyBytes or compared with those of a second build.
 */
#include "tools/mkdict/text_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/mkdict/dictionary_builder.h"
#include "tools/mkdict/verify.h"

namespace pelu {
namespace {

// The testdata directory is found from this source file's own path: erasing after the last slash
// leaves the directory. Without a slash, npos + 1 wraps to 0 and the path becomes relative to the
// working directory. A file that cannot be opened gives an empty string.
std::string Fixture(const char* name) {
  std::string dir(__FILE__);
  dir.erase(dir.rfind('/') + 1);
  std::ifstream in(dir + "testdata/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The reader's problems come first and the builder's are appended. When the build fails, only the
// reader's are there and the error text is dropped.
bool BuildText(const std::string& text, BuiltDictionary& built,
               std::vector<std::string>& problems) {
  std::vector<EntryPlan> plans = ReadTextSource(text, problems);
  BuildOptions options;
  options.strict = true;
  std::string error;
  if (!BuildDictionary(std::move(plans), options, built, error)) return false;
  problems.insert(problems.end(), built.report.problems.begin(), built.report.problems.end());
  return true;
}

TEST(TextSource, SmallDictionaryComesBackThroughTheLookUp) {
  BuiltDictionary built;
  std::vector<std::string> problems;
  ASSERT_TRUE(BuildText(Fixture("small.txt"), built, problems));
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(built.report.entries, 18);
  VerifyReport report;
  EXPECT_TRUE(VerifyBytes(built.bytes, built, report, stderr));
  EXPECT_EQ(report.headwordsChecked, 18);
  EXPECT_EQ(report.formsChecked, 33);
  // Two lines for the long definitions: three slots with a split.
  for (const PlacedEntry& e : built.entries) {
    if (e.headword == "television") {
      EXPECT_EQ(e.slots, 3);
      EXPECT_EQ(e.split, 42);
    }
    if (e.headword == "paris") {
      EXPECT_EQ(e.display, "Paris");
    }
  }
}

// A character beyond ASCII is named whole, not by its first byte (which a
// terminal shows as a replacement character); a byte that begins no UTF-8
// character is named by its value.
TEST(TextSource, ACharacterThatCannotBeStoredIsNamedWhole) {
  std::vector<std::string> problems;
  // The literals are broken after some escapes because a hex escape takes every hex digit that
  // follows: without the break, the "c" of "ce" would join \xA9.
  ReadTextSource(
      "cafe\tdrink pl\xC3\xA9"
      "ce\nprice\t3 \xE2\x82\xAC\nold\tab\xE9"
      "c\ncut\tab\xC3\nesc\ta\x1B[2J\n",
      problems);
  // E9h announces three bytes but only "c" follows, and C3h announces two but ends the definition,
  // so both are named by value. 1Bh is below 80h and is quoted as it is.
  const std::vector<std::string> expected = {
      "line 1: definition holds a character that cannot be stored: '\xC3\xA9'",
      "line 2: definition holds a character that cannot be stored: '\xE2\x82\xAC'",
      "line 3: definition holds a character that cannot be stored: byte E9h",
      "line 4: definition holds a character that cannot be stored: byte C3h",
      "line 5: definition holds a character that cannot be stored: '\x1B'",
  };
  EXPECT_EQ(problems, expected);
}

TEST(TextSource, BadLinesAreReportedAndLeftOut) {
  BuiltDictionary built;
  std::vector<std::string> problems;
  ASSERT_TRUE(BuildText(Fixture("bad.txt"), built, problems));
  const char* expected[] = {
      "line 3: no tab after the headword",
      "line 4: headword longer than 20 characters",
      "line 5: a headword beginning with \"kom\" or \"kon\" is stored as \"com\"/\"con\"",
      "line 6: definition holds a character that cannot be stored: '@'",
      "line 7: definition of more than 50 characters has no space to split it at",
      "line 8: no capitalisation type shows the headword as \"JeanPaul\"",
      "line 11: cat: headword given twice",
      "line 9: walk: form \"walkingsticks\" cannot be made from the headword",
      "line 10: be: form \"was\" cannot be found from its headword",
      "line 13: setle down: form \"setle g\" cannot be made from the headword",
  };
  // Only presence is tested, not order: the last four messages come from the builder and follow
  // the reader's.
  for (const char* want : expected)
    EXPECT_NE(std::find(problems.begin(), problems.end(), want), problems.end()) << want;
  // cat, walk, be, dog and setle down are kept, the bad forms left out.
  EXPECT_EQ(built.report.entries, 5);
  VerifyReport report;
  EXPECT_TRUE(VerifyBytes(built.bytes, built, report, stderr));
}

TEST(TextSource, SameSourceSameBytes) {
  BuiltDictionary a, b;
  std::vector<std::string> problems;
  ASSERT_TRUE(BuildText(Fixture("small.txt"), a, problems));
  ASSERT_TRUE(BuildText(Fixture("small.txt"), b, problems));
  EXPECT_EQ(a.bytes, b.bytes);
}

}  // namespace
}  // namespace pelu
