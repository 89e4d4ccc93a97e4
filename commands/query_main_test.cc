// Runs the built pelu-query for what its dispatcher itself answers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "testsupport/query_tool.h"

namespace pelu {
namespace {

class QueryMain : public testing::Test {
 protected:
  void SetUp() override {
    if (access(QueryToolPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << QueryToolPath();
  }
};

TEST_F(QueryMain, VersionAndHelp) {
  ToolOutput o = RunQueryTool("--version");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, std::string("pelu-query (Pelu) ") + PELU_VERSION_TEXT + "\n");
  o = RunQueryTool("--help");
  EXPECT_EQ(o.status, 0);
  for (const char* part : {"--version", "2 is always bad arguments", "1 when some WORD found",
                           "1 when none was (as grep)"})
    EXPECT_NE(o.out.find(part), std::string::npos) << part;
}

// Arguments echoed in usage errors cannot send the terminal a sequence.
TEST_F(QueryMain, UsageErrorsShowArgumentsEscaped) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"\"$(printf 'x\\033]0;t\\007')\"",
       "pelu-query: unknown command 'x\\033]0;t\\007' (see pelu-query --help)\n"},
      {"check \"$(printf '\\033[2J')\"",
       "pelu-query check: unexpected argument '\\033[2J' (see pelu-query --help)\n"},
  };
  for (const Case& c : cases) {
    const ToolOutput o = RunQueryTool(std::string(c.args) + " 2>&1");
    EXPECT_EQ(o.status, 2) << c.args;
    EXPECT_EQ(o.out, c.says);
  }
}

// A FIFO as the data file is refused at once by every command that reads
// one, not waited on in open() (timeout ends a command that waits).
TEST_F(QueryMain, AFifoAsTheDataFileIsRefusedAtOnce) {
  char dir[] = "/tmp/pelu-query-fifo-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string fifo = std::string(dir) + "/PELU.dat";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Each names itself and the reason, in the same words.
  for (const char* command : {"check", "suggest cat", "lookup cat", "scan cat"}) {
    const ToolOutput o = RunProgram("timeout 5 " + QueryToolPath(),
                                    std::string(command) + " --data " + fifo + " 2>&1");
    const std::string name = std::string(command).substr(0, std::string(command).find(' '));
    EXPECT_EQ(o.status, 1) << command << "\n" << o.out;
    EXPECT_EQ(o.out, "pelu-query " + name + ": cannot open " + fifo + ": not a regular file\n");
  }
  std::remove(fifo.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace pelu
