// Runs the built pelu-query on small data files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "testsupport/query_tool.h"

namespace pelu {
namespace {

// Standard error comes with standard output, in the order written.
ToolOutput RunTool(const std::string& args) { return RunQueryTool(args + " 2>&1"); }

// Each test gets its own data file of four entries, written before it and removed after it, so no
// test depends on what another left behind.
class QueryScan : public testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves path_ empty. TearDown still runs, and its test for an empty path keeps it
    // from removing anything.
    if (access(QueryToolPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << QueryToolPath();
    TestDictionary d;
    d.entries = {
        {.headword = "bobcat",
         .definition = "a wild cat of North America, with a short tail",
         .split = 28},
        {.headword = "cats", .definition = "more than one \"cat\""},
        {.headword = "paris", .definition = "capital of France", .markers = "\xFE\xFF"},
        // A title-setting headword and a switch to the line-drawing set.
        {.headword = "ab\x1b]2;t\x1b\\", .definition = "drawing \x1b(0 set"},
    };
    path_ = WriteTempDictFile(d);
    ASSERT_FALSE(path_.empty());
  }
  void TearDown() override {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  std::string path_;
};

TEST_F(QueryScan, PrintsHitsAsListed) {
  // Both hits come from the definitions: "cat" stands alone in "a wild cat" and between the quotes
  // of "cats". The headwords hold it only inside a longer word.
  ToolOutput o = RunTool("scan --data " + path_ + " --whole-word cat");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out,
            "bobcat               a wild cat of North America,\n"
            "                     with a short tail\n"
            "cats                 more than one \"cat\"\n");
  // The headword is stored as "paris" with markers and must come out as "Paris". An entry given no
  // split reports 0.
  o = RunTool("scan --data " + path_ + " --json France");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out,
            "[\n  {\"headword\": \"Paris\", \"definition\": \"capital of France\", "
            "\"split\": 0}\n]\n");
  o = RunTool("scan --data " + path_ + " --json --whole-word zebra");
  EXPECT_EQ(o.out, "[]\n");
  EXPECT_EQ(o.status, 1);  // as grep: nothing found
  o = RunTool("scan --data " + path_ + " zebra");
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.status, 1);
}

TEST_F(QueryScan, ControlCharactersReachTheTerminalEscaped) {
  ToolOutput o = RunTool("scan --data " + path_ + " drawing");
  EXPECT_EQ(o.status, 0);
  // The escaped headword takes 15 columns (2 + 4 + 4 + 4 + 1), so six spaces bring the definition
  // to the same column as after "bobcat" and its 15 spaces.
  EXPECT_EQ(o.out, "ab\\033]2;t\\033\\      drawing \\033(0 set\n");
  o = RunTool("scan --data " + path_ + " --json drawing");
  EXPECT_NE(o.out.find("\"ab\\u001b]2;t\\u001b\\\\\""), std::string::npos) << o.out;
  // The search text, cut to the field's 20 characters, is named escaped too.
  o = RunTool("scan --data " + path_ + " \"abcdefghijklmnopq$(printf '\\033[2J')\"");
  // The cut counts characters before escaping: 17 letters, the escape character, "[" and "2" make
  // 20, and "J" is dropped.
  EXPECT_EQ(o.out, "pelu-query: search text cut to 20 characters: abcdefghijklmnopq\\033[2\n");
}

TEST_F(QueryScan, RefusesWhatTheWindowRefuses) {
  for (const char* text : {"''", "ca", "the", "without"}) {
    const ToolOutput o = RunTool("scan --data " + path_ + " " + text);
    // A refused text and a text without hits both give status 1, so only the message tells them
    // apart.
    EXPECT_EQ(o.status, 1) << text;
    EXPECT_EQ(o.out, "Not Valid for SCAN\n") << text;
  }
  EXPECT_EQ(RunTool("scan --data " + path_ + " No").status, 0);  // "North"
  EXPECT_EQ(RunTool("scan --data /no/such/file cat").status, 1);
  // Leaving out the search text is an error in the arguments, hence 2 and not the 1 of a file that
  // cannot be opened.
  EXPECT_EQ(RunTool("scan --data " + path_).status, 2);
}

}  // namespace
}  // namespace pelu
