// The resident session's take-over, against a pseudo-terminal whose far end
// the test plays.
#include "session/outer_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace pelu::session {
namespace {

// The master side plays the terminal: what Type writes there reaches the session as input on
// slave(), and what the session writes to slave() comes back from Output. The destructor closes
// both ends, so an OuterTerminal built on it must be declared later, to be destroyed first.
class FarEnd {
 public:
  FarEnd() {
    // O_NOCTTY keeps the pair from becoming the test process's controlling terminal; grantpt and
    // unlockpt must come before the slave is opened.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    termios modes;
    tcgetattr(slave_, &modes);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);  // answers typed early are no output
    tcsetattr(slave_, TCSANOW, &modes);
  }
  ~FarEnd() {
    close(slave_);
    close(master_);
  }
  void Type(const std::string& bytes) {
    // A failed ASSERT here leaves Type, not the test that called it.
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the near end has written so far.
  std::string Output() {
    std::string out;
    char buffer[4096];
    pollfd p{master_, POLLIN, 0};
    // Reading goes on until 50 ms pass with nothing new. The bytes are taken out, so a later call
    // shows what was written since this one.
    while (poll(&p, 1, 50) > 0) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
    }
    return out;
  }
  tcflag_t LocalModes() const {
    termios modes;
    tcgetattr(slave_, &modes);
    return modes.c_lflag;
  }
  int slave() const { return slave_; }

 private:
  int master_ = -1, slave_ = -1;
};

TEST(OuterTerminal, KittyTerminalGetsTheHostsFlagsAndKeysTypedMeanwhileAreKept) {
  FarEnd far;
  const tcflag_t before = far.LocalModes();
  // A key typed before the answers, as a user may.
  far.Type("a\x1b[?1u\x1b[?62c");
  // Both answers already wait when Open asks, so no second thread has to play the terminal. This
  // also means Open must not throw away pending input.
  OuterTerminal terminal(far.slave(), far.slave(), 25);
  std::string error;
  ASSERT_TRUE(terminal.Open(error)) << error;
  EXPECT_TRUE(terminal.kitty_terminal());
  EXPECT_TRUE(terminal.kitty_pushed());
  EXPECT_EQ(far.LocalModes() & (ICANON | ECHO | ISIG), 0u);  // Ctrl+C is the child's byte
  // The two queries go out first, then the push of 1 + 2 + 8 + 16 = 27, as ESC [ > 27 u.
  EXPECT_EQ(far.Output(),
            std::string("\x1b[?u\x1b[c") + "\x1b[>" + std::to_string(kHostKeyboardFlags) + "u");
  ASSERT_TRUE(terminal.has_tokens());
  const InputToken typed = terminal.TakeToken();
  EXPECT_EQ(typed.kind, InputKind::kText);
  EXPECT_EQ(typed.bytes, "a");
  // The two answers were used up by Open and must not show up as keys.
  EXPECT_FALSE(terminal.has_tokens());

  // The child's output that takes the flags away gets them back after it.
  const std::string flags = std::to_string(kHostKeyboardFlags);
  // The literal is split because \x1bc would be read as one hex escape.
  const std::string child =
      "x\x1b[?1049hy\x1b"
      "cz";
  // x and the eight bytes of ESC [ ? 1049 h end at offset 9; y, ESC and c bring the reset to 12.
  const std::vector<OutputEvent> events = {{OutputEvent::kAlternateScreenOn, 9},
                                           {OutputEvent::kReset, 12}};
  // Offsets count in the child's own bytes, so the first insertion must not shift the second. The
  // alternate screen gets a set, the reset a new push.
  EXPECT_EQ(terminal.KeepKeyboardFlags(child, events), "x\x1b[?1049h\x1b[=" + flags +
                                                           ";1uy\x1b"
                                                           "c\x1b[>" +
                                                           flags + "uz");
  EXPECT_EQ(terminal.AlternateScreenFlags(), "\x1b[=" + flags + ";1u");

  terminal.Close();
  // Just the pop: the earlier Output call drained the rest, and KeepKeyboardFlags wrote nothing
  // itself.
  EXPECT_EQ(far.Output(), "\x1b[<u");
  EXPECT_EQ(far.LocalModes(), before);
  EXPECT_FALSE(terminal.is_open());
}

TEST(OuterTerminal, TerminalWithoutTheProtocolIsLeftItsFlags) {
  FarEnd far;
  // Only the device attributes are answered, which tells Open that the keyboard query before them
  // gets no answer.
  far.Type("\x1b[?62c");
  OuterTerminal terminal(far.slave(), far.slave(), 25);
  std::string error;
  ASSERT_TRUE(terminal.Open(error)) << error;
  EXPECT_FALSE(terminal.kitty_terminal());
  EXPECT_FALSE(terminal.kitty_pushed());
  const std::vector<OutputEvent> events = {{OutputEvent::kReset, 2}};
  EXPECT_EQ(terminal.KeepKeyboardFlags("\x1b"
                                       "c",
                                       events),
            "\x1b"
            "c");
  EXPECT_EQ(terminal.AlternateScreenFlags(), "");
  terminal.Close();
  EXPECT_EQ(far.Output(), "\x1b[?u\x1b[c");  // nothing popped
}

TEST(OuterTerminal, ALoneEscWaitsItsTimeoutThenComesOut) {
  FarEnd far;
  far.Type("\x1b[?62c");
  OuterTerminal terminal(far.slave(), far.slave(), 25);
  std::string error;
  ASSERT_TRUE(terminal.Open(error)) << error;
  far.Type("\x1b");
  pollfd p{far.slave(), POLLIN, 0};
  // Waits for the byte to arrive, so that ReadInput has something to read.
  ASSERT_EQ(poll(&p, 1, 1000), 1);
  ASSERT_TRUE(terminal.ReadInput());
  EXPECT_FALSE(terminal.has_tokens());
  const int wait = terminal.InputTimeout(-1);
  EXPECT_GE(wait, 0);
  EXPECT_LE(wait, 25);
  // The caller's own timeout wins when it is the shorter one.
  EXPECT_EQ(terminal.InputTimeout(5), std::min(wait, 5));
  // 40 ms is well past the 25 ms the ESC may be kept.
  usleep(40 * 1000);
  terminal.FlushIfDue();
  ASSERT_TRUE(terminal.has_tokens());
  const InputToken esc = terminal.TakeToken();
  EXPECT_EQ(esc.kind, InputKind::kText);
  EXPECT_EQ(esc.bytes, "\x1b");
  EXPECT_EQ(terminal.InputTimeout(-1), -1);
  terminal.Close();
}

TEST(OuterTerminal, RefusesWhatIsNotATerminal) {
  int fds[2];
  // A pipe has no terminal modes to read or set.
  ASSERT_EQ(pipe(fds), 0);
  OuterTerminal terminal(fds[0], fds[1], 25);
  std::string error;
  EXPECT_FALSE(terminal.Open(error));
  EXPECT_EQ(error, "the resident run needs a terminal");
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace pelu::session
