// The terminal against a pseudo-terminal that the test answers as a
// terminal speaking the kitty keyboard protocol would.
#include "term/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/screens.h"
#include "pc/keyboard_bios.h"

namespace pelu::term {
namespace {

// A pseudo-terminal whose far end the test plays; what the program writes
// is collected by a thread so that the program never blocks on it.
class FakeTerminal {
 public:
  FakeTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    Resize(25, 80);
    // No echo, so that answers typed before the program takes the terminal
    // do not come back as output.
    termios modes;
    tcgetattr(slave_, &modes);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(slave_, TCSANOW, &modes);
    reader_ = std::thread([this] {
      char buffer[4096];
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        std::lock_guard<std::mutex> lock(mutex_);
        output_.append(buffer, static_cast<size_t>(n));
      }
    });
  }
  ~FakeTerminal() {
    StopReading();
    if (master_ >= 0) close(master_);
    close(slave_);
  }
  void StopReading() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
  }
  void HangUp() {
    StopReading();
    close(master_);
    master_ = -1;
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // Waits a little for the program's output to contain text.
  bool Shows(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (output_.find(text) != std::string::npos) return true;
      }
      usleep(10 * 1000);
    }
    return false;
  }
  std::string TakeOutput() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string s;
    s.swap(output_);
    return s;
  }
  int slave() const { return slave_; }

 private:
  int master_ = -1, slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string output_;
};

TerminalOptions On(const FakeTerminal& fake) {
  TerminalOptions options;
  options.inputFd = options.outputFd = fake.slave();
  options.colours = ColourMode::k16;
  return options;
}

TEST(Terminal, RefusesWhatIsNotATerminal) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  Terminal terminal;
  TerminalOptions options;
  options.inputFd = pipe_fds[0];
  options.outputFd = pipe_fds[1];
  EXPECT_FALSE(terminal.Open(options));
  EXPECT_NE(terminal.error().find("terminal"), std::string::npos);
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

TEST(Terminal, RefusesADumbTerminalWritingNothing) {
  FakeTerminal fake;
  const char* was = std::getenv("TERM");
  const std::string saved = was != nullptr ? was : "";
  setenv("TERM", "dumb", 1);
  Terminal terminal;
  EXPECT_FALSE(terminal.Open(On(fake)));
  EXPECT_EQ(terminal.error(), kDumbTerminalRefusal);
  if (was != nullptr) {
    setenv("TERM", saved.c_str(), 1);
  } else {
    unsetenv("TERM");
  }
  EXPECT_FALSE(fake.Shows("\x1b"));
  EXPECT_TRUE(terminal.Open(On(fake)));  // any other name is tried
  terminal.Close();
}

TEST(Terminal, KittyKeyboardIsAskedForUsedAndGivenBack) {
  FakeTerminal fake;
  termios before;
  ASSERT_EQ(tcgetattr(fake.slave(), &before), 0);
  fake.Type("\x1b[?0u\x1b[?62;22c");  // the answers to the queries, waiting already
  Terminal terminal;
  ASSERT_TRUE(terminal.Open(On(fake))) << terminal.error();
  EXPECT_TRUE(terminal.kittyKeyboard());
  ASSERT_TRUE(fake.Shows("\x1b[>31u"));
  std::string out = fake.TakeOutput();
  EXPECT_EQ(out.find("\x1b[?1049h"), 0u) << "the alternate screen comes first";
  EXPECT_NE(out.find("\x1b[?u\x1b[c"), std::string::npos);

  termios raw;
  tcgetattr(fake.slave(), &raw);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(raw.c_lflag & ISIG, 0u);

  pc::Machine machine;
  terminal.Attach(machine);
  Console console(machine);
  DrawScreen(console, ScreenType::Main);
  // Left Shift held, Shift+a with its text, Shift released.
  fake.Type("\x1b[57441u\x1b[97;2;65u");
  EXPECT_EQ(ReadKey(console), 0x1E41);
  EXPECT_TRUE(fake.Shows("Pelu Dictionary - Alpha Edition"));  // presented before waiting
  EXPECT_EQ(pc::KeyboardFlags(machine), 0x0002);               // Shift is still down
  fake.Type("\x1b[57441;2:3u\x1b[27u");
  EXPECT_EQ(ReadKey(console), 0x011B);
  EXPECT_EQ(pc::KeyboardFlags(machine), 0);

  fake.TakeOutput();
  terminal.Close();
  ASSERT_TRUE(fake.Shows("\x1b[?1049l"));
  out = fake.TakeOutput();
  EXPECT_LT(out.find("\x1b[<u"), out.find("\x1b[?1049l")) << "pop before leaving the screen";
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?7h"), std::string::npos);
  termios after;
  tcgetattr(fake.slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(machine.host, nullptr);
}

TEST(Terminal, WithoutKittyKeyboardNothingIsPushed) {
  FakeTerminal fake;
  fake.Type("\x1b[?62c");
  Terminal terminal;
  ASSERT_TRUE(terminal.Open(On(fake)));
  EXPECT_FALSE(terminal.kittyKeyboard());
  pc::Machine machine;
  terminal.Attach(machine);
  Console console(machine);
  fake.Type("x\x1b");  // a lone ESC is Esc after the short timeout
  EXPECT_EQ(ReadKey(console), 0x2D78);
  EXPECT_EQ(ReadKey(console), 0x011B);
  terminal.Close();
  EXPECT_EQ(fake.TakeOutput().find("\x1b[>"), std::string::npos);
}

TEST(Terminal, ResizeToTooSmallShowsTheMessageAndOnlyEscPasses) {
  FakeTerminal fake;
  fake.Type("\x1b[?62c");
  Terminal terminal;
  ASSERT_TRUE(terminal.Open(On(fake)));
  pc::Machine machine;
  terminal.Attach(machine);
  Console console(machine);
  fake.Resize(20, 60);
  raise(SIGWINCH);
  fake.Type("abc\x1b[A\r");
  usleep(100 * 1000);
  fake.Type("\x1b");
  EXPECT_EQ(ReadKey(console), 0x011B);
  EXPECT_TRUE(fake.Shows("at least 80 columns and 24 rows."));
  EXPECT_TRUE(fake.Shows("This one has 60 x 20."));
  terminal.Close();
}

// Checks for a key come thousands of times a second in a scan pass and read
// the terminal only now and then: keys typed meanwhile still arrive, in
// order, and the checks that find none leave nothing behind.
TEST(Terminal, KeysTypedDuringLongWorkReachTheChecks) {
  FakeTerminal fake;
  fake.Type("\x1b[?62c");
  Terminal terminal;
  ASSERT_TRUE(terminal.Open(On(fake)));
  pc::Machine machine;
  terminal.Attach(machine);
  Console console(machine);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(KeyWaiting(console), 0);
  fake.Type("xy");
  int checks = 0;
  while (!KeyWaiting(console) && checks < 100000000) ++checks;
  ASSERT_EQ(KeyWaiting(console), 1) << "no check saw the key";
  EXPECT_EQ(ReadKey(console), 0x2D78);
  EXPECT_EQ(ReadKey(console), 0x1579);
  EXPECT_EQ(KeyWaiting(console), 0);
  terminal.Close();
}

TEST(Terminal, InputThatEndsReadsAsEsc) {
  FakeTerminal fake;
  fake.Type("\x1b[?62c");
  Terminal terminal;
  ASSERT_TRUE(terminal.Open(On(fake)));
  pc::Machine machine;
  terminal.Attach(machine);
  Console console(machine);
  fake.HangUp();
  EXPECT_EQ(ReadKey(console), 0x011B);
  EXPECT_EQ(ReadKey(console), 0x011B);
  terminal.Close();
}

TEST(Terminal, OnlyOneAtATime) {
  FakeTerminal fake;
  fake.Type("\x1b[?62c");
  Terminal first, second;
  ASSERT_TRUE(first.Open(On(fake)));
  EXPECT_FALSE(second.Open(On(fake)));
  first.Close();
  fake.Type("\x1b[?62c");
  EXPECT_TRUE(second.Open(On(fake)));
}

}  // namespace
}  // namespace pelu::term
