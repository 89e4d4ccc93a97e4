#include "dictserver/descriptor_limits.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace pelu {
namespace {

TEST(ServerDescriptors, ClientsFitTheDescriptorsLeft) {
  struct Case {
    int maxClients;
    long limit;
    int inUse;
    int fitted;
  } cases[] = {
      // clients limit  in use  fitted
      {64, 1024, 10, 64}, {100, 16, 6, 8}, {100, 112, 10, 100},
      {100, 111, 10, 99}, {5, 8, 8, 1},  // serves one at least
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClientsWithinDescriptors(c.maxClients, c.limit, c.inUse), c.fitted)
        << c.maxClients << " " << c.limit << " " << c.inUse;
  }
}

// In a child, as the limits are the process's: the soft limit is raised to
// the hard one when the clients need it, and past the hard one the clients
// limit is lowered and said.
TEST(ServerDescriptors, SoftLimitRaisedThenClientsCapped) {
  const pid_t child = fork();
  if (child == 0) {
    rlimit r{32, 64};
    if (setrlimit(RLIMIT_NOFILE, &r) != 0) _exit(10);
    std::string note;
    if (FitClientsToDescriptors(40, note) != 40 || !note.empty()) _exit(11);
    getrlimit(RLIMIT_NOFILE, &r);
    if (r.rlim_cur <= 32) _exit(12);
    if (FitClientsToDescriptors(1000, note) >= 64) _exit(13);
    getrlimit(RLIMIT_NOFILE, &r);
    if (r.rlim_cur != 64) _exit(14);
    if (note.find("limited to 64") == std::string::npos) _exit(15);
    _exit(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 setrlimit, 11 fitted 40, 12 not raised, "
                                       "13 not capped, 14 not at the hard limit, 15 note";
}

}  // namespace
}  // namespace pelu
