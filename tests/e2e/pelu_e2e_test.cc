// The real pelu binary in a terminal, as a person would use it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "term/terminal.h"
#include "tests/e2e/built_files.h"
#include "tests/e2e/tmux_driver.h"
#include "testsupport/dict_builder.h"

namespace pelu::e2e {
namespace {

// Serves both the access check in SetUp and the shell commands, so the file that was checked is
// the one that runs.
std::string PeluBinary() { return BuiltBinary("PELU_BIN", "pelu"); }

// A small dictionary in a directory of its own, short enough for the
// program's data path.
class FixtureDirectory {
 public:
  FixtureDirectory() {
    // mkdtemp writes the unique name over the six X's in place, so this must be a writable array
    // and not a pointer to a literal.
    char dir[] = "/tmp/pelu-e2e-XXXXXX";
    if (mkdtemp(dir) != nullptr) dir_ = dir;
    TestDictionary d;
    // The look-up test expects "cats " on row 10, which is the headword cat with this ending
    // added.
    d.endings[0] = "s";
    // The three cat entries share this one bucket. The look-up test relies on that when Left from
    // cat wraps round to catkin and not to a zebra.
    const int32_t bucket = HeadwordBucket(CodedHeadword("cat"));
    // The first definition is stored as "a <feline" and expected on screen as "a small feline", so
    // it also tests the expansion of "<". The split of 23 is the length of "a sailing boat with
    // two"; the test expects "parallel hulls" on the row below.
    d.entries = {
        {.headword = "cat",
         .definition = "a <feline",
         .markers = Bytes({0xE1, 0x00, 0xFF}),
         .bucket = bucket},
        {.headword = "catamaran",
         .definition = "a sailing boat with two parallel hulls",
         .split = 23,
         .bucket = bucket},
        {.headword = "catkin", .definition = "a flower cluster", .bucket = bucket},
    };
    // 25 entries are more than one scan page holds. Rows 3 to 23 take 21 of them, zebaa to zebau,
    // and the last four, zebav to zebay, go to a second page. Changing the count moves the rows
    // that the scan checks name.
    for (int i = 0; i < 25; ++i) {
      // i = 20 gives 20 / 26 = 0 and 20 % 26 = 20, hence "zebau". The names come out in
      // alphabetical order.
      const std::string name =
          std::string("zeb") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26);
      // The number ties a definition to its headword: the test looks for "a striped zebra 20"
      // beside zebau. The headwords do not contain "zebra", so the scan has to find it in the
      // definitions.
      d.entries.push_back(
          {.headword = name, .definition = "a striped zebra " + std::to_string(i), .bucket = 300});
    }
    const std::vector<uint8_t> bytes = BuildDictFile(d);
    std::FILE* f = std::fopen((dir_ + "/PELU.dat").c_str(), "wb");
    if (f != nullptr) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
  }
  ~FixtureDirectory() {
    // The file goes first, since rmdir removes only an empty directory.
    std::remove((dir_ + "/PELU.dat").c_str());
    rmdir(dir_.c_str());
  }
  const std::string& path() const { return dir_; }

 private:
  std::string dir_;
};

// A shell that prints a line, remembers its terminal modes, waits for one key
// and runs pelu with the arguments, then reports pelu's exit status and
// whether the terminal modes came back.
std::string Session(const std::string& args) {
  // With -echo and -icanon a single key reaches head without Enter and leaves no trace on the
  // screen. The exit status is saved right after pelu, before stty replaces $?. The second head
  // holds back the EXIT line until the test has compared the restored screen, and the sleep keeps
  // the session open for the last capture.
  return "export COLORTERM=truecolor; stty -echo -icanon; printf 'before pelu\\n'; "
         "a=$(stty -g); head -c1 >/dev/null; " +
         ShellQuote(PeluBinary()) + " " + args +
         "; s=$?; b=$(stty -g); [ \"$a\" = \"$b\" ] && t=same || t=changed; "
         "head -c1 >/dev/null; printf 'EXIT=%s TERMIOS=%s\\n' $s $t; sleep 60";
}

// The parameter is the terminal's height in rows. A test that goes through both helpers keeps the
// screen StartPelu returns and hands it to EscOut, which compares it with what pelu leaves behind.
class PeluE2e : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the bodies need not check for tmux
    // or the binary again.
    if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
    if (access(PeluBinary().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << PeluBinary();
  }
  int Rows() const { return GetParam(); }

  // Starts the session and pelu in it; returns the screen before pelu.
  Screen StartPelu(TmuxDriver& tmux, const std::string& args) {
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(tmux.Start(80, Rows(), Session(args)));
    EXPECT_TRUE(tmux.WaitForText("before pelu"));
    // The shell is blocked in its first head here, so the capture cannot contain anything drawn by
    // pelu.
    const Screen before = tmux.Capture();
    // This key ends the first head and lets pelu start.
    tmux.SendText("x");
    EXPECT_TRUE(tmux.WaitForText("V. A1.1")) << tmux.Capture().Dump();
    return before;
  }
  // Leaves pelu with Esc and checks that the terminal is as before.
  void EscOut(TmuxDriver& tmux, const Screen& before) {
    tmux.SendKeys({"Escape"});
    bool ok = false;
    // Restoring the screen takes a moment after Escape, so the comparison is repeated by WaitFor
    // and not made once.
    const Screen after = tmux.WaitFor([&](const Screen& s) { return s.SameCells(before); }, ok);
    EXPECT_TRUE(ok) << after.Dump();
    EXPECT_EQ(after.cursorRow, before.cursorRow);
    EXPECT_EQ(after.cursorCol, before.cursorCol);
    // tmux reports that the alternate screen is left (0), the cursor is visible (1) and the
    // application cursor keys are off (0).
    EXPECT_EQ(tmux.Format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}"), "0 1 0");
    // Releases the second head, after which the shell prints the status line. Sent any earlier,
    // that line would spoil the comparison above.
    tmux.SendText("x");
    EXPECT_TRUE(tmux.WaitForText("EXIT=0 TERMIOS=same")) << tmux.Capture().Dump();
  }
};

TEST_P(PeluE2e, LookUpBrowseAndScanOnAnotherDataFile) {
  // Declared before the driver, so it is destroyed after it: the directory outlasts the session
  // that uses it.
  FixtureDirectory fixture;
  TmuxDriver tmux("pelu-e2e-window");
  const Screen before = StartPelu(tmux, "c:" + fixture.path());
  Screen s = tmux.Capture();
  // The frame in the default scheme: light green on blue.
  EXPECT_EQ(s.Text(3, 12, 3), "\u2554\u2550\u2550");
  // Colours are numbered in the PC text mode order, not the ANSI one: 1 is blue and 4 is red.
  EXPECT_EQ(s.At(3, 12).fg, 10);
  EXPECT_EQ(s.At(3, 12).bg, 1);
  EXPECT_EQ(s.Text(6, 23, 31), "Pelu Dictionary - Alpha Edition");

  tmux.SendText("cat");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("a small feline")) << tmux.Capture().Dump();
  s = tmux.Capture();
  EXPECT_EQ(s.Text(4, 36, 7), "  ***  ");
  EXPECT_EQ(s.Text(4, 45, 4), "cat ");
  EXPECT_EQ(s.At(4, 45).fg, 15);
  EXPECT_EQ(s.Text(6, 14, 4), "cat ");
  EXPECT_EQ(s.Text(7, 15, 14), "a small feline");
  EXPECT_EQ(s.Text(10, 14, 5), "cats ");
  // Row 20 shows the entry that comes next: catamaran here, which Right then brings up to row 6,
  // with catkin taking its place.
  EXPECT_EQ(s.Text(20, 14, 10), "catamaran ");
  EXPECT_EQ(s.At(20, 14).fg, 14);  // yellow on red
  EXPECT_EQ(s.At(20, 14).bg, 4);

  tmux.SendKeys({"Right"});
  ASSERT_TRUE(tmux.WaitForText("Browse Mode"));
  s = tmux.Capture();
  EXPECT_EQ(s.Text(4, 36, 7), "   3   ");
  EXPECT_EQ(s.Text(6, 14, 10), "catamaran ");
  EXPECT_EQ(s.Text(7, 15, 23), "a sailing boat with two");
  EXPECT_EQ(s.Text(8, 15, 14), "parallel hulls");
  EXPECT_EQ(s.Text(20, 14, 7), "catkin ");
  tmux.SendKeys({"Left"});
  // Waiting for the result of each key before sending the next shows that both steps were taken.
  ASSERT_TRUE(tmux.WaitForText("a small feline"));
  tmux.SendKeys({"Left"});  // wraps round to the last entry
  ASSERT_TRUE(tmux.WaitForText("a flower cluster"));

  // The explicit scan, two pages.
  tmux.SendKeys({"Down"});
  ASSERT_TRUE(tmux.WaitForText("EXPLICIT SCAN"));
  tmux.SendText("zebra");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Any key to continue")) << tmux.Capture().Dump();
  s = tmux.Capture();
  EXPECT_EQ(s.Text(3, 4, 6), "zebaa ");
  EXPECT_EQ(s.Text(23, 4, 6), "zebau ");
  EXPECT_EQ(s.Text(23, 25, 18), "a striped zebra 20");
  EXPECT_EQ(s.At(3, 4).fg, 14);  // yellow headword
  tmux.SendText("x");
  ASSERT_TRUE(tmux.WaitForText("..END of FILE..")) << tmux.Capture().Dump();
  s = tmux.Capture();
  EXPECT_EQ(s.Text(3, 4, 6), "zebav ");
  // The four remaining entries fill rows 3 to 6, so the end mark falls on row 7.
  EXPECT_EQ(s.Text(7, 23, 15), "..END of FILE..");
  EXPECT_EQ(s.Text(1, 46, 14), "Awaiting Input");
  tmux.SendText("x");
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("Scan on full word: Arrow Dn")) << tmux.Capture().Dump();

  // The implicit scan finds the string inside a word.
  tmux.SendKeys({"Up"});
  ASSERT_TRUE(tmux.WaitForText("IMPLICIT SCAN"));
  // "ailin" occurs in this dictionary only inside "sailing", so catamaran is the one hit.
  tmux.SendText("ailin");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("..END of FILE..")) << tmux.Capture().Dump();
  s = tmux.Capture();
  EXPECT_EQ(s.Text(3, 4, 10), "catamaran ");
  EXPECT_EQ(s.Text(4, 25, 14), "parallel hulls");
  tmux.SendText("x");
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("Scan on full word: Arrow Dn"));
  EscOut(tmux, before);
}

TEST_P(PeluE2e, MissingDataDirectoryGivesThreeLinesAndStatusOne) {
  TmuxDriver tmux("pelu-e2e-missing");
  ASSERT_TRUE(tmux.Start(80, Rows(),
                         "printf 'start\\n'; " + ShellQuote(PeluBinary()) +
                             " c:/no/such/dir; echo \"EXIT=$?\"; " + ShellQuote(PeluBinary()) +
                             " /ca c:/no/such/dir; echo \"EXIT=$?\"; sleep 60"));
  bool ok = false;
  // Row 8 is the last one written: "start" on row 0, then three message lines and an EXIT line for
  // each run. Waiting for the text "EXIT=" alone would already be met by the first run on row 4.
  const Screen s = tmux.WaitFor([](const Screen& x) { return x.Text(8, 0, 5) == "EXIT="; }, ok);
  ASSERT_TRUE(ok) << s.Dump();
  EXPECT_EQ(s.Text(0, 0, 6), "start ");
  EXPECT_EQ(s.Text(1, 0, 2), "  ");
  EXPECT_EQ(s.Text(2, 0, 30), " *** ERROR- could not find -  ");
  EXPECT_EQ(s.Text(3, 0, 23), "/no/such/dir/PELU.dat  ");
  EXPECT_EQ(s.Text(4, 0, 7), "EXIT=1 ");
  // The same with a hot-key option: the file is opened first.
  EXPECT_EQ(s.Text(5, 0, 2), "  ");
  EXPECT_EQ(s.Text(6, 0, 30), " *** ERROR- could not find -  ");
  EXPECT_EQ(s.Text(7, 0, 23), "/no/such/dir/PELU.dat  ");
  EXPECT_EQ(s.Text(8, 0, 7), "EXIT=1 ");
}

// A terminal that calls itself dumb is refused with a reason on standard
// error and status 1, in both runs, before anything is drawn.
TEST_P(PeluE2e, DumbTerminalIsRefusedWithStatusOne) {
  // The data file exists here, so the refusal cannot be mistaken for the missing file error.
  FixtureDirectory fixture;
  TmuxDriver tmux("pelu-e2e-dumb");
  // The assignment before the command holds for that one run and leaves the shell's own TERM
  // alone.
  const std::string run = "TERM=dumb " + ShellQuote(PeluBinary());
  ASSERT_TRUE(tmux.Start(80, Rows(),
                         "printf 'start\\n'; " + run + " c:" + fixture.path() +
                             "; echo \"EXIT=$?\"; " + run + " /cl c:" + fixture.path() +
                             "; echo \"EXIT=$?\"; sleep 60"));
  bool ok = false;
  const Screen s = tmux.WaitFor([](const Screen& x) { return x.Text(4, 0, 5) == "EXIT="; }, ok);
  ASSERT_TRUE(ok) << s.Dump();
  // Taken from the program's own constant, so a new wording needs no change here. It has to fit in
  // the 80 columns, or it would wrap and push the EXIT lines down.
  const std::string refusal = std::string("pelu: ") + term::kDumbTerminalRefusal;
  EXPECT_EQ(s.Text(1, 0, static_cast<int>(refusal.size())), refusal) << s.Dump();
  EXPECT_EQ(s.Text(2, 0, 7), "EXIT=1 ") << s.Dump();
  EXPECT_EQ(s.Text(3, 0, static_cast<int>(refusal.size())), refusal) << s.Dump();
  EXPECT_EQ(s.Text(4, 0, 7), "EXIT=1 ") << s.Dump();
}

TEST_P(PeluE2e, BuiltDictionaryWithNoArgument) {
  if (access(BuiltDictionary().c_str(), R_OK) != 0) GTEST_SKIP() << "no " << BuiltDictionary();
  TmuxDriver tmux("pelu-e2e-wordnet");
  const Screen before = StartPelu(tmux, "");
  tmux.SendText("dog");
  tmux.SendKeys({"Enter"});
  bool ok = false;
  Screen s = tmux.WaitFor([](const Screen& x) { return x.Text(4, 38, 3) == "***"; }, ok);
  ASSERT_TRUE(ok) << s.Dump();
  EXPECT_EQ(s.Text(4, 45, 4), "dog ");
  // Only checks that the definition's first line is not blank, so the test does not depend on its
  // wording.
  EXPECT_NE(s.Text(7, 15, 20), std::string(20, ' '));
  tmux.SendKeys({"Right"});
  ASSERT_TRUE(tmux.WaitForText("Browse Mode"));
  // A scan with many hits, paged through to its end.
  tmux.SendKeys({"Down"});
  ASSERT_TRUE(tmux.WaitForText("EXPLICIT SCAN"));
  tmux.SendText("water");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Any key to continue", 20000)) << tmux.Capture().Dump();
  std::string firstPage = tmux.Capture().Text(3);
  tmux.SendText("x");
  ok = false;
  // Until row 3 changes, the old page may still be showing, and the loop below could send its next
  // key too early.
  s = tmux.WaitFor([&](const Screen& x) { return x.Text(3) != firstPage; }, ok);
  ASSERT_TRUE(ok) << s.Dump();
  // Each round gives the last page's prompt a short time to appear and otherwise turns the page.
  // The limit of 100 pages keeps a scan that does not end from hanging the test.
  for (int page = 0; page < 100 && !tmux.WaitForText("Awaiting Input", 200); ++page) {
    tmux.SendText("x");
  }
  ASSERT_TRUE(tmux.WaitForText("..END of FILE..")) << tmux.Capture().Dump();
  tmux.SendText("x");
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("Scan on full word: Arrow Dn"));
  EscOut(tmux, before);
}

// The panel's row 4: the mark in the middle box and the matched word.
std::string MarkAndWord(const Screen& s) { return s.Text(4, 38, 3) + "|" + s.Text(4, 45, 20); }

TEST_P(PeluE2e, LookUpOptionOpensWithTheWordLookedUp) {
  if (access(BuiltDictionary().c_str(), R_OK) != 0) GTEST_SKIP() << "no " << BuiltDictionary();
  TmuxDriver tmux("pelu-e2e-look-up");
  // StartPelu's steps are repeated here with a wait for the mark. No word is typed, so "***" can
  // only come from the option.
  ASSERT_TRUE(tmux.Start(80, Rows(), Session("--look-up dog")));
  ASSERT_TRUE(tmux.WaitForText("before pelu"));
  const Screen before = tmux.Capture();
  tmux.SendText("x");
  bool ok = false;
  Screen s = tmux.WaitFor([](const Screen& x) { return x.Text(4, 38, 3) == "***"; }, ok);
  ASSERT_TRUE(ok) << s.Dump();
  EXPECT_EQ(s.Text(4, 14, 4), "dog ");  // in the field, as typed
  EXPECT_EQ(s.Text(4, 45, 4), "dog ");
  EXPECT_EQ(s.Text(6, 14, 4), "dog ");
  EXPECT_NE(s.Dump().find("member of the genus Canis"), std::string::npos) << s.Dump();
  EscOut(tmux, before);
}

TEST_P(PeluE2e, SuggestOptionShowsTheSuggestionsFindAndTabStepsOn) {
  if (access(BuiltDictionary().c_str(), R_OK) != 0) GTEST_SKIP() << "no " << BuiltDictionary();
  // The same misspelling and keys are tried without and with the option, each time in a new
  // session.
  for (const bool suggest : {false, true}) {
    SCOPED_TRACE(suggest ? "--suggest" : "plain");
    TmuxDriver tmux(suggest ? "pelu-e2e-suggest" : "pelu-e2e-no-suggest");
    const Screen before = StartPelu(tmux, suggest ? "--suggest" : "");
    tmux.SendText("wierd");
    tmux.SendKeys({"Enter"});
    bool ok = false;
    // The mark, the matched word and the entry's headword.
    const std::string wierd =
        suggest ? "~1 |weird               |weird " : "** |wired               |wire  ";
    // Mark, matched word and headword are compared in one go, so a half-drawn panel does not pass.
    Screen s = tmux.WaitFor(
        [&](const Screen& x) { return MarkAndWord(x) + "|" + x.Text(6, 14, 6) == wierd; }, ok);
    ASSERT_TRUE(ok) << s.Dump();
    const Screen first = s;
    tmux.SendKeys({"Tab"});
    if (suggest) {
      s = tmux.WaitFor([](const Screen& x) { return x.Text(4, 38, 3) == "~2 "; }, ok);
      ASSERT_TRUE(ok) << s.Dump();
      EXPECT_NE(s.Text(6, 14, 20), first.Text(6, 14, 20)) << s.Dump();
      tmux.SendKeys({"BTab"});
      // Stepping back has to restore the whole first screen, not just the "~1" mark.
      s = tmux.WaitFor([&](const Screen& x) { return x.SameCells(first); }, ok);
      EXPECT_TRUE(ok) << s.Dump();
      // Browsing goes on from the entry shown.
      tmux.SendKeys({"Right"});
      ASSERT_TRUE(tmux.WaitForText("Browse Mode")) << tmux.Capture().Dump();
      EXPECT_NE(tmux.Capture().Text(6, 14, 6), "weird ");
      tmux.SendText("neccessary");
      tmux.SendKeys({"Enter"});
      // A new look-up starts again at the first suggestion. The word is padded to the 20 cells
      // that MarkAndWord reads.
      s = tmux.WaitFor([](const Screen& x) { return MarkAndWord(x) == "~1 |necessary           "; },
                       ok);
      ASSERT_TRUE(ok) << s.Dump();
      EXPECT_EQ(s.Text(6, 14, 10), "necessary ");
    } else {
      // Tab should change nothing here, so there is no text to wait for; a pause of 0.3 seconds
      // gives an unwanted change time to show.
      usleep(300000);
      EXPECT_TRUE(tmux.Capture().SameCells(first)) << tmux.Capture().Dump();
    }
    EscOut(tmux, before);
  }
}

// Each test of the suite runs twice, on 25 and on 24 rows, so the rows it checks must hold for
// both heights.
INSTANTIATE_TEST_SUITE_P(Sizes, PeluE2e, testing::Values(25, 24),
                         [](const testing::TestParamInfo<int>& param) {
                           // Ends the test names in Rows25 or Rows24. googletest accepts only
                           // letters, digits and underscores here, and the names must differ.
                           return "Rows" + std::to_string(param.param);
                         });

}  // namespace
}  // namespace pelu::e2e
