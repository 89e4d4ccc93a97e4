/*
 * Checks the shared argument and output helpers by calling them, then checks the built pelu-query
 * through the shell. RunQuery catches the program's exit status and both its streams in files of a
 * temporary directory. The tests that need the program are skipped when it is not built, so a run
 * without it covers the helpers alone.
 */
#include "commands/output.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dictfile/displayed_text.h"

namespace pelu {
namespace {

TEST(JsonString, TakesTheBytesAsUtf8AndReplacesWhatIsNot) {
  struct Case {
    std::string bytes;
    // The whole literal, with its quotes.
    std::string json;
  } const cases[] = {
      {"knight", "\"knight\""},
      {"", "\"\""},
      {"o\"k\\", "\"o\\\"k\\\\\""},
      {"\x01\x1f", "\"\\u0001\\u001f\""},
      // Every control character as \u00XX, also those JSON has short escapes for.
      {"\x08\x09\x0a\x0c\x0d", "\"\\u0008\\u0009\\u000a\\u000c\\u000d\""},
      {"a\\f", "\"a\\\\f\""},  // a backslash and an f stay that
      {"\x21"
       "eetah",
       "\"!eetah\""},
      {"na\xc3\xafve", "\"na\xc3\xafve\""},                                  // U+00EF as given
      {"\xe2\x94\x80\xf0\x9f\x98\x80", "\"\xe2\x94\x80\xf0\x9f\x98\x80\""},  // U+2500, U+1F600
      // Bytes that are no UTF-8 character: each a U+FFFD, the rest kept.
      {"caf\xe9", "\"caf\xef\xbf\xbd\""},
      {"a\xff\x80"
       "b",
       "\"a\xef\xbf\xbd\xef\xbf\xbd"
       "b\""},
      {"\xc3", "\"\xef\xbf\xbd\""},  // cut sequence
      {"ice cream-'", "\"ice cream-'\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.bytes), c.json) << c.bytes;
}

TEST(DataText, IsTheWindowsCharacterSet) {
  // 82h, C4h and CDh become U+00E9, U+2500 and U+2550. JsonString would take the same bytes as
  // broken UTF-8 and give U+FFFD for them.
  EXPECT_EQ(JsonText(DataText("caf\x82 \xc4\xcd")), "\"caf\xc3\xa9 \xe2\x94\x80\xe2\x95\x90\"");
  EXPECT_EQ(JsonText(DataText("plain")), "\"plain\"");
}

TEST(QuotedInput, CutsALongArgument) {
  EXPECT_EQ(QuotedInput("short\x01"), "short\\x01");
  const std::string huge(100000, 'a');
  // An a needs no escape, so the letters shown are exactly the bytes kept.
  EXPECT_EQ(QuotedInput(huge), std::string(kQuotedBytes, 'a') + "...");
}

TEST(Readable, ShowsPrefixCodesAndEscapesTheRest) {
  // The literal is split because a hex escape takes in every hex digit that follows, and the e's
  // of "eetah" are hex digits.
  EXPECT_EQ(ReadableWord("\x21"
                         "eetah"),
            "[ch]eetah");
  EXPECT_EQ(ReadableWord("\x2D"
                         "-run"),
            "[over]-run");
  EXPECT_EQ(ReadableWord("\x23"), "[in]");
  EXPECT_EQ(ReadableWord("zebra"), "zebra");
  EXPECT_EQ(ReadableWord("a\x01\xe9\\\""), "a\\x01\\xe9\\x5c\\x22");
  // Only the first byte can be a code.
  EXPECT_EQ(ReadableWord("a!-"), "a!-");
  EXPECT_EQ(ReadableKey("\x29"
                        "sp"),
            "[kr]sp");
  EXPECT_EQ(ReadableKey("\x27"), "[sk]");
  // 27h at the start of a coded word is a plain apostrophe; only ReadableKey shows it as [sk].
  EXPECT_EQ(ReadableWord("'tis"), "'tis");
  EXPECT_EQ(ReadableText("Hello"), "Hello");
  // The same bytes as in the line above: H is a prefix code when they are read as a coded word,
  // and a letter when they are read as text.
  EXPECT_EQ(ReadableWord("Hello"), "[phas]ello");
}

TEST(PrepareWord, LowerCasesAndCodesUnlessRaw) {
  // One byte more than the longest word, for the terminator.
  char coded[kMaxWordArgument + 1];
  PrepareWord("CHEETAH", false, coded);
  EXPECT_STREQ(coded,
               "\x21"
               "eetah");
  // Becomes "kombat" first; then the single code 5Bh takes the place of "kom".
  PrepareWord("Kombat", false, coded);
  EXPECT_STREQ(coded,
               "\x5B"
               "bat");
  PrepareWord("\xc9t\xc9", false, coded);  // only A to Z are folded
  EXPECT_STREQ(coded, "\xc9t\xc9");
  // Raw keeps the capital and leaves the "Ch" uncoded.
  PrepareWord("Cheetah", true, coded);
  EXPECT_STREQ(coded, "Cheetah");
}

// The arguments stay alive for as long as the words parsed from them.
struct Arguments {
  explicit Arguments(std::vector<std::string> given) : args(std::move(given)) {}

  std::vector<std::string> args;
  WordArguments parsed;
  std::string error;

  // parsed.words keeps pointers into args, so argv may go when this returns but args must stay
  // unchanged. parsed is not cleared first, so each parse needs its own Arguments.
  ParseResult Parse(bool allowRaw) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return ParseWordArguments(static_cast<int>(argv.size()), argv.data(), allowRaw, parsed, error);
  }
};

TEST(ParseWordArguments, OptionsAndWords) {
  // The first "--" ends the options and is no word itself, so the second "--json" is one: the
  // words are a, b, --json and -.
  Arguments a({"key", "--json", "a", "--raw", "b", "--", "--json", "-"});
  ASSERT_EQ(a.Parse(true), ParseResult::kWords);
  EXPECT_TRUE(a.parsed.json);
  EXPECT_TRUE(a.parsed.raw);
  ASSERT_EQ(a.parsed.words.size(), 4u);
  EXPECT_STREQ(a.parsed.words[2], "--json");
  EXPECT_STREQ(a.parsed.words[3], "-");

  Arguments help({"key", "--help"});
  EXPECT_EQ(help.Parse(true), ParseResult::kHelp);
  // 28 bytes is the longest word taken; the 29 in the Errors test holds the limit from the other
  // side.
  Arguments longest({"key", std::string(28, 'a')});
  EXPECT_EQ(longest.Parse(true), ParseResult::kWords);
}

TEST(ParseWordArguments, Errors) {
  struct Case {
    std::vector<std::string> args;
    bool allowRaw;
    const char* errorContains;
  } const cases[] = {
      {{"key"}, true, "no words"},
      {{"key", "--json"}, true, "no words"},
      {{"key", "--bogus", "a"}, true, "unknown option '--bogus'"},
      {{"respell", "--raw", "a"}, false, "unknown option '--raw'"},
      {{"key", std::string(29, 'a')}, true, "longer than 28 bytes"},
  };
  for (const auto& c : cases) {
    Arguments a(c.args);
    EXPECT_EQ(a.Parse(c.allowRaw), ParseResult::kError);
    EXPECT_NE(a.error.find(c.errorContains), std::string::npos) << a.error;
    // ReadWordArguments prints the error inside a single line and adds the newline itself.
    EXPECT_EQ(a.error.find('\n'), std::string::npos) << a.error;
  }
}

// The real binary: exit status and the streams it writes.
struct QueryRun {
  int status;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as empty.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// arguments goes to the shell as it stands, so a case can use quotes and $(printf ...) and must
// quote for itself whatever the shell would change. Each run has a directory of its own, so runs
// at the same time do not share files.
QueryRun RunQuery(const std::string& arguments) {
  // mkdtemp writes the name it chose over the X's, so this has to be an array that can be changed.
  char dir[] = "/tmp/pelu-query-test-XXXXXX";
  if (mkdtemp(dir) == nullptr) return QueryRun{-1, "", ""};
  const std::string out = std::string(dir) + "/out";
  const std::string err = std::string(dir) + "/err";
  const std::string command =
      std::string(PELU_BUILD_DIR) + "/tools/pelu-query " + arguments + " >" + out + " 2>" + err;
  const int raw_status = std::system(command.c_str());
  // A program ended by a signal gives -1, which matches neither of the statuses the tests expect,
  // 0 and 2. Both files are read here, before they are removed.
  QueryRun run{WIFEXITED(raw_status) ? WEXITSTATUS(raw_status) : -1, ReadFile(out), ReadFile(err)};
  std::remove(out.c_str());
  std::remove(err.c_str());
  // rmdir takes only an empty directory, so the two files go first.
  rmdir(dir);
  return run;
}

bool QueryBinaryExists() {
  return access((std::string(PELU_BUILD_DIR) + "/tools/pelu-query").c_str(), X_OK) == 0;
}

TEST(PeluQuery, BadArgumentsGiveOneLineAndStatusTwo) {
  if (!QueryBinaryExists()) GTEST_SKIP() << "pelu-query not built";
  // No words, with and without an option; an unknown option; a word of 29 letters, one over the
  // limit; and an unknown command.
  const char* const cases[] = {"key", "respell --json", "key --nope word",
                               "respell abcdefghijklmnopqrstuvwxyzabc", "nosuchcommand x"};
  for (const char* arguments : cases) {
    const QueryRun run = RunQuery(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    ASSERT_FALSE(run.err.empty()) << arguments;
    // The first newline is the last byte, so there is exactly one line and it is finished.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << arguments << ": " << run.err;
  }
}

TEST(PeluQuery, LongArgumentsAreQuotedInPart) {
  if (!QueryBinaryExists()) GTEST_SKIP() << "pelu-query not built";
  const std::string huge(100000, 'x');
  // The long text comes as a word, as an option, as the command name and as the number of -n.
  for (const std::string& arguments :
       {"key " + huge, "key --" + huge + " a", huge, "lookup --" + huge, "check " + huge,
        "suggest -n " + huge + " a", "lookup " + huge}) {
    const QueryRun run = RunQuery(arguments);
    EXPECT_LT(run.err.size(), 300u) << arguments.substr(0, 20);
    // The x's followed by dots show that the argument is quoted and cut, not just left out.
    EXPECT_NE(run.err.find(std::string(20, 'x') + "..."), std::string::npos)
        << arguments.substr(0, 20) << ": " << run.err.substr(0, 300);
  }
}

TEST(PeluQuery, JsonLines) {
  if (!QueryBinaryExists()) GTEST_SKIP() << "pelu-query not built";
  QueryRun run = RunQuery("key --json Knight cheetah");
  EXPECT_EQ(run.status, 0);
  // Compared as whole lines, so the order of the fields counts too. "word" keeps the capital as
  // given; the lower-casing shows only from "coded" on.
  EXPECT_EQ(run.out,
            "{\"word\":\"Knight\",\"coded\":\"knight\",\"key\":\"nt\",\"reduced\":\"nite\","
            "\"bucket\":15480}\n"
            "{\"word\":\"cheetah\",\"coded\":\"!eetah\",\"key\":\"!t\",\"reduced\":\"!eta\","
            "\"bucket\":3080}\n");
  run = RunQuery("respell --json kemist cat");
  EXPECT_EQ(run.status, 0);
  // "kemist" is respelt with 21h, the code for "ch", in place of its k and gets a second key from
  // that; "cat" comes back unchanged with result 0 and the same key twice.
  EXPECT_EQ(run.out,
            "{\"word\":\"kemist\",\"coded\":\"kemist\",\"first_key\":\"kmst\",\"result\":1,"
            "\"respelt\":\"!emist\",\"second_key\":\"!mst\"}\n"
            "{\"word\":\"cat\",\"coded\":\"cat\",\"first_key\":\"kt\",\"result\":0,"
            "\"respelt\":\"cat\",\"second_key\":\"kt\"}\n");
  // A word beyond ASCII comes back as given; bytes that are no UTF-8 come
  // back as U+FFFD, so a JSON reader takes every line.
  run = RunQuery("key --json na\xc3\xafve \"$(printf 'a\\377')\"");
  EXPECT_EQ(run.status, 0);
  std::istringstream lines(run.out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(JsonValue::parse(line, nullptr, false)["word"], "na\xc3\xafve") << line;
  ASSERT_TRUE(std::getline(lines, line));
  // FFh occurs in no UTF-8 text, so that one byte comes back as one U+FFFD after the a.
  EXPECT_EQ(JsonValue::parse(line, nullptr, false)["word"], "a\xef\xbf\xbd") << line;
}

}  // namespace
}  // namespace pelu
