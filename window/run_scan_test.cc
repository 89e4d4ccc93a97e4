/*
 * Drives RunScan from end to end on a headless console and checks the text screens it leaves. A
 * test loads a small dictionary, queues all its keys first and then calls Run, which prepares the
 * main screen as the main loop would and performs the scan. The host keeps the screens as the scan
 * goes, so the checks come afterwards and pick screens by the status text on row 1. Result rows
 * are 3 to 23, which is why hit counts around 21 matter.
 */
#include "window/run_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/saved_page.h"
#include "console/screens.h"
#include "testsupport/dict_builder.h"
#include "testsupport/headless_console.h"

namespace pelu {
namespace {

// The two letters count in base 26, so Name(24) is "hitay" and Name(26) is "hitba". Names stay
// distinct and in lower case for i from 0 to 675.
std::string Name(int i) {  // "hitaa", "hitab", ...
  return std::string("hit") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26);
}

// count one-line hits for "zebra", each followed by an entry without one.
TestDictionary Hits(int count) {
  TestDictionary d;
  for (int i = 0; i < count; ++i) {
    d.entries.push_back(
        {.headword = Name(i), .definition = "a zebra " + std::to_string(i), .bucket = 200});
    // substr(3) drops "hit", so "hitab" is followed by "missab". The horse entries show that a
    // pass skips what does not match.
    d.entries.push_back(
        {.headword = "miss" + Name(i).substr(3), .definition = "a horse", .bucket = 200});
  }
  return d;
}

class RunScanTest : public testing::Test {
 protected:
  RunScanTest() { host_.KeepScreens(); }
  void Load(const TestDictionary& d) {
    // ASSERT_EQ needs a function returning void, so the dictionary is handed over through loaded_,
    // which also keeps it alive during the scan.
    loaded_ = LoadTestDictionary(d);
    ASSERT_EQ(loaded_->result, LoadResult::Loaded);
  }
  // Runs a scan from the main screen, as the main loop calls it.
  void Run(ScanMode mode) {
    DrawScreen(console_, ScreenType::Main);
    // Taken before the scan draws anything, so that a test can compare the page RunScan restores
    // with it cell by cell.
    pc::ReadTextPage(machine_, mainScreen_);
    // RunScan expects the caller to have saved the page, so this must come after the main screen
    // is drawn and before the call.
    SaveScreen(console_);
    RunScan(console_, loaded_->dict, state_, mode);
    EXPECT_TRUE(host_.finished());
    EXPECT_EQ(host_.keysAfterEnd(), 0);
  }
  // The screens at which the status field began with status.
  std::vector<pc::TextPage> With(const std::string& status) {
    std::vector<pc::TextPage> found;
    for (const pc::TextPage& p : host_.screens()) {
      // Only as many cells as status has are compared, so whatever follows on the row does not
      // matter.
      if (CellText(p, 1, 46, static_cast<int>(status.size())) == status) found.push_back(p);
    }
    return found;
  }
  static std::string Headword(const pc::TextPage& p, int row) {
    std::string t = CellText(p, row, 4, 21);
    // A blank row gives an empty string, and a headword that fills all 21 cells comes back whole
    // because find then returns npos.
    return t.substr(0, t.find(' '));
  }
  static std::string Definition(const pc::TextPage& p, int row, int length) {
    return CellText(p, row, 25, length);
  }

  // Declared before host_ and console_, which are constructed from it; members are initialized in
  // order of declaration.
  pc::Machine machine_;
  HeadlessConsole host_{machine_, KeyTiming::AtWaitsOnly};
  Console console_{machine_};
  LookUpState state_{};
  std::unique_ptr<LoadedTestDictionary> loaded_;
  pc::TextPage mainScreen_;
};

TEST_F(RunScanTest, ExplicitScanPagesItsHitsAndLeavesToTheMainScreen) {
  Load(Hits(25));
  state_.FirstPassCount = 3;  // a look-up's candidates, which the scan ends
  host_.Type("zebra");
  host_.Key(kEnterKey);
  host_.Key('x');        // Any key to continue
  host_.Key(kEnterKey);  // Awaiting Input
  host_.Key(kEscKey);    // leave
  Run(ScanMode::FullWord);

  EXPECT_EQ(CellText(host_.screens().front(), 7, 34, 13), "EXPLICIT SCAN");
  const std::vector<pc::TextPage> full = With("Any key to continue");
  ASSERT_EQ(full.size(), 1u);
  for (int line = 0; line <= 20; ++line) {
    EXPECT_EQ(Headword(full[0], 3 + line), Name(line));
    EXPECT_TRUE(CellsInAttribute(full[0], 3 + line, 4, 5, 0x1E));
    EXPECT_EQ(Definition(full[0], 3 + line, 8), "a zebra ");
    EXPECT_TRUE(CellsInAttribute(full[0], 3 + line, 25, 8, 0x1A));
  }
  // The message stays at the next prompt, over a cleared field and result area.
  const std::vector<pc::TextPage> end = With("Awaiting Input");
  ASSERT_EQ(end.size(), 2u);
  EXPECT_EQ(CellText(end[1], 1, 14, 20), std::string(20, ' '));
  for (int row = 3; row <= 23; ++row) EXPECT_EQ(CellText(end[1], row, 4, 71), std::string(71, ' '));
  // Of the 25 hits, 0 to 20 filled rows 3 to 23 of the first page, so 21 to 24 stand on rows 3 to
  // 6 and the end line on row 7.
  for (int line = 0; line < 4; ++line) EXPECT_EQ(Headword(end[0], 3 + line), Name(21 + line));
  EXPECT_EQ(CellText(end[0], 7, 23, 15), "..END of FILE..");
  EXPECT_TRUE(CellsInAttribute(end[0], 7, 23, 15, 0x1F));
  // Row 8 held Name(5) on the first page, so an empty one shows that the page was cleared before
  // the second was filled.
  EXPECT_EQ(Headword(end[0], 8), "");

  // Back on the main screen, with nothing left to browse.
  pc::TextPage now;
  pc::ReadTextPage(machine_, now);
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      ASSERT_EQ(now.cells[row][column], mainScreen_.cells[row][column]) << row << "," << column;
    }
  }
  EXPECT_EQ(CandidateSlots(state_), 0);
  EXPECT_STREQ(state_.CurrentWord, Name(24).c_str());
  EXPECT_TRUE(console_.savedPage.held);  // the main loop's copy is kept
}

TEST_F(RunScanTest, TwoLineHitOnTheLastRowStartsTheNextPage) {
  TestDictionary d = Hits(20);
  // Twenty hits take rows 3 to 22, leaving only row 23. The split after 20 characters puts "here"
  // on a second line, which no longer fits, so the hit is shown again from its first line on the
  // next page.
  d.entries.push_back(
      {.headword = "split", .definition = "a zebra of two lines here", .split = 20, .bucket = 200});
  Load(d);
  host_.Type("zebra");
  host_.Keys({kEnterKey, 'x', kEnterKey, kEscKey});
  Run(ScanMode::FullWord);
  const std::vector<pc::TextPage> full = With("Any key to continue");
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(Headword(full[0], 23), "split");
  EXPECT_EQ(Definition(full[0], 23, 22), "a zebra of two lines  ");
  const std::vector<pc::TextPage> end = With("Awaiting Input");
  ASSERT_EQ(end.size(), 2u);
  EXPECT_EQ(Headword(end[0], 3), "split");
  EXPECT_EQ(Definition(end[0], 3, 22), "a zebra of two lines  ");
  EXPECT_EQ(Definition(end[0], 4, 5), "here ");
  EXPECT_EQ(CellText(end[0], 5, 23, 15), "..END of FILE..");
}

TEST_F(RunScanTest, ExactlyTwentyOneHitsFillThePageBeforeTheNextEntry) {
  Load(Hits(21));
  host_.Type("zebra");
  host_.Keys({kEnterKey, 'x', kEnterKey, kEscKey});
  Run(ScanMode::FullWord);
  const std::vector<pc::TextPage> end = With("Awaiting Input");
  ASSERT_EQ(With("Any key to continue").size(), 1u);
  ASSERT_EQ(end.size(), 2u);
  // The page prompt comes as soon as row 23 is filled, although no hit is left. The end line
  // therefore stands alone at the top of a new page.
  EXPECT_EQ(CellText(end[0], 3, 23, 15), "..END of FILE..");
}

TEST_F(RunScanTest, EscDuringAPassAbortsItOtherKeysAreDropped) {
  Load(Hits(10));
  host_.Type("zebra");
  host_.Key(kEnterKey);
  host_.KeyWhileBusy('q');         // after the first entry: dropped
  host_.KeyWhileBusy(kEscKey);     // after the second
  host_.Keys({kEscKey, kEscKey});  // Esc at Awaiting Input only goes back to the prompt
  Run(ScanMode::PartWord);
  const std::vector<pc::TextPage> end = With("Awaiting Input");
  ASSERT_EQ(end.size(), 2u);
  EXPECT_EQ(Headword(end[0], 3), Name(0));
  // The entries run hitaa, missaa, hitab, so an Esc after the second leaves one hit on row 3 and
  // the message on row 4.
  EXPECT_EQ(CellText(end[0], 4, 23, 16), "..SCAN Aborted..");
  EXPECT_EQ(CellText(host_.screens().front(), 7, 34, 13), "IMPLICIT SCAN");
}

TEST_F(RunScanTest, EscAtAnyKeyToContinueContinues) {
  Load(Hits(22));
  host_.Type("zebra");
  host_.Keys({kEnterKey, kEscKey, kEnterKey, kEscKey});
  Run(ScanMode::FullWord);
  const std::vector<pc::TextPage> end = With("Awaiting Input");
  ASSERT_EQ(end.size(), 2u);
  // The 22nd hit appears only if the pass went on after the Esc; an abort would have lost it.
  EXPECT_EQ(Headword(end[0], 3), Name(21));
  EXPECT_EQ(CellText(end[0], 4, 23, 15), "..END of FILE..");
}

TEST_F(RunScanTest, RefusedTextsStayInTheFieldWithTheMessage) {
  Load(Hits(1));
  for (const char* text : {"ze", "the", "great"}) {
    host_.Type(text);
    host_.Key(kEnterKey);
  }
  host_.Key(kEnterKey);  // empty, with no current word: nothing happens
  host_.Key(kEscKey);
  Run(ScanMode::FullWord);
  // The screens at which the editor waited for the first key after each
  // refusal show the text and the message.
  const std::vector<pc::TextPage> refused = With("Not Valid for SCAN");
  ASSERT_GE(refused.size(), 3u);
  EXPECT_EQ(CellText(refused[0], 1, 14, 3), "ze ");
  EXPECT_TRUE(CellsInAttribute(refused[0], 1, 46, 18, 0x1F));
  // Neither status ever appeared, so no refused text started a pass.
  EXPECT_EQ(With("Scan Active").size() + With("Awaiting Input").size(), 0u);
  const pc::TextPage& last = host_.screens().back();  // at the final Esc
  EXPECT_EQ(CellText(last, 1, 46, 20), std::string(20, ' '));
}

TEST_F(RunScanTest, EmptyLineScansForTheCurrentWord) {
  TestDictionary d = Hits(1);
  // The capital Z matters: the scan for "Zebra" finds this entry but not hitaa, whose definition
  // has "zebra", so zebu is expected on row 3.
  d.entries.push_back({.headword = "zebu", .definition = "a Zebra-like ox", .bucket = 200});
  Load(d);
  std::snprintf(state_.CurrentWord, sizeof state_.CurrentWord, "Zebra");
  host_.Keys({kEnterKey, kEnterKey, kEscKey});
  Run(ScanMode::PartWord);
  const std::vector<pc::TextPage> end = With("Awaiting Input");
  ASSERT_EQ(end.size(), 2u);
  EXPECT_EQ(CellText(end[0], 1, 14, 6), "Zebra ");
  EXPECT_EQ(Headword(end[0], 3), "zebu");
  EXPECT_EQ(CellText(end[0], 4, 23, 15), "..END of FILE..");
}

TEST_F(RunScanTest, PassWithoutHitsEndsOnRowThree) {
  Load(Hits(3));
  host_.Type("Okapi");
  host_.Keys({kEnterKey, kEnterKey, kEscKey});
  Run(ScanMode::PartWord);
  const std::vector<pc::TextPage> end = With("Awaiting Input");
  ASSERT_EQ(end.size(), 2u);
  EXPECT_EQ(CellText(end[0], 3, 23, 15), "..END of FILE..");
  // Columns 4 to 22 are the cells left of the end line, so no headword was drawn there.
  EXPECT_EQ(CellText(end[0], 3, 4, 19), std::string(19, ' '));
}

}  // namespace
}  // namespace pelu
