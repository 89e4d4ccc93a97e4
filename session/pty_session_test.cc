/*
 * Runs real programs through PtySession and checks their terminal output and final status. Each
 * test starts a child, drains the master with ReadAll, then polls Reap through Wait.
 */
#include "session/pty_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>

namespace pelu::session {
namespace {

// Everything the child writes until it closes the terminal.
std::string ReadAll(PtySession& s) {
  std::string out;
  for (;;) {
    pollfd p{s.master(), POLLIN, 0};
    // Five seconds of silence also end the reading, so a stuck child cannot block the test here.
    if (poll(&p, 1, 5000) <= 0) break;
    char buffer[4096];
    const ssize_t n = read(s.master(), buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the last slave is closed
    out.append(buffer, static_cast<size_t>(n));
  }
  return out;
}

// Tries for about five seconds (500 times 10 ms); -1 means no end was seen.
int Wait(PtySession& s) {
  int status = -1;
  for (int i = 0; i < 500 && !s.Reap(status); ++i) usleep(10000);
  return status;
}

TEST(PtySession, ChildHasATerminalTheEnvironmentAndItsStatus) {
  PtySession s;
  std::string error;
  winsize size{};
  size.ws_row = 30;
  size.ws_col = 100;
  ASSERT_TRUE(s.Start({"sh", "-c",
                       "[ -t 0 ] && printf tty; printf ' %s ' \"$PELU_TEST_VALUE\"; "
                       "stty size; exit 3"},
                      {"PELU_TEST_VALUE=60=4605:5289"}, nullptr, &size, error))
      << error;
  const std::string out = ReadAll(s);
  // The value has an '=' of its own and must arrive whole; stty prints rows before columns.
  EXPECT_NE(out.find("tty 60=4605:5289 30 100"), std::string::npos) << out;
  EXPECT_EQ(Wait(s), 3);
}

TEST(PtySession, SignalledChildReportsAsAShellWould) {
  PtySession s;
  std::string error;
  ASSERT_TRUE(s.Start({"sh", "-c", "kill -TERM $$"}, {}, nullptr, nullptr, error)) << error;
  ReadAll(s);
  EXPECT_EQ(Wait(s), 128 + 15);
}

TEST(PtySession, ProgramThatCannotRunEndsWith127) {
  PtySession s;
  std::string error;
  // The exec fails after the fork, so Start succeeds and the message comes through the terminal.
  ASSERT_TRUE(s.Start({"/nonexistent/shell"}, {}, nullptr, nullptr, error)) << error;
  EXPECT_NE(ReadAll(s).find("cannot run the shell"), std::string::npos);
  EXPECT_EQ(Wait(s), 127);
}

}  // namespace
}  // namespace pelu::session
