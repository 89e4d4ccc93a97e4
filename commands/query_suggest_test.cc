// Runs the built pelu-query suggest on a small data file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "testsupport/query_tool.h"

namespace pelu {
namespace {

class QuerySuggest : public testing::Test {
 protected:
  void SetUp() override {
    if (access(QueryToolPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << QueryToolPath();
    TestDictionary d;
    d.endings[0] = "s";
    d.entries = {
        {.headword = "cat", .definition = "a feline", .markers = "\xE1\x00\xFF", .bucket = 800},
        {.headword = "cot", .definition = "a small bed", .bucket = 800},
        {.headword = "paris", .definition = "capital of France", .markers = "\xFE\xFF"},
    };
    path_ = WriteTempDictFile(d);
    ASSERT_FALSE(path_.empty());
  }
  void TearDown() override {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  ToolOutput Run(const std::string& args) {
    return RunQueryTool("suggest --data " + path_ + " " + args);
  }
  std::string path_;
};

TEST_F(QuerySuggest, OneLineAWord) {
  const ToolOutput o = Run("-n 2 cat pariss");
  EXPECT_EQ(o.status, 0);
  EXPECT_THAT(o.out, testing::MatchesRegex("cat: cat \\(cat, slot 0, 1000\\), "
                                           "cot \\(cot, slot 1, [0-9]+\\)\n"
                                           "pariss: paris \\(Paris, slot 2, [0-9]+\\)\n"));
}

TEST_F(QuerySuggest, JsonObjectAWord) {
  const ToolOutput o = Run("--json -n 1 CATS");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out,
            "{\"word\":\"CATS\",\"candidates\":[{\"form\":\"cats\",\"headword\":\"cat\","
            "\"entry\":0,\"form_index\":1,\"score\":1000}]}\n");
}

TEST_F(QuerySuggest, ReadsStandardInputWithoutWords) {
  const ToolOutput none = Run("-n 1 </dev/null");
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
  const ToolOutput found = Run("-n 1 --json <<'EOF'\ncats\r\ncat\nEOF");
  EXPECT_EQ(found.status, 0);
  EXPECT_THAT(found.out,
              testing::MatchesRegex("\\{\"word\":\"cats\",[^\n]*\"score\":1000\\}\\]\\}\n"
                                    "\\{\"word\":\"cat\",[^\n]*\n"));
  // An empty line is a word without candidates.
  const ToolOutput gap = Run("-n 1 <<'EOF'\ncats\n\npariss\nEOF");
  EXPECT_EQ(gap.status, 1);
  EXPECT_THAT(gap.out, testing::MatchesRegex("cats: cats \\(cat, slot 0, 1000\\)\n"
                                             ": -\n"
                                             "pariss: paris \\(Paris, slot 2, [0-9]+\\)\n"));
}

TEST_F(QuerySuggest, WordsWithoutCandidates) {
  const std::string longWord(41, 'a');
  struct Case {
    std::string args;
    std::string out;
  };
  const Case cases[] = {
      {"-- ''", ": -\n"},
      {longWord, longWord + ": -\n"},
      {"zzzzzzzz", "zzzzzzzz: -\n"},
      {"--json zzzzzzzz", "{\"word\":\"zzzzzzzz\",\"candidates\":[]}\n"},
      // The word as given, in UTF-8, never its bytes as Latin-1.
      {"--json zzzzzzzz\xc3\xaf", "{\"word\":\"zzzzzzzz\xc3\xaf\",\"candidates\":[]}\n"},
  };
  for (const Case& c : cases) {
    const ToolOutput o = Run(c.args);
    EXPECT_EQ(o.status, 1) << c.args;
    EXPECT_EQ(o.out, c.out) << c.args;
  }
  // One word without a candidate among others is enough for status 1.
  EXPECT_EQ(Run("cat zzzzzzzz cot").status, 1);
}

// A line of standard input is read within a bound, however long: the word
// is its first 1024 bytes (no form is that long), the rest of the line is
// passed over, and standard error says so.
TEST_F(QuerySuggest, ALongLineOfStandardInputIsCut) {
  const ToolOutput o =
      RunProgram("(head -c 5000 /dev/zero | tr '\\0' a; printf '\\ncats\\n') | " + QueryToolPath(),
                 "suggest --data " + path_ + " -n 1 2>&1");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out,
            "pelu-query suggest: line 1 is longer than 1024 bytes: only its first 1024 "
            "are read\n" +
                std::string(1024, 'a') + ": -\ncats: cats (cat, slot 0, 1000)\n");
}

TEST_F(QuerySuggest, BytesOutsideTheAlphabet) {
  const ToolOutput o = Run("-n 1 \"$(printf 'c\\377at')\" 'ca t' -- -cat");
  EXPECT_EQ(o.status, 0);
  EXPECT_THAT(o.out, testing::MatchesRegex("c\\\\xffat: cat \\(cat, slot 0, [0-9]+\\)\n"
                                           "ca t: cat \\(cat, slot 0, [0-9]+\\)\n"
                                           "-cat: cat \\(cat, slot 0, [0-9]+\\)\n"));
}

TEST_F(QuerySuggest, BadArguments) {
  for (const char* args :
       {"-n 0 cat", "-n 101 cat", "-n x cat", "-n", "--data", "--frobnicate cat"}) {
    const ToolOutput o = RunQueryTool(
        std::string("suggest ") + (std::string(args) == "--data" ? "" : "--data " + path_ + " ") +
        args + " 2>/dev/null");
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_EQ(o.out, "") << args;
  }
  EXPECT_EQ(RunQueryTool("suggest --data /no/such/file cat 2>/dev/null").status, 1);
}

TEST_F(QuerySuggest, WritesTheIndexSafelyOrSaysWhyNot) {
  const std::string index = path_ + ".sug";
  ToolOutput o = Run("--write-index " + index + " cat");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(access(index.c_str(), R_OK), 0);
  EXPECT_NE(access((index + ".tmp").c_str(), F_OK), 0);  // no fixed temporary name
  std::remove(index.c_str());
  // A folder that is not there: the system's reason, and the path escaped.
  o = Run("--write-index '/no/such/\033[2J.sug' 2>&1");
  EXPECT_EQ(o.status, 1);
  EXPECT_THAT(o.out, testing::HasSubstr("cannot write /no/such/\\033[2J.sug: No such file"));
  EXPECT_EQ(o.out.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace pelu

namespace pelu {
namespace {

// The program's own dictionary: its saved index holds the lexicon's whole
// vocabulary, whose words without an entry come without a slot.
TEST(QuerySuggestOwnData, TheLexiconsWordsComeWithoutASlot) {
  const std::string data = PELU_BUILD_DATA_DIR;
  if (access((data + "/PELU.lex").c_str(), R_OK) != 0 ||
      access((data + "/PELU.sug").c_str(), R_OK) != 0)
    GTEST_SKIP() << "PELU.lex or PELU.sug not built";
  ToolOutput o = RunQueryTool("suggest -n 3 hippopotamous subpena cat");
  EXPECT_EQ(o.status, 0);
  EXPECT_THAT(o.out,
              testing::MatchesRegex("hippopotamous: hippopotamus \\(hippopotamus, [0-9]+\\).*\n"
                                    "subpena: subpoena \\(subpoena, [0-9]+\\).*\n"
                                    "cat: cat \\(cat, slot [0-9]+, 1000\\).*\n"));
  // Once the way to the lexicon's words; the same answer.
  EXPECT_EQ(RunQueryTool("suggest --all-words -n 3 hippopotamous subpena cat").out, o.out);
  o = RunQueryTool("suggest --json -n 1 subpena cat");
  const size_t newline = o.out.find('\n');
  ASSERT_NE(newline, std::string::npos) << o.out;
  const nlohmann::json word = nlohmann::json::parse(o.out.substr(0, newline))["candidates"][0];
  EXPECT_EQ(word["form"], "subpoena");
  EXPECT_EQ(word["in_data"], false);
  EXPECT_FALSE(word.contains("entry"));
  const nlohmann::json entry = nlohmann::json::parse(o.out.substr(newline + 1))["candidates"][0];
  EXPECT_EQ(entry["form"], "cat");
  EXPECT_TRUE(entry.contains("entry"));
  EXPECT_FALSE(entry.contains("in_data"));

  // The same files without the lexicon they were made with: the saved index
  // is not used, and the dictionary's own forms are all there is.
  char dir[] = "/tmp/pelu-test-own-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string copy = std::string(dir) + "/PELU.dat";
  ASSERT_EQ(symlink((data + "/PELU.dat").c_str(), copy.c_str()), 0);
  ASSERT_EQ(symlink((data + "/PELU.sug").c_str(), (std::string(dir) + "/PELU.sug").c_str()), 0);
  o = RunQueryTool("suggest -n 3 --data " + copy + " hippopotamous cat");
  EXPECT_EQ(o.out.find("hippopotamus"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\ncat: cat (cat, slot "), std::string::npos) << o.out;
  std::remove((std::string(dir) + "/PELU.sug").c_str());
  std::remove(copy.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace pelu
