// The resident run of the real pelu binary under tmux: a shell inside it,
// the window popped up over the shell, top and vim by the hot key (kitty
// keyboard-protocol reports injected as bytes, which tmux passes on) and by
// the fallback key, and the screen exactly as before afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/built_files.h"
#include "tests/e2e/tmux_driver.h"

namespace pelu::e2e {
namespace {

std::string PeluBinary() { return BuiltBinary("PELU_BIN", "pelu"); }

// tmux send-keys -H arguments for raw bytes.
std::vector<std::string> Hex(const std::string& bytes) {
  std::vector<std::string> keys = {"-H"};
  for (unsigned char c : bytes) {
    char h[3];
    std::snprintf(h, sizeof h, "%02x", c);
    keys.emplace_back(h);
  }
  return keys;
}

const char kCtrlDown[] = "\x1b[57442;5u";
const char kLeftShiftDown[] = "\x1b[57441;6u";
const char kLeftShiftUp[] = "\x1b[57441;5:3u";
const char kCtrlUp[] = "\x1b[57442;1:3u";

// The shell that runs inside: bash with a colourful prompt and no history.
class ShellDirectory {
 public:
  ShellDirectory() {
    char dir[] = "/tmp/pelu-resident-XXXXXX";
    if (mkdtemp(dir) != nullptr) dir_ = dir;
    Write("rc",
          "PS1='\\[\\e[1;32m\\]user@e2e\\[\\e[0m\\]:\\[\\e[1;34m\\]\\W\\[\\e[0m\\]\\$ '\n"
          "unset HISTFILE PROMPT_COMMAND\ncd /tmp\n");
    Write("shell", "#!/bin/sh\nexec bash --noprofile --rcfile " + dir_ + "/rc -i\n");
    chmod((dir_ + "/shell").c_str(), 0755);
    Write("x.c",
          "#include <stdio.h>\n\nint main(void) {\n  /* a comment */\n"
          "  printf(\"hello\\n\");\n  return 0;\n}\n");
  }
  ~ShellDirectory() {
    for (const char* f : {"rc", "shell", "x.c"}) std::remove((dir_ + "/" + f).c_str());
    rmdir(dir_.c_str());
  }
  std::string Path(const char* name) const { return dir_ + "/" + name; }

 private:
  void Write(const char* name, const std::string& text) {
    std::FILE* f = std::fopen(Path(name).c_str(), "w");
    if (f == nullptr) return;
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  std::string dir_;
};

class ResidentE2e : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
    if (access(PeluBinary().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << PeluBinary();
    if (access(BuiltDictionary().c_str(), R_OK) != 0) GTEST_SKIP() << "no " << BuiltDictionary();
    if (std::system("bash -c true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no bash";
  }

  // An outer shell runs pelu /cl around the inner one, then reports its exit
  // status and whether the terminal's modes came back.
  void StartSession(TmuxDriver& tmux) {
    const std::string command =
        "export COLORTERM=truecolor SHELL=" + ShellQuote(shell_.Path("shell")) +
        "; a=$(stty -g); " + ShellQuote(PeluBinary()) +
        " /cl; s=$?; b=$(stty -g); [ \"$a\" = \"$b\" ] && t=same || t=changed; "
        "printf 'EXIT=%s TERMIOS=%s\\n' $s $t; sleep 60";
    ASSERT_TRUE(tmux.Start(80, 24, command));
    ASSERT_TRUE(tmux.WaitForText("RAM-resident")) << tmux.Capture().Dump();
    ASSERT_TRUE(tmux.WaitForText("user@e2e")) << tmux.Capture().Dump();
  }

  // Runs a command in the inner shell and waits for the prompt after it.
  void Run(TmuxDriver& tmux, const std::string& command, const std::string& waitFor) {
    tmux.SendText(command);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText(waitFor)) << tmux.Capture().Dump();
  }

  static bool WindowUp(const Screen& s) { return s.Text(4, 36, 7) == "V. A1.1"; }

  void WaitWindow(TmuxDriver& tmux) {
    bool ok = false;
    const Screen s = tmux.WaitFor(WindowUp, ok);
    ASSERT_TRUE(ok) << s.Dump();
    EXPECT_EQ(s.Text(3, 12, 1), "\u2554");
    EXPECT_EQ(s.At(3, 12).fg, 10);  // light green on blue
    EXPECT_EQ(s.At(3, 12).bg, 1);
    EXPECT_EQ(s.Text(6, 23, 31), "Pelu Dictionary - Alpha Edition");
  }

  // Esc, then the screen, its colours and the cursor exactly as before.
  void EscBack(TmuxDriver& tmux, const Screen& before) {
    tmux.SendKeys({"Escape"});
    bool ok = false;
    const Screen after = tmux.WaitFor([&](const Screen& s) { return s.SameCells(before); }, ok);
    EXPECT_TRUE(ok) << "before:\n" << before.Dump() << "after:\n" << after.Dump();
    EXPECT_EQ(after.cursorRow, before.cursorRow);
    EXPECT_EQ(after.cursorCol, before.cursorCol);
  }

  void HotKey(TmuxDriver& tmux) {
    tmux.SendKeys(Hex(kCtrlDown));
    tmux.SendKeys(Hex(kLeftShiftDown));
  }
  void HotKeyUp(TmuxDriver& tmux) {
    tmux.SendKeys(Hex(kLeftShiftUp));
    tmux.SendKeys(Hex(kCtrlUp));
  }

  ShellDirectory shell_;
};

TEST_F(ResidentE2e, HotKeyLookUpAndFallbackOverAColourfulPrompt) {
  TmuxDriver tmux("pelu-e2e-resident-prompt");
  StartSession(tmux);
  Run(tmux,
      "printf '\\033[31mred \\033[42;97mwhite on green\\033[0m \\033[38;5;208morange"
      "\\033[0m \\033[48;2;0;0;170m24-bit blue\\033[0m done\\n'",
      "done\n");
  bool ok = false;
  const Screen before = tmux.WaitFor(
      [](const Screen& s) { return s.Dump().find("done\nuser@e2e") != std::string::npos; }, ok);
  ASSERT_TRUE(ok) << before.Dump();

  // Ctrl alone is not the hot key; Ctrl and left Shift are.
  tmux.SendKeys(Hex(kCtrlDown));
  usleep(300000);
  EXPECT_FALSE(WindowUp(tmux.Capture()));
  tmux.SendKeys(Hex(kLeftShiftDown));
  WaitWindow(tmux);
  HotKeyUp(tmux);
  tmux.SendText("cat");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("feline")) << tmux.Capture().Dump();
  EXPECT_EQ(tmux.Capture().Text(6, 14, 4), "cat ");
  EscBack(tmux, before);

  // The fallback key, with the shell's line left as it was.
  tmux.SendKeys({"F12"});
  WaitWindow(tmux);
  EscBack(tmux, before);

  // Keys reported in the kitty forms reach the shell as a terminal without
  // the protocol would send them; every typed byte arrives.
  tmux.SendText("echo 'the quick brown fox: 0123456789 !@#$%^&*()_+-=[]{};,./<>?~' ");
  tmux.SendKeys(Hex("\x1b[107;;107u\x1b[107;1:3u\x1b[13u"));  // k, its release, Enter
  EXPECT_TRUE(tmux.WaitForText("the quick brown fox: 0123456789 !@#$%^&*()_+-=[]{};,./<>?~ k"))
      << tmux.Capture().Dump();
}

TEST_F(ResidentE2e, OutputWhileTheWindowIsUpComesAfterInOrder) {
  TmuxDriver tmux("pelu-e2e-resident-held");
  StartSession(tmux);
  // Lines whose text the command itself does not show.
  Run(tmux, "(sleep 1; printf 'out-%s\\n' a b c d e f; echo END$((6*7))) &", "user@e2e");
  tmux.SendKeys({"F12"});
  WaitWindow(tmux);
  usleep(2000000);
  EXPECT_EQ(tmux.Capture().Dump().find("out-a"), std::string::npos) << tmux.Capture().Dump();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("END42")) << tmux.Capture().Dump();
  const std::string dump = tmux.Capture().Dump();
  EXPECT_NE(dump.find("out-a\nout-b\nout-c\nout-d\nout-e\nout-f\nEND42\n"), std::string::npos)
      << dump;
  EXPECT_FALSE(WindowUp(tmux.Capture()));
}

TEST_F(ResidentE2e, TopAndVimComeBackExactly) {
  if (std::system("command -v top >/dev/null && command -v vim >/dev/null") != 0) {
    GTEST_SKIP() << "top or vim missing";
  }
  TmuxDriver tmux("pelu-e2e-resident-full");
  StartSession(tmux);

  Run(tmux, "top -d 100", "load average");
  usleep(300000);
  Screen before = tmux.Capture();
  HotKey(tmux);
  WaitWindow(tmux);
  HotKeyUp(tmux);
  EscBack(tmux, before);
  tmux.SendText("q");
  ASSERT_TRUE(tmux.WaitForText("user@e2e")) << tmux.Capture().Dump();

  Run(tmux, "vim -u DEFAULTS -i NONE -c 'syntax on' -c 'normal 4G$' " + shell_.Path("x.c"),
      "a comment");
  usleep(300000);
  before = tmux.Capture();
  tmux.SendKeys({"F12"});
  WaitWindow(tmux);
  tmux.SendText("dog");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("***")) << tmux.Capture().Dump();
  EscBack(tmux, before);
  // vim's cursor and state are where it left them: text goes in after the
  // comment on line 4.
  tmux.SendText("aXYZ");
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("/* a comment */XYZ")) << tmux.Capture().Dump();
  tmux.SendText(":q!");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("user@e2e")) << tmux.Capture().Dump();
}

TEST_F(ResidentE2e, SecondCopyShowsTheAlreadyResidentBoxAndExitsOne) {
  TmuxDriver tmux("pelu-e2e-resident-twice");
  StartSession(tmux);
  Run(tmux, "clear; " + ShellQuote(PeluBinary()) + " /x; s=$?; printf '\\n\\n\\nstatus=%s\\n' $s",
      "status=");
  bool ok = false;
  const Screen s = tmux.WaitFor(
      [](const Screen& x) { return x.Dump().find("status=1") != std::string::npos; }, ok);
  ASSERT_TRUE(ok) << s.Dump();
  EXPECT_EQ(s.Text(8, 0, 43), "\u2551 Error: Pelu is already Memory-resident. \u2551");
  EXPECT_EQ(s.Text(7, 0, 1), "\u2554");
  EXPECT_EQ(s.Text(9, 42, 1), "\u255d");
  EXPECT_EQ(s.At(8, 5).fg, 7);  // light grey on black
  EXPECT_EQ(s.At(8, 5).bg, 0);
}

// A child that floods the terminal while the window is up: the window keeps
// working, the flood (more than the host holds back) follows complete and in
// order when it closes, the window opens again after it, and the session
// ends with the terminal as it was.  Holding megabytes back used to crash the
// host when the window closed.
TEST_F(ResidentE2e, FloodWhileTheWindowIsUpFollowsCompleteAndInOrder) {
  TmuxDriver tmux("pelu-e2e-resident-flood");
  StartSession(tmux);
  Run(tmux, "(sleep 1; seq 1 1300000; echo FLOOD$((6*7))) &", "user@e2e");
  tmux.SendKeys({"F12"});
  WaitWindow(tmux);
  usleep(3000000);  // the flood starts and fills what the host holds back
  tmux.SendText("dog");
  tmux.SendKeys({"Enter"});
  bool ok = false;
  Screen s = tmux.WaitFor([](const Screen& x) { return x.Text(4, 38, 3) == "***"; }, ok);
  EXPECT_TRUE(ok) << s.Dump();
  EXPECT_EQ(s.Dump().find("FLOOD"), std::string::npos) << s.Dump();

  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("FLOOD42", 150000)) << tmux.Capture().Dump();
  EXPECT_NE(tmux.Capture().Dump().find("1299999\n1300000\nFLOOD42\n"), std::string::npos)
      << tmux.Capture().Dump();

  tmux.SendKeys({"Enter"});
  tmux.SendKeys({"F12"});
  WaitWindow(tmux);
  tmux.SendKeys({"Escape"});
  s = tmux.WaitFor([](const Screen& x) { return !WindowUp(x); }, ok);
  EXPECT_TRUE(ok) << s.Dump();
  Run(tmux, "exit", "EXIT=0 TERMIOS=same");
}

// The window right after a flood, with the host's screen model still
// behind the terminal and most of the flood never given to it: the screen
// comes back exactly.  (Asked for during a flood, the window waits for the
// flood's video calls to end, which the fallback key does not outlast.)
TEST_F(ResidentE2e, WindowAfterAFloodComesBackExactly) {
  TmuxDriver tmux("pelu-e2e-resident-afterflood");
  StartSession(tmux);
  tmux.SendText("seq 1 300000; printf '\\033[1;33mdone\\033[0m\\n'");
  tmux.SendKeys({"Enter"});
  bool ok = false;
  const Screen before = tmux.WaitFor(
      [](const Screen& x) {
        return x.Dump().find("299999\n300000\ndone\nuser@e2e") != std::string::npos;
      },
      ok, 60000);
  ASSERT_TRUE(ok) << before.Dump();
  tmux.SendKeys({"F12"});
  WaitWindow(tmux);
  EscBack(tmux, before);
}

TEST_F(ResidentE2e, ExitingTheShellRestoresTheTerminal) {
  TmuxDriver tmux("pelu-e2e-resident-exit");
  StartSession(tmux);
  tmux.SendText("exit 7");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForText("EXIT=7 TERMIOS=same")) << tmux.Capture().Dump();
  EXPECT_EQ(tmux.Format("#{alternate_on} #{cursor_flag}"), "0 1");
}

}  // namespace
}  // namespace pelu::e2e
