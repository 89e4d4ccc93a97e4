/*
 * Tests the text source both alone and through a whole build. BuildText chains ReadTextSource,
 * AddPointerEntries and BuildDictionary and gathers the problems of reader and builder in one
 * list; VerifyBytes then looks the words up in the built bytes. Tests that concern only messages
 * or stored definitions call ReadTextSource directly.
 */
#include "builder/text_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "builder/dictionary_builder.h"
#include "builder/verify.h"

namespace pelu {
namespace {

std::string Fixture(const char* name) {
  std::string dir(__FILE__);
  // When __FILE__ holds no slash, rfind gives npos and npos + 1 is 0, so the whole name is erased
  // and the path becomes relative to the working directory.
  dir.erase(dir.rfind('/') + 1);
  std::ifstream in(dir + "testdata/" + name, std::ios::binary);
  std::stringstream text;
  // A file that cannot be opened leaves the text empty, so a missing fixture shows only in the
  // checks that follow.
  text << in.rdbuf();
  return text.str();
}

// False only when BuildDictionary refuses. Lines that were left out do not fail the build, so a
// test must look at problems as well.
bool BuildText(const std::string& text, BuiltDictionary& built,
               std::vector<std::string>& problems) {
  std::vector<EntryPlan> plans = ReadTextSource(text, problems);
  AddPointerEntries(plans);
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
  // GoogleTest evaluates the streamed part only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(built.report.entries, 18);
  VerifyReport report;
  EXPECT_TRUE(VerifyBytes(built.bytes, built, report, stderr));
  // Each entry is looked up once by its headword, so this must equal the number of entries; the
  // forms are counted apart.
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
// character, and a control character, are named by their values.  An
// accented letter of the window's character set is stored.
TEST(TextSource, ACharacterThatCannotBeStoredIsNamedWhole) {
  std::vector<std::string> problems;
  ReadTextSource(
      "cafe\tdrink pl\xC3\xA9"
      "ce\nprice\t3 \xE2\x82\xAC\nold\tab\xE9"
      "c\ncut\tab\xC3\nesc\ta\x1B[2J\n",
      problems);
  const std::vector<std::string> expected = {
      "line 2: definition holds a character that the window cannot show: '\xE2\x82\xAC' "
      "(U+20AC)",
      "line 3: definition holds byte E9h, which is not UTF-8 text",
      "line 4: definition holds byte C3h, which is not UTF-8 text",
      "line 5: definition holds a character that cannot be stored: U+001B",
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
      "line 9: walk: form \"walkingsticks\" cannot be made from the headword",
      "line 13: setle down: form \"setle g\" cannot be made from the headword",
  };
  // The search ignores order and the size check below rules out extra messages, so together they
  // fix the set of problems. The last two come from the build report, not from the reader.
  for (const char* want : expected)
    EXPECT_NE(std::find(problems.begin(), problems.end(), want), problems.end()) << want;
  EXPECT_EQ(problems.size(), std::size(expected));
  // cat (given twice, both definitions), walk, be and the short entries of
  // its forms is and was, dog and setle down are kept, the bad forms left out.
  EXPECT_EQ(built.report.entries, 7);
  VerifyReport report;
  EXPECT_TRUE(VerifyBytes(built.bytes, built, report, stderr));
}

// The pointer leads into built.entries, so it holds only while built is unchanged; the tests
// assert that it is not null before using it.
const PlacedEntry* Find(const BuiltDictionary& built, const std::string& headword) {
  for (const PlacedEntry& e : built.entries)
    if (e.headword == headword) return &e;
  return nullptr;
}

TEST(TextSource, DefinitionsAreUtf8StoredInTheWindowsCharacterSet) {
  struct Case {
    std::string definition;
    std::string stored;  // empty when refused
    std::string problem;
  } const cases[] = {
      {"a caf\xc3\xa9 au lait", "a caf\x82 au lait", ""},
      {"\xc3\x89tienne's \xc3\xb1 \xc2\xbd", "\x90tienne's \xa4 \xab", ""},
      {"ma\xc3\x9f", "",  // "ß" is E1h, where the markers begin
       "line 1: definition holds a character that the window cannot show: '\xc3\x9f' (U+00DF)"},
      {"5 \xe2\x82\xac", "",
       "line 1: definition holds a character that the window cannot show: "
       "'\xe2\x82\xac' (U+20AC)"},
      {"caf\xe9", "", "line 1: definition holds byte E9h, which is not UTF-8 text"},
      {"a \xc3", "", "line 1: definition holds byte C3h, which is not UTF-8 text"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    std::vector<EntryPlan> plans = ReadTextSource("cafe\t" + c.definition + "\n", problems);
    // An empty string can mark a refusal because an empty definition is itself refused, so no
    // accepted case could need it.
    if (c.stored.empty()) {
      EXPECT_TRUE(plans.empty()) << c.definition;
      // ASSERT and not EXPECT, since problems[0] is read next and must exist.
      ASSERT_EQ(problems.size(), 1u) << c.definition;
      EXPECT_EQ(problems[0], c.problem);
    } else {
      ASSERT_EQ(plans.size(), 1u) << c.definition << (problems.empty() ? "" : problems[0]);
      EXPECT_EQ(plans[0].definition, c.stored);
      // The way back must give the same UTF-8 bytes, so each accepted case also tests that the
      // conversion loses nothing.
      EXPECT_EQ(FormatTextLine("cafe", plans[0].definition, {}), "cafe\t" + c.definition);
    }
  }
}

TEST(TextSource, ByteOrderMarkIrregularFormsAndRepeatedHeadwords) {
  // The first "bank" definition has 23 characters and the second 24, which with "; " make 49. The
  // third has 64, and 49 + 2 + 64 = 115 passes the limit of 101, so only that line is refused.
  const std::string text =
      "\xEF\xBB\xBFgood\thaving the right qualities\tbetter, best\n"
      "bank\tthe land beside a river\tbanks\n"
      "bank\ta place that keeps money\tbanked\n"
      "bank\ta long row of things of one kind, as of oars in a galley or keys\n";
  BuiltDictionary built;
  std::vector<std::string> problems;
  ASSERT_TRUE(BuildText(text, built, problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "line 4: headword of line 2 again: the definitions together: definition longer than "
            "101 characters");
  const PlacedEntry* good = Find(built, "good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->definition, "having the right qualities");
  // Forms in other buckets get entries of their own that point to the word.
  for (const char* form : {"better", "best"}) {
    const PlacedEntry* entry = Find(built, form);
    ASSERT_NE(entry, nullptr) << form;
    EXPECT_EQ(entry->definition, "form of good");
    EXPECT_EQ(entry->pointsTo, "good");
  }
  const PlacedEntry* bank = Find(built, "bank");
  ASSERT_NE(bank, nullptr);
  // The refused third line must leave the first two definitions joined and the merged forms in
  // place.
  EXPECT_EQ(bank->definition, "the land beside a river; a place that keeps money");
  EXPECT_EQ(bank->forms, (std::vector<std::string>{"banks", "banked"}));
  VerifyReport report;
  EXPECT_TRUE(VerifyBytes(built.bytes, built, report, stderr));
}

// The reader keeps headwords in unordered containers; this guards against their order, or anything
// else that varies, reaching the output.
TEST(TextSource, SameSourceSameBytes) {
  BuiltDictionary a, b;
  std::vector<std::string> problems;
  ASSERT_TRUE(BuildText(Fixture("small.txt"), a, problems));
  ASSERT_TRUE(BuildText(Fixture("small.txt"), b, problems));
  EXPECT_EQ(a.bytes, b.bytes);
}

}  // namespace
}  // namespace pelu
