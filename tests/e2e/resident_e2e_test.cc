// The resident run of the real pelu binary under tmux: a shell inside it,
// the window popped up over the shell, top and vim by the hot key (kitty
// keyboard-protocol reports injected as bytes, which tmux passes on) and by
// the fallback key, and the screen exactly as before afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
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
  void StartSession(TmuxDriver& tmux, int cols = 80, int rows = 24) {
    StartSessionWith(tmux, shell_.Path("shell"), cols, rows);
    ASSERT_TRUE(tmux.WaitForText("user@e2e")) << tmux.Capture().Dump();
  }
  void StartSessionWith(TmuxDriver& tmux, const std::string& shell, int cols = 80, int rows = 24) {
    const std::string command =
        "export COLORTERM=truecolor SHELL=" + ShellQuote(shell) + "; a=$(stty -g); " +
        ShellQuote(PeluBinary()) +
        " /cl; s=$?; b=$(stty -g); [ \"$a\" = \"$b\" ] && t=same || t=changed; "
        "printf 'EXIT=%s TERMIOS=%s\\n' $s $t; sleep 60";
    ASSERT_TRUE(tmux.Start(cols, rows, command));
    ASSERT_TRUE(tmux.WaitForText("RAM-resident")) << tmux.Capture().Dump();
  }

  // Runs a command in the inner shell and waits for the prompt after it.
  void Run(TmuxDriver& tmux, const std::string& command, const std::string& waitFor) {
    tmux.SendText(command);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText(waitFor)) << tmux.Capture().Dump();
  }

  static bool WindowUp(const Screen& s) { return s.Text(4, 36, 7) == "V. A1.1"; }

  void WaitWindow(TmuxDriver& tmux, int timeoutMs = 5000) {
    bool ok = false;
    // The frame arrives in one write, but tmux may be captured half-way
    // through drawing it: wait for its last row too.
    const Screen s =
        tmux.WaitFor([](const Screen& x) { return WindowUp(x) && x.Text(21, 12, 1) == "\u255a"; },
                     ok, timeoutMs);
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
  // Standard error is shown after the status, below the box.
  Run(tmux,
      "clear; " + ShellQuote(PeluBinary()) + " /x 2>" + ShellQuote(shell_.Path("err")) +
          "; s=$?; printf '\\n\\n\\nstatus=%s\\n' $s; cat " + ShellQuote(shell_.Path("err")),
      "status=");
  // The status is printed before cat shows standard error: wait for both.
  const std::string said = "pelu: Pelu already runs in this session; its hot key opens the window";
  bool ok = false;
  const Screen s = tmux.WaitFor(
      [&said](const Screen& x) {
        const std::string dump = x.Dump();
        return dump.find("status=1") != std::string::npos && dump.find(said) != std::string::npos;
      },
      ok);
  ASSERT_TRUE(ok) << s.Dump();
  EXPECT_EQ(s.Text(8, 0, 43), "\u2551 Error: Pelu is already Memory-resident. \u2551");
  EXPECT_EQ(s.Text(7, 0, 1), "\u2554");
  EXPECT_EQ(s.Text(9, 42, 1), "\u255d");
  EXPECT_EQ(s.At(8, 5).fg, 7);  // light grey on black
  EXPECT_EQ(s.At(8, 5).bg, 0);
  EXPECT_NE(s.Dump().find(said), std::string::npos) << s.Dump();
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

// A shell that ends while its output stands inside an escape sequence, with
// a job left behind that keeps the terminal open: the session ends with the
// shell, and what the outer shell writes next is not taken into the
// sequence.
TEST_F(ResidentE2e, ShellEndingInsideASequenceEndsTheSession) {
  // An escape sequence cut short, and a UTF-8 character cut short.
  for (const char* unfinished : {"\\033[", "\\342\\202"}) {
    SCOPED_TRACE(unfinished);
    TmuxDriver tmux("pelu-e2e-resident-open-sequence");
    StartSessionWith(tmux, "/bin/sh");
    bool ok = false;
    const Screen prompt = tmux.WaitFor(
        [](const Screen& s) { return s.Text(3, 0, 2) == "$ " || s.Text(3, 0, 2) == "# "; }, ok);
    ASSERT_TRUE(ok) << prompt.Dump();
    tmux.SendText(std::string("printf 'abc") + unfinished + "'; sleep 90 & exit 3");
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(tmux.WaitForText("EXIT=3 TERMIOS=same", 45000)) << tmux.Capture().Dump();
  }
}

// Stopped from outside and brought back with fg by an interactive outer
// shell: the child's screen is back, keys reach the session one by one and
// unechoed, and Ctrl+C goes to the session, not to pelu.
TEST_F(ResidentE2e, StoppedFromOutsideAndContinuedTakesTheTerminalBack) {
  TmuxDriver tmux("pelu-e2e-resident-stop");
  const std::string command =
      "export COLORTERM=truecolor PS1='outer$ ' SHELL=" + ShellQuote(shell_.Path("shell")) +
      "; exec bash --noprofile --norc -i";
  ASSERT_TRUE(tmux.Start(80, 24, command));
  ASSERT_TRUE(tmux.WaitForText("outer$")) << tmux.Capture().Dump();
  tmux.SendText(ShellQuote(PeluBinary()) + " /cl");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("user@e2e")) << tmux.Capture().Dump();
  Run(tmux, "echo before-stop", "before-stop\n");
  bool ok = false;
  const Screen before = tmux.WaitFor(
      [](const Screen& s) { return s.Dump().find("before-stop\nuser@e2e") != std::string::npos; },
      ok);
  ASSERT_TRUE(ok) << before.Dump();

  const int pid = tmux.ChildPid("pelu");
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  ASSERT_TRUE(tmux.WaitForText("Stopped", 20000)) << tmux.Capture().Dump();
  tmux.SendText("fg");
  tmux.SendKeys({"Enter"});
  const Screen back = tmux.WaitFor([&](const Screen& s) { return s.SameCells(before); }, ok, 20000);
  EXPECT_TRUE(ok) << "before:\n" << before.Dump() << "after:\n" << back.Dump();

  tmux.SendText("echo X$((6*7))Y");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("X42Y")) << tmux.Capture().Dump();
  const std::string dump = tmux.Capture().Dump();
  const size_t typed = dump.find("echo X$((6*7))Y");
  ASSERT_NE(typed, std::string::npos) << dump;
  EXPECT_EQ(dump.find("echo X$((6*7))Y", typed + 1), std::string::npos) << "echoed twice:\n"
                                                                        << dump;

  Run(tmux, "sleep 100", "sleep 100");
  tmux.SendKeys({"C-c"});
  Run(tmux, "echo ALIVE$((1+1))", "ALIVE2\nuser@e2e");
  EXPECT_EQ(tmux.Capture().Dump().find("outer$"), std::string::npos) << tmux.Capture().Dump();
}

// The terminal resized while the window is up, down to a single cell and
// back: after Esc the screen is the terminal's own again, as the same
// resizes leave it without the window.
TEST_F(ResidentE2e, ResizeWhileTheWindowIsUpKeepsTheScreen) {
  TmuxDriver tmux("pelu-e2e-resident-resize");
  StartSession(tmux, 80, 25);
  tmux.SendText("clear; seq 1 22; sleep 60");
  tmux.SendKeys({"Enter"});
  bool ok = false;
  const Screen before = tmux.WaitFor(
      [](const Screen& s) { return s.Text(21, 0, 3) == "22 " && s.Text(0, 0, 2) == "1 "; }, ok);
  ASSERT_TRUE(ok) << before.Dump();
  tmux.SendKeys({"F12"});
  WaitWindow(tmux);
  for (const auto& [cols, rows] : {std::pair{60, 20}, std::pair{1, 1}, std::pair{80, 25}}) {
    tmux.Resize(cols, rows);
    usleep(500000);
  }
  WaitWindow(tmux, 20000);  // drawn again at the size it needs
  EscBack(tmux, before);
}

// A full-screen program under the window redraws itself on the SIGWINCH the
// resize brings; its redraw follows on Esc.
TEST_F(ResidentE2e, ResizeWhileTheWindowIsUpOverAFullScreenProgram) {
  if (std::system("command -v vim >/dev/null") != 0) GTEST_SKIP() << "vim missing";
  TmuxDriver tmux("pelu-e2e-resident-resize-vim");
  StartSession(tmux, 80, 25);
  Run(tmux, "vim -u DEFAULTS -i NONE -c 'syntax on' -c 'normal 4G$' " + shell_.Path("x.c"),
      "a comment");
  // What the same resizes give without the window (vim's redraw drops its
  // message line).
  const auto resizes = [&] {
    tmux.Resize(60, 20);
    usleep(500000);
    tmux.Resize(80, 25);
  };
  resizes();
  usleep(1000000);
  const Screen before = tmux.Capture();
  tmux.SendKeys({"F12"});
  WaitWindow(tmux);
  resizes();
  WaitWindow(tmux, 20000);
  EscBack(tmux, before);
  tmux.SendText(":q!");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("user@e2e")) << tmux.Capture().Dump();
}

// Mouse reports while the window is up reach neither the window nor the
// program underneath.
TEST_F(ResidentE2e, MouseReportsWhileTheWindowIsUpGoNowhere) {
  TmuxDriver tmux("pelu-e2e-resident-mouse");
  StartSession(tmux);
  Run(tmux, "cat -v", "cat -v\n");
  usleep(300000);
  const Screen before = tmux.Capture();
  tmux.SendKeys({"F12"});
  WaitWindow(tmux);
  tmux.SendKeys(Hex("\x1b[<0;20;8M\x1b[<0;20;8m\x1b[M 5(\x1b[32;20;8M"));
  usleep(500000);
  EscBack(tmux, before);
  tmux.SendText("END");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("END\nEND")) << tmux.Capture().Dump();
  EXPECT_EQ(tmux.Capture().Dump().find("^["), std::string::npos) << tmux.Capture().Dump();
  tmux.SendKeys({"C-d"});
  ASSERT_TRUE(tmux.WaitForText("user@e2e")) << tmux.Capture().Dump();
}

// F12 pressed while the child writes without pause opens the window at the
// first quiet moment, however long that takes; pressed twice, it is taken
// back.
TEST_F(ResidentE2e, FallbackKeyWaitsForTheNextQuietMoment) {
  TmuxDriver tmux("pelu-e2e-resident-f12-wait");
  StartSession(tmux);
  for (int presses : {1, 2}) {
    const std::string n = std::to_string(presses);
    const std::string done = "DONE" + n + "X";  // the command line shows DONE$((n))X
    tmux.SendText("clear; timeout 5 yes floodline; echo DONE$((" + n + "))X");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText("floodline\nfloodline")) << tmux.Capture().Dump();
    usleep(500000);
    for (int i = 0; i < presses; ++i) {
      tmux.SendKeys({"F12"});
      usleep(300000);
    }
    ASSERT_TRUE(tmux.WaitForText(done + "\n", 60000)) << tmux.Capture().Dump();
    if (presses == 1) {
      WaitWindow(tmux, 20000);
      tmux.SendKeys({"Escape"});
      bool ok = false;
      const Screen s = tmux.WaitFor([](const Screen& x) { return !WindowUp(x); }, ok);
      ASSERT_TRUE(ok) << s.Dump();
    } else {
      usleep(3000000);
      EXPECT_FALSE(WindowUp(tmux.Capture())) << tmux.Capture().Dump();
    }
  }
}

TEST_F(ResidentE2e, ShiftF12LooksUpTheWordAtTheCursor) {
  TmuxDriver tmux("pelu-e2e-resident-cursor-word");
  StartSession(tmux);
  // Typed, not run: the word stands before the cursor on the shell's line.
  tmux.SendText("echo photograph");
  ASSERT_TRUE(tmux.WaitForText(" echo photograph")) << tmux.Capture().Dump();
  usleep(200000);
  const Screen before = tmux.Capture();
  tmux.SendKeys({"S-F12"});
  bool ok = false;
  Screen s = tmux.WaitFor(
      [](const Screen& x) { return x.Text(4, 38, 3) == "***" && x.Text(21, 12, 1) == "\u255a"; },
      ok);
  ASSERT_TRUE(ok) << s.Dump();
  EXPECT_EQ(s.Text(4, 14, 11), "photograph ");
  EXPECT_EQ(s.Text(6, 14, 11), "photograph ");
  EscBack(tmux, before);
  // The line is the shell's as it was: Enter runs it.
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForText("\nphotograph\n")) << tmux.Capture().Dump();

  // No word at the cursor: the empty field, as the hot key gives; F12 still
  // gives the empty field after a word.
  for (const char* key : {"S-F12", "F12"}) {
    SCOPED_TRACE(key);
    Run(tmux, "clear", "user@e2e");
    if (std::string(key) == "F12") tmux.SendText("echo word");
    usleep(300000);
    tmux.SendKeys({key});
    WaitWindow(tmux);
    s = tmux.Capture();  // the main screen as it opens, nothing typed
    EXPECT_EQ(s.Text(4, 14, 20), std::string(20, ' ')) << s.Dump();
    tmux.SendKeys({"Escape"});
    s = tmux.WaitFor([](const Screen& x) { return !WindowUp(x); }, ok);
    ASSERT_TRUE(ok) << s.Dump();
    tmux.SendKeys({"C-u"});
  }
}

}  // namespace
}  // namespace pelu::e2e
