// The options that define, suggest, lookup and spell share, through the
// built pelu-query: each bad argument's message and exit status, the help,
// and "--".  No case needs a data file: each fails, or asks for the help,
// before one is opened.
#include "commands/command_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testsupport/query_tool.h"

namespace pelu {
namespace {

TEST(CommandOptions, BadArgumentsSayWhatIsWrongAndExitTwo) {
  if (access(QueryToolPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << QueryToolPath();
  const struct {
    const char* args;
    const char* says;  // standard error, standard output going nowhere
  } kCases[] = {
      {"define --nope dog", "pelu-query define: unknown option --nope\n"},
      {"define -x", "pelu-query define: unknown option -x\n"},
      {"define --data", "pelu-query define: --data needs a file\n"},
      {"define dog --data", "pelu-query define: --data needs a file\n"},
      {"define \"$(printf -- '--\\033[2J')\"", "pelu-query define: unknown option --\\033[2J\n"},
      {"suggest --nope", "pelu-query suggest: unknown option --nope\n"},
      {"suggest -n", "pelu-query suggest: -n needs a number\n"},
      {"suggest -n 0 cat", "pelu-query suggest: -n takes 1 to 100, not 0\n"},
      {"suggest -n 101 cat", "pelu-query suggest: -n takes 1 to 100, not 101\n"},
      {"suggest -n 5x cat", "pelu-query suggest: -n takes 1 to 100, not 5x\n"},
      {"suggest -n 0 --nope", "pelu-query suggest: -n takes 1 to 100, not 0\n"},
      {"suggest --nope -n 0", "pelu-query suggest: unknown option --nope\n"},
      {"suggest --data", "pelu-query suggest: --data needs a file\n"},
      {"suggest --write-index", "pelu-query suggest: --write-index needs a file\n"},
      {"suggest \"$(printf -- '-\\007')\"", "pelu-query suggest: unknown option -\\007\n"},
      {"lookup --nope", "pelu-query lookup: unknown option --nope\n"},
      {"lookup --data", "pelu-query lookup: --data needs a file\n"},
      {"lookup -n 3", "pelu-query lookup: unknown option -n\n"},
      {"spell --nope", "pelu-query spell: unknown option --nope\n"},
      {"spell --data f", "pelu-query spell: unknown option --data\n"},
      {"spell -n", "pelu-query spell: -n needs a number\n"},
      {"spell -n 101", "pelu-query spell: -n takes 0 to 100, not 101\n"},
      {"spell -n -1", "pelu-query spell: -n takes 0 to 100, not -1\n"},
      {"spell --lexicon", "pelu-query spell: --lexicon needs a file\n"},
  };
  for (const auto& c : kCases) {
    const ToolOutput o = RunQueryTool(std::string(c.args) + " 2>&1 >/dev/null");
    EXPECT_EQ(o.status, 2) << c.args;
    EXPECT_EQ(o.out, c.says) << c.args;
  }
}

TEST(CommandOptions, HelpComesFirstAndDoubleDashEndsTheOptions) {
  if (access(QueryToolPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << QueryToolPath();
  const struct {
    const char* args;
    const char* usage;  // the first line of standard output
  } kHelp[] = {
      {"define --help", "usage: pelu-query define [--data FILE] [--json] [--] [WORD...]"},
      {"define -h --nope", "usage: pelu-query define [--data FILE] [--json] [--] [WORD...]"},
      {"suggest --help",
       "usage: pelu-query suggest [--data FILE] [--json] [-n N] [--write-index FILE] [--] "
       "[WORD...]"},
      {"lookup -h", "usage: pelu-query lookup [--data FILE] [--json] [--all] [--] [WORD...]"},
      {"spell --help",
       "usage: pelu-query spell [--json] [--code] [-n N] [--lexicon FILE] [--] [FILE...]"},
  };
  for (const auto& c : kHelp) {
    const ToolOutput o = RunQueryTool(std::string(c.args) + " 2>&1");
    EXPECT_EQ(o.status, 0) << c.args;
    EXPECT_EQ(o.out.substr(0, o.out.find('\n')), c.usage) << c.args;
  }
  // After "--" an option is a word (for spell, a file to read), and an
  // unknown option only before it.
  ToolOutput o = RunQueryTool("spell -- --nope 2>&1 >/dev/null");
  EXPECT_EQ(o.out, "pelu-query spell: --nope: No such file or directory\n");
  o = RunQueryTool("spell --nope -- x 2>&1 >/dev/null");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "pelu-query spell: unknown option --nope\n");
}

}  // namespace
}  // namespace pelu
