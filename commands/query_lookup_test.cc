// Runs the built pelu-query lookup on a small data file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "testsupport/query_tool.h"

namespace pelu {
namespace {

// Standard error goes to the end of the output, after a line "--".
ToolOutput RunTool(const std::string& args) {
  char errName[] = "/tmp/pelu-lookup-err-XXXXXX";
  const int fd = mkstemp(errName);
  close(fd);
  ToolOutput o = RunQueryTool(args + " 2>" + errName);
  std::FILE* err = std::fopen(errName, "r");
  std::string errors;
  char buffer[4096];
  size_t n;
  while (err != nullptr && (n = std::fread(buffer, 1, sizeof buffer, err)) > 0) {
    errors.append(buffer, n);
  }
  if (err != nullptr) std::fclose(err);
  std::remove(errName);
  if (!errors.empty()) o.out += "--\n" + errors;
  return o;
}

class QueryLookUp : public testing::Test {
 protected:
  void SetUp() override {
    if (access(QueryToolPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << QueryToolPath();
    TestDictionary d;
    d.endings = {{0, "s"}, {1, ".9"}};
    d.entries = {
        {.headword = "cast",
         .definition = "to throw }ball_force",
         .markers = Bytes({0xE1, 0, 0xFF}),
         .split = 8},
        {.headword = "cost", .definition = "a price"},
        {.headword = "paris", .definition = "a city", .markers = Bytes({0xE1, 0, 0xFE, 0xFF})},
        {.headword = "pare", .definition = "to trim"},
        {.headword = "tame", .definition = "not wild", .markers = Bytes({0xE1, 1, 0xFF})},
    };
    path_ = WriteTempDictFile(d);
    ASSERT_FALSE(path_.empty());
  }
  void TearDown() override {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  // The output of a run that exits with status.
  std::string Run(const std::string& args, int status = 0) {
    ToolOutput o = RunTool("lookup --data " + path_ + " " + args);
    EXPECT_EQ(o.status, status) << args << "\n" << o.out;
    return o.out;
  }
  std::string path_;
};

TEST_F(QueryLookUp, Json) {
  EXPECT_EQ(Run("--json casts"),
            "{\"word\":\"casts\",\"grade\":3,\"mark\":\"***\",\"current_word\":\"casts\","
            "\"entry\":0,\"headword\":\"cast\",\"definition\":\"to throw the ball with force\","
            "\"split\":8,\"forms\":[\"casts\"],\"preview\":\"cost\",\"first_pass\":4,"
            "\"second_pass\":0}\n");
  EXPECT_EQ(Run("--json --all paris"),
            "{\"word\":\"paris\",\"grade\":3,\"mark\":\"***\",\"current_word\":\"Paris\","
            "\"entry\":0,\"headword\":\"Paris\",\"definition\":\"a city\",\"split\":0,"
            "\"forms\":[\"Pariss\"],\"preview\":\"pare\",\"first_pass\":2,\"second_pass\":0,"
            "\"entries\":[\"Paris\",\"pare\"]}\n");
  EXPECT_EQ(Run("--json --all zzz", 1),
            "{\"word\":\"zzz\",\"grade\":0,\"mark\":\"  ?  \",\"current_word\":null,"
            "\"entry\":null,\"headword\":null,\"definition\":null,\"split\":null,\"forms\":[],"
            "\"preview\":null,\"first_pass\":0,\"second_pass\":0,\"entries\":[]}\n");
}

TEST_F(QueryLookUp, ReadableAndTheFieldsRules) {
  EXPECT_EQ(Run("'1Cast!'"),
            "word        \"Cast\"\n"
            "mark        \"***\"\n"
            "current     \"cast\"\n"
            "headword    \"cast\"\n"
            "definition  \"to throw\"\n"
            "            \"the ball with force\"\n"
            "forms       \"casts\"\n"
            "preview     \"cost\"\n"
            "entry       slot 0\n"
            "passes      4 + 0 slots\n"
            "\n"
            "--\n"
            "pelu-query lookup: \"1Cast!\" taken as \"Cast\" (characters the field does not "
            "take dropped)\n");
  const std::string out = Run("--json abcdefghijklmnopqrstuvwxyz", 1);
  EXPECT_NE(out.find("\"word\":\"abcdefghijklmnopqrst\""), std::string::npos) << out;
  EXPECT_NE(out.find("(cut at 20 characters)"), std::string::npos) << out;
}

TEST_F(QueryLookUp, BadSelectorLine) {
  // "tame" carries a record ".9".  Typed "tame" meets it once (the headword
  // matches before any forms are built, then once for display); "time" meets
  // it while ranking too.
  const std::string line = "\n** Error in RoredIre**\n";
  std::string out = Run("tame");
  EXPECT_EQ(out.substr(0, line.size() + 4), line + "word") << out;
  out = Run("time");
  EXPECT_EQ(out.substr(0, 2 * line.size() + 4), line + line + "word") << out;
  out = Run("--json tame");
  EXPECT_EQ(out.substr(0, 1), "{") << out;
  EXPECT_EQ(out.substr(out.size() - line.size() - 3), "--\n" + line) << out;
}

// From a hundred words on the tool reads the whole file once instead of
// bucket by bucket; what each word gets must not change.
TEST_F(QueryLookUp, ABatchGivesWhatEachWordGivesAlone) {
  const std::string words[] = {"casts", "cost", "paris",  "pare", "tame",  "tamed", "zzz",
                               "cst",   "kast", "parris", "time", "coast", "tames"};
  const size_t kinds = sizeof words / sizeof words[0];
  // Standard output, and the count of lines on standard error (the bad
  // selector's, which --json sends there).
  auto split = [](const std::string& out, int& errorLines) {
    const size_t mark = out.rfind("--\n");
    const std::string errors = mark == std::string::npos ? "" : out.substr(mark + 3);
    errorLines += static_cast<int>(std::count(errors.begin(), errors.end(), '\n'));
    return mark == std::string::npos ? out : out.substr(0, mark);
  };
  std::vector<std::string> alone(kinds);
  std::vector<int> aloneErrors(kinds, 0);
  for (size_t k = 0; k < kinds; ++k)
    alone[k] = split(Run("--json --all " + words[k], words[k] == "zzz" ? 1 : 0), aloneErrors[k]);

  std::string batch;
  std::string expected;
  int expectedErrors = 0;
  for (size_t i = 0; i < 120; ++i) {
    batch += " " + words[i % kinds];
    expected += alone[i % kinds];
    expectedErrors += aloneErrors[i % kinds];
  }
  int batchErrors = 0;
  EXPECT_EQ(split(Run("--json --all" + batch, 1), batchErrors), expected);
  EXPECT_EQ(batchErrors, expectedErrors);
  EXPECT_GT(expectedErrors, 0);
}

// As a script tests it: 0 when every word found its entry, 1 when some word
// found nothing, whatever the others found.
TEST_F(QueryLookUp, ExitStatusTellsWhetherEveryWordWasFound) {
  struct Case {
    const char* words;
    int status;
  };
  const Case cases[] = {
      {"cast", 0}, {"kast cost paris", 0}, {"zzz", 1}, {"cast zzz", 1}, {"--json zzz cast", 1},
  };
  for (const Case& c : cases) Run(c.words, c.status);
}

TEST_F(QueryLookUp, WithoutWordsReadsStandardInput) {
  // As suggest does: one word a line, a CR before the newline dropped.
  const std::string words = path_ + ".words";
  std::FILE* f = std::fopen(words.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("casts\r\nzzz\n", f);
  std::fclose(f);
  EXPECT_EQ(Run("--json < " + words, 1), Run("--json casts zzz", 1));
  std::remove(words.c_str());
  EXPECT_EQ(Run("< /dev/null"), "");
}

TEST_F(QueryLookUp, DefinitionsInTheWindowsCharacterSetComeOutAsUtf8) {
  TestDictionary d;
  d.entries = {{.headword = "cafe", .definition = "a caf\x82"}};
  const std::string path = WriteTempDictFile(d);
  ASSERT_FALSE(path.empty());
  const ToolOutput o = RunTool("lookup --data " + path + " --json cafe");
  std::remove(path.c_str());
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("\"definition\":\"a caf\xc3\xa9\""), std::string::npos) << o.out;
}

TEST_F(QueryLookUp, Errors) {
  EXPECT_EQ(RunTool("lookup --bogus word").status, 2);
  EXPECT_EQ(RunTool("lookup --data").status, 2);
  EXPECT_EQ(RunTool("lookup --data /nonexistent/PELU.dat word").status, 1);
  EXPECT_EQ(RunTool("lookup --help").status, 0);
  // An unknown option is named with its control characters escaped.
  const ToolOutput o = RunTool("lookup \"--x$(printf '\\033]0;t\\007')\" word");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "--\npelu-query lookup: unknown option --x\\033]0;t\\007\n") << o.out;
}

}  // namespace
}  // namespace pelu
