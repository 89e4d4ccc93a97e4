// The terminal as a person meets it: pelu-screens in a private tmux server,
// keys sent with send-keys, the screen read back with capture-pane.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "tests/e2e/built_files.h"
#include "tests/e2e/tmux_driver.h"

namespace pelu::e2e {
namespace {

std::string ScreensBinary() { return BuiltBinary("PELU_SCREENS_BIN", "pelu-screens"); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Runs pelu-screens from a shell: the shell first writes two lines and keeps
// the terminal's modes, and afterwards keeps them again with the exit
// status, and stays, so the restored screen can be looked at.  The shell's
// own messages go nowhere and it outlives a Ctrl+C; the program has the
// terminal.  With job control (sh -m, which hands the terminal to its jobs)
// a stopped program is brought back with fg once the test says so; without
// it bash runs the program (sh would write "Terminated" on the terminal).
class ScreensTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
    if (!Exists(binary_)) GTEST_SKIP() << binary_ << " is not built";
  }
  void TearDown() override { Clear(); }

  void Start(int width, int height, const std::string& environment,
             const std::string& arguments = "", bool job_control = false) {
    Clear();
    tmux_ = std::make_unique<TmuxDriver>("pelu-e2e-screens");
    char dir[] = "/tmp/pelu-screens-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    std::ofstream(dir_ + "/run.sh")
        << "exec 3>&2 4>&1 >/dev/null 2>/dev/null\n"
        << "ulimit -c 0\n"
        << (job_control ? "set -m\n" : "") << "trap : INT QUIT\n"
        << "printf 'before one\\nbefore two\\n' >&4\n"
        << "stty -g > " << dir_ << "/stty.before\n"
        << "while [ ! -e " << dir_ << "/go ]; do sleep 0.01; done\n"
        << "env " << environment << " " << binary_ << " " << arguments << " >&4 2>&3; st=$?\n"
        << "if [ $st = 148 ]; then\n"
        << "  touch " << dir_ << "/stopped\n"
        << "  while [ ! -e " << dir_ << "/resume ]; do sleep 0.01; done\n"
        << "  fg >/dev/null; st=$?\n"
        << "fi\n"
        << "echo $st > " << dir_ << "/status.tmp\n"
        << "stty -g > " << dir_ << "/stty.after\n"
        << "mv " << dir_ << "/status.tmp " << dir_ << "/status\n"
        << "exec sleep 600\n";
    ASSERT_TRUE(tmux_->Start(
        width, height,
        std::string("exec ") + (job_control ? "sh " : "bash ") + ShellQuote(dir_ + "/run.sh")));
    ASSERT_TRUE(WaitUntil([&] { return Exists(dir_ + "/stty.before"); }));
    ASSERT_TRUE(tmux_->WaitForText("before two"));
    beforeText_ = tmux_->PlainText();
    beforeCursor_ = tmux_->Format("#{cursor_x},#{cursor_y},#{cursor_flag}");
    std::ofstream(dir_ + "/go") << "";
  }

  // The last run's server goes before its folder.
  void Clear() {
    tmux_.reset();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    dir_.clear();
  }

  // One cell's characters.
  std::string At(const Screen& s, int row, int column) { return s.Text(row, column, 1); }

  bool ShowsMainScreen() {
    return WaitUntil([&] {
      const Screen s = tmux_->Capture();
      return At(s, 3, 12) == "╔" && s.Text(20).find("WordNet") != std::string::npos;
    });
  }

  // After the program has ended: the user's screen, cursor and modes as
  // they were before it started.
  void ExpectRestored(const std::string& status) {
    ASSERT_TRUE(WaitUntil([&] { return Exists(dir_ + "/status"); })) << tmux_->PlainText();
    EXPECT_EQ(ReadFile(dir_ + "/status"), status + "\n");
    EXPECT_EQ(ReadFile(dir_ + "/stty.after"), ReadFile(dir_ + "/stty.before"));
    EXPECT_EQ(tmux_->Format("#{alternate_on}"), "0");
    EXPECT_EQ(tmux_->PlainText(), beforeText_);
    EXPECT_EQ(tmux_->Format("#{cursor_x},#{cursor_y},#{cursor_flag}"), beforeCursor_);
    EXPECT_EQ(beforeCursor_, "0,2,1");
  }

  int ProgramPid() {
    int pid = 0;
    WaitUntil([&] { return (pid = tmux_->ChildPid("pelu-screens")) != 0; });
    return pid;
  }

  const std::string binary_ = ScreensBinary();
  std::unique_ptr<TmuxDriver> tmux_;
  std::string dir_;
  std::string beforeText_, beforeCursor_;
};

TEST_F(ScreensTest, MainScreenBoxesAndDefaultColoursThenRestoredOnEsc) {
  Start(80, 25, "TERM=xterm COLORTERM=");
  ASSERT_TRUE(ShowsMainScreen()) << tmux_->PlainText();
  Screen s = tmux_->Capture();
  ASSERT_EQ(s.rows, 25);
  const struct {
    int row, column;
    const char* glyph;
  } boxes[] = {
      {3, 12, "╔"},  {3, 35, "╤"},  {3, 43, "╤"},  {3, 66, "╗"},  {4, 12, "║"},
      {4, 35, "│"},  {5, 12, "╠"},  {5, 35, "╧"},  {5, 66, "╣"},  {7, 22, "─"},
      {9, 35, "╤"},  {11, 35, "├"}, {11, 66, "╢"}, {19, 12, "╟"}, {19, 34, "─"},
      {19, 35, "┤"}, {19, 66, "║"}, {21, 12, "╚"}, {21, 35, "╧"}, {21, 66, "╝"},
  };
  for (const auto& b : boxes)
    EXPECT_EQ(At(s, b.row, b.column), b.glyph) << b.row << "," << b.column;
  EXPECT_NE(s.Text(6).find("Pelu Dictionary - Alpha Edition"), std::string::npos);

  // Light green on blue, light cyan notes, white rule and field, light red
  // notice, yellow on red preview; the user's screen around stays grey on
  // black.
  const struct {
    int row, column;
    const char *fg, *bg;
  } colours[] = {
      {3, 12, "idx:10", "idx:4"},  {6, 23, "idx:10", "idx:4"}, {4, 36, "idx:14", "idx:4"},
      {13, 37, "idx:14", "idx:4"}, {7, 22, "idx:15", "idx:4"}, {20, 36, "idx:9", "idx:4"},
      {20, 13, "idx:11", "idx:1"}, {0, 0, "idx:7", "idx:0"},   {3, 11, "idx:7", "idx:0"},
  };
  for (const auto& c : colours) {
    EXPECT_EQ(s.At(c.row, c.column).fgSent, c.fg) << c.row << "," << c.column;
    EXPECT_EQ(s.At(c.row, c.column).bgSent, c.bg) << c.row << "," << c.column;
  }
  EXPECT_EQ(tmux_->Format("#{alternate_on},#{cursor_flag}"), "1,0");

  tmux_->SendKeys({"c", "a", "t", "Enter"});
  ASSERT_TRUE(WaitUntil([&] {
    return tmux_->Capture().Text(4).find("│ cat") != std::string::npos;
  })) << tmux_->PlainText();
  s = tmux_->Capture();
  EXPECT_EQ(At(s, 4, 14), "c");
  EXPECT_EQ(s.At(4, 14).fgSent, "idx:15");
  EXPECT_EQ(At(s, 4, 45), "c");

  tmux_->SendKeys({"Escape"});
  ExpectRestored("0");
}

TEST_F(ScreensTest, ScanScreenOnTwentyFourRowsLeavesOutTheBottomRow) {
  Start(80, 24, "TERM=xterm COLORTERM=");
  ASSERT_TRUE(ShowsMainScreen()) << tmux_->PlainText();
  EXPECT_EQ(At(tmux_->Capture(), 21, 12), "╚");  // the window fits
  tmux_->SendKeys({"Down"});
  ASSERT_TRUE(WaitUntil([&] {
    return tmux_->Capture().Text(7).find("EXPLICIT SCAN") != std::string::npos;
  })) << tmux_->PlainText();
  const Screen s = tmux_->Capture();
  ASSERT_EQ(s.rows, 24);
  EXPECT_EQ(At(s, 0, 2), "╔");
  EXPECT_EQ(At(s, 23, 2), "║");  // page row 23
  EXPECT_EQ(At(s, 23, 76), "║");
  EXPECT_EQ(s.Dump().find("╚"), std::string::npos);

  tmux_->SendKeys({"h", "e", "l", "l", "o", "BSpace", "Enter"});
  ASSERT_TRUE(WaitUntil(
      [&] { return tmux_->Capture().Text(1).find("Awaiting Input") != std::string::npos; }));
  EXPECT_NE(tmux_->Capture().Text(1).find("║           hell "), std::string::npos)
      << tmux_->Capture().Text(1);
  tmux_->SendKeys({"Escape"});
  ASSERT_TRUE(ShowsMainScreen());
  tmux_->SendKeys({"Escape"});
  ExpectRestored("0");
}

TEST_F(ScreensTest, TrueColourShowsThePcPalette) {
  Start(80, 25, "TERM=xterm-256color COLORTERM=truecolor", "T");
  ASSERT_TRUE(ShowsMainScreen()) << tmux_->PlainText();
  const Screen s = tmux_->Capture();
  EXPECT_EQ(s.At(3, 12).fgSent, "rgb:ffff55");  // yellow on brown
  EXPECT_EQ(s.At(3, 12).bgSent, "rgb:aa5500");
  EXPECT_EQ(s.At(20, 36).fgSent, "rgb:55ffff");  // the notice, light cyan on brown
  EXPECT_EQ(s.At(20, 13).bgSent, "rgb:aa0000");  // the preview keeps red
  tmux_->SendKeys({"Escape"});
  ExpectRestored("0");
}

TEST_F(ScreensTest, KeysBecomeBiosKeyWords) {
  Start(80, 25, "TERM=xterm", "--keys");
  ASSERT_TRUE(tmux_->WaitForText("Key words as read"));
  // Esc is told from a sequence by time: it goes last, alone.
  tmux_->SendKeys({"a", "A", "'", "-", "Space", "z", "Enter", "BSpace", "Up", "Down", "Left",
                   "Right", "Home", "C-a"});
  tmux_->SendKeys({"Escape"});
  const std::string expected =
      "1E61 1E41 2827 0C2D 3920 2C7A 1C0D 0E08 4800 5000 4B00 4D00 4700 1E01 011B";
  ASSERT_TRUE(WaitUntil([&] {
    return tmux_->Capture().Text(2).find(expected) != std::string::npos;
  })) << tmux_->Capture().Text(2);
  EXPECT_NE(tmux_->Capture().Text(24).find("flags 0000"), std::string::npos);
  usleep(100 * 1000);
  tmux_->SendKeys({"Escape"});
  ExpectRestored("0");
}

TEST_F(ScreensTest, SigtermHupAndQuitRestoreTheTerminal) {
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    Start(80, 25, "TERM=xterm");
    ASSERT_TRUE(ShowsMainScreen()) << tmux_->PlainText();
    tmux_->SendKeys({"w", "o", "r", "d"});
    ASSERT_TRUE(WaitUntil([&] { return At(tmux_->Capture(), 4, 17) == "d"; }));
    const int pid = ProgramPid();
    ASSERT_NE(pid, 0);
    kill(pid, sig);
    ExpectRestored(std::to_string(128 + sig));
  }
}

TEST_F(ScreensTest, CtrlCRestoresTheTerminal) {
  Start(80, 25, "TERM=xterm");
  ASSERT_TRUE(ShowsMainScreen()) << tmux_->PlainText();
  tmux_->SendKeys({"C-c"});
  ExpectRestored(std::to_string(128 + SIGINT));
}

TEST_F(ScreensTest, CtrlZGivesTheTerminalBackAndFgTakesItAgain) {
  Start(80, 25, "TERM=xterm", "", true);
  ASSERT_TRUE(ShowsMainScreen()) << tmux_->PlainText();
  tmux_->SendKeys({"o"});
  ASSERT_TRUE(WaitUntil([&] { return At(tmux_->Capture(), 4, 14) == "o"; }));
  tmux_->SendKeys({"C-z"});
  ASSERT_TRUE(WaitUntil([&] { return Exists(dir_ + "/stopped"); })) << tmux_->PlainText();
  EXPECT_EQ(tmux_->Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux_->PlainText(), beforeText_);
  EXPECT_EQ(tmux_->Format("#{cursor_x},#{cursor_y},#{cursor_flag}"), beforeCursor_);

  std::ofstream(dir_ + "/resume") << "";
  ASSERT_TRUE(WaitUntil([&] { return tmux_->Format("#{alternate_on}") == "1"; }));
  ASSERT_TRUE(ShowsMainScreen()) << tmux_->PlainText();
  EXPECT_EQ(At(tmux_->Capture(), 4, 14), "o");  // repainted as it was
  tmux_->SendKeys({"k"});
  ASSERT_TRUE(WaitUntil([&] { return At(tmux_->Capture(), 4, 15) == "k"; }));
  tmux_->SendKeys({"Escape"});
  ExpectRestored("0");
}

TEST_F(ScreensTest, SmallTerminalIsToldUntilItGrows) {
  Start(70, 20, "TERM=xterm");
  ASSERT_TRUE(tmux_->WaitForText("at least 80 columns and 24 rows.")) << tmux_->PlainText();
  tmux_->Resize(80, 25);
  ASSERT_TRUE(ShowsMainScreen()) << tmux_->PlainText();
  tmux_->SendKeys({"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return Exists(dir_ + "/status"); }));
  EXPECT_EQ(tmux_->Format("#{alternate_on},#{cursor_flag}"), "0,1");
}

}  // namespace
}  // namespace pelu::e2e
