/*
 * Checks when a registered temporary file is removed by a stopping signal. A case makes a file,
 * forks a child that registers it and raises the signal, then judges from the parent by the
 * child's exit status and whether the file still exists.
 */
#include "dictfile/temporary_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

namespace pelu {
namespace {

// Distinct from the child's other statuses: 3 for a refused registration, 0 for surviving the
// signal.
constexpr int kOwnStatus = 7;
void OwnHandler(int) { _exit(kOwnStatus); }

// Each case runs in a child, since the signal ends the process.
TEST(TemporaryFile, RemovedOnlyWhenAStoppingSignalEndsTheWrite) {
  struct Case {
    const char* name;
    int signal_number;
    void (*before)(int);  // the disposition the program had set
    bool forgotten;
    bool removed;
  } cases[] = {
      {"interrupt", SIGINT, SIG_DFL, false, true},
      {"terminate", SIGTERM, SIG_DFL, false, true},
      {"hang-up", SIGHUP, SIG_DFL, false, true},
      {"ignored signal stays ignored", SIGHUP, SIG_IGN, false, false},
      {"the program's own handler stays", SIGTERM, OwnHandler, false, false},
      {"renamed into place", SIGTERM, SIG_DFL, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char name[] = "/tmp/pelu-temporary-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Must come before RemoveOnSignal, which looks at the current disposition to decide whether
      // to take the signal over.
      std::signal(c.signal_number, c.before);
      if (!RemoveOnSignal(name)) _exit(3);
      if (c.forgotten) ForgetTemporaryFile(name);
      raise(c.signal_number);
      // Reached when the signal is ignored and raise returns.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const bool ended_by_signal = WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number;
    EXPECT_EQ(ended_by_signal, c.before == SIG_DFL);
    if (c.before == OwnHandler) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kOwnStatus);
    EXPECT_EQ(access(name, F_OK) != 0, c.removed);
    // Clears up the cases that keep the file; for the others it fails without effect.
    unlink(name);
  }
}

TEST(TemporaryFile, RefusesAPathThatDoesNotFit) {
  EXPECT_FALSE(RemoveOnSignal(""));
  // 5000 characters exceed PATH_MAX, which is 4096 on Linux.
  EXPECT_FALSE(RemoveOnSignal(std::string(5000, 'a')));
}

}  // namespace
}  // namespace pelu
