#include "window/main_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colour_scheme.h"
#include "console/cursor.h"
#include "console/screens.h"
#include "console/text_output.h"
#include "suggest/suggest.h"
#include "testsupport/dict_builder.h"
#include "testsupport/headless_console.h"

namespace pelu {
namespace {

constexpr char kTwentyLetters[] = "abcdefghijklmnopqrst";

TestDictionary WindowDictionary() {
  TestDictionary d;
  d.endings[0] = "s";
  d.entries = {
      {.headword = "cat", .definition = "a <feline", .markers = Bytes({0xE1, 0x00, 0xFF})},
      {.headword = "receive", .definition = "to get"},
      {.headword = "catalogue", .definition = "a list"},
      {.headword = kTwentyLetters, .definition = "the alphabet's start"},
  };
  return d;
}

class MainLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.KeepScreens();
    loaded_ = LoadTestDictionary(WindowDictionary());
    ASSERT_EQ(loaded_->result, LoadResult::Loaded);
    // The user's screen: a pattern in two colours, the cursor somewhere.
    for (int row = 0; row < 25; ++row) {
      const std::string line(80, static_cast<char>('A' + row));
      PutText(console_, line.c_str(), row % 2 ? 0x07 : 0x4F, static_cast<int16_t>(row), 0);
    }
    SetCursorPos(console_, 12, 34, 0);
    SetCursorShape(console_, 6, 7);
    pc::ReadTextPage(machine_, before_);
  }
  void Visit() {
    MainLoop(console_, loaded_->dict, state_);
    EXPECT_TRUE(host_.finished());
    EXPECT_EQ(host_.keysAfterEnd(), 0);
  }
  // The screen as the user saw it when the program waited for its last key.
  const pc::TextPage& LastScreen() { return host_.screens().back(); }
  const pc::TextPage& Screen(size_t i) { return host_.screens().at(i); }

  pc::Machine machine_;
  HeadlessConsole host_{machine_, KeyTiming::AtWaitsOnly};
  Console console_{machine_};
  LookUpState state_{};
  std::unique_ptr<LoadedTestDictionary> loaded_;
  pc::TextPage before_;
};

void ExpectSameCells(const pc::TextPage& a, const pc::TextPage& b) {
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      ASSERT_EQ(a.cells[row][column], b.cells[row][column]) << row << "," << column;
    }
  }
}

TEST_F(MainLoopTest, EscFirstLeavesScreenAndCursorAsBefore) {
  host_.Key(kEscKey);
  Visit();
  pc::TextPage after;
  pc::ReadTextPage(machine_, after);
  ExpectSameCells(after, before_);
  EXPECT_EQ(after.cursorRow, 12);
  EXPECT_EQ(after.cursorColumn, 34);
  EXPECT_EQ(after.cursorStart, 6);
  EXPECT_EQ(after.cursorEnd, 7);
  // While the window was up the cursor was hidden and the main screen shown.
  EXPECT_TRUE(Screen(0).cursor_hidden());
  EXPECT_EQ(CellText(Screen(0), 4, 36, 7), "V. A1.1");
  EXPECT_FALSE(console_.savedPage.held);
}

TEST_F(MainLoopTest, LookUpsShowTheirGrade) {
  const struct {
    const char* typed;
    const char* mark;
    const char* word;  // at (4, 45)
    const char* headword;
  } cases[] = {
      {"cat", "***", "cat", "cat"},                  // exact headword
      {"cats", "***", "cats", "cat"},                // an inflected form
      {"recieve", "** ", "receive", "receive"},      // close
      {"katalog", "*  ", "catalogue", "catalogue"},  // weak
  };
  for (const auto& c : cases) {
    host_.Type(c.typed);
    host_.Key(kEnterKey);
  }
  host_.Key(kEscKey);
  Visit();
  // The screen at each wait after an Enter: screens are one per key.
  size_t at = 0;
  for (const auto& c : cases) {
    at += std::string(c.typed).size() + 1;
    const pc::TextPage& p = Screen(at);
    EXPECT_EQ(CellText(p, 4, 36, 7), std::string("  ") + c.mark + "  ") << c.typed;
    EXPECT_EQ(CellText(p, 4, 45, std::string(c.word).size() + 1), std::string(c.word) + " ");
    EXPECT_TRUE(CellsInAttribute(p, 4, 45, 3, 0x1F));
    EXPECT_EQ(CellText(p, 6, 14, std::string(c.headword).size() + 1),
              std::string(c.headword) + " ");
  }
}

TEST_F(MainLoopTest, NothingFoundShowsAQuestionMarkAndLeavesThePanel) {
  host_.Type("cat");
  host_.Key(kEnterKey);
  host_.Type("qqqqq");
  host_.Key(kEnterKey);
  host_.Key(kLeftKey);  // nothing to browse after a failed look-up
  host_.Key(kEscKey);
  Visit();
  const pc::TextPage& failed = Screen(3 + 1 + 5 + 1);  // waiting for Left
  EXPECT_EQ(CellText(failed, 4, 36, 7), "   ?   ");
  EXPECT_TRUE(CellsInAttribute(failed, 4, 37, 5, 0x1A));
  EXPECT_EQ(CellText(failed, 6, 14, 4), "cat ");  // the last entry stays
  EXPECT_EQ(CellText(failed, 4, 45, 4), "cat ");
  EXPECT_EQ(CandidateSlots(state_), 0);
  ExpectSameCells(LastScreen(), failed);
}

TEST_F(MainLoopTest, ArrowsBeforeAnyLookUpDoNothing) {
  host_.Keys({kLeftKey, kRightKey, kEscKey});
  Visit();
  ExpectSameCells(Screen(1), Screen(0));
  ExpectSameCells(Screen(2), Screen(0));
}

TEST_F(MainLoopTest, EnterOnAnEmptyFieldIsIgnored) {
  host_.Keys({kEnterKey, kEscKey});
  Visit();
  ExpectSameCells(Screen(1), Screen(0));
  EXPECT_EQ(state_.MatchGrade, kGradeNone);
}

TEST_F(MainLoopTest, TwentyFirstKeyLooksUpTheTwenty) {
  host_.Type(kTwentyLetters);
  host_.Type("u");
  host_.Key(kEscKey);
  Visit();
  EXPECT_EQ(state_.MatchGrade, kGradeExact);
  EXPECT_EQ(CellText(LastScreen(), 4, 14, 22), std::string(kTwentyLetters) + " \xB3");
  EXPECT_EQ(CellText(LastScreen(), 4, 38, 3), "***");
  EXPECT_EQ(CellText(LastScreen(), 6, 14, 20), kTwentyLetters);
}

TEST_F(MainLoopTest, LookUpStateSurvivesBetweenVisits) {
  host_.Type("cat");
  host_.Keys({kEnterKey, kEscKey});
  Visit();
  host_.Keys({kRightKey, kEscKey});
  Visit();
  // The second visit starts on a fresh main screen and browses the first
  // visit's candidates.
  const pc::TextPage& first = Screen(5);
  EXPECT_EQ(CellText(first, 4, 36, 7), "V. A1.1");
  EXPECT_EQ(CellText(LastScreen(), 4, 45, 11), "Browse Mode");
  EXPECT_NE(CellText(LastScreen(), 6, 14, 4), "    ");
}

TEST_F(MainLoopTest, ScanReturnsToTheMainScreenWithNothingToBrowse) {
  host_.Type("cat");
  host_.Keys({kEnterKey, kDownKey, kEscKey, kRightKey, kEscKey});
  Visit();
  const pc::TextPage& back = Screen(6);            // c a t Enter Down, the scan's Esc, then Right
  EXPECT_EQ(CellText(back, 4, 36, 7), "V. A1.1");  // the main screen drawn again
  EXPECT_EQ(CellText(back, 6, 23, 4), "Pelu");
  ExpectSameCells(LastScreen(), back);  // Right did nothing
  EXPECT_EQ(CandidateSlots(state_), 0);
  pc::TextPage after;
  pc::ReadTextPage(machine_, after);
  ExpectSameCells(after, before_);
}

// In the default scheme frameAttr and textMask ^ 1Ah are both 1Ah, so only
// another scheme shows which places are text and which are cleared.  Scheme R:
// frameAttr 4Eh, texts 4Ah, field and words 4Fh, preview 1Eh.
TEST_F(MainLoopTest, EveryPlaceOfThePanelAndTheScanTakesItsSchemeAttribute) {
  ApplyColourOption(console_.colours, 'R');
  host_.Type("cat");
  host_.Keys({kEnterKey, kRightKey});
  host_.Type("qqqqq");
  host_.Keys({kEnterKey, kDownKey});
  host_.Type("feline");
  host_.Keys({kEnterKey, kEscKey, kEscKey, kEscKey});
  Visit();
  struct Place {
    int row, column, length;
    uint8_t attribute;
  };
  const auto expect = [](const pc::TextPage& p, std::initializer_list<Place> places,
                         const char* what) {
    for (const Place& c : places) {
      EXPECT_TRUE(CellsInAttribute(p, c.row, c.column, c.length, c.attribute))
          << what << " at " << c.row << "," << c.column;
    }
  };
  const pc::TextPage& found = Screen(4);  // after "cat" and Enter
  EXPECT_EQ(CellText(found, 4, 36, 7), "  ***  ");
  expect(found,
         {{4, 14, 20, 0x4F},    // the field
          {4, 36, 7, 0x4A},     // blanks and mark
          {4, 45, 3, 0x4F},     // the matched form
          {4, 48, 17, 0x4E},    // cleared
          {6, 14, 3, 0x4A},     // headword
          {6, 17, 48, 0x4E},    // cleared
          {7, 14, 1, 0x4E},     // the definition starts at column 15
          {7, 15, 14, 0x4A},    // "a small feline"
          {7, 29, 36, 0x4E},    // cleared, the rule under the title too
          {10, 14, 4, 0x4A},    // "cats"
          {10, 18, 16, 0x4E},   // cleared
          {20, 14, 20, 0x1E}},  // preview line
         "look-up");
  const pc::TextPage& browsed = Screen(5);
  EXPECT_EQ(CellText(browsed, 4, 45, 11), "Browse Mode");
  expect(browsed, {{4, 36, 7, 0x4A}, {4, 45, 11, 0x4F}, {4, 56, 9, 0x4E}, {20, 14, 20, 0x1E}},
         "browse");
  const pc::TextPage& failed = Screen(11);
  EXPECT_EQ(CellText(failed, 4, 37, 5), "  ?  ");
  expect(failed, {{4, 37, 5, 0x4A}, {4, 45, 11, 0x4F}}, "nothing found");
  const pc::TextPage& scanned = Screen(19);  // waiting at "Awaiting Input"
  EXPECT_EQ(CellText(scanned, 3, 4, 4), "cat ");
  EXPECT_EQ(CellText(scanned, 4, 23, 15), "..END of FILE..");
  expect(scanned,
         {{1, 14, 6, 0x4F},     // the search word
          {1, 20, 14, 0x4E},    // the rest of the field, untouched
          {1, 46, 14, 0x4F},    // "Awaiting Input"
          {1, 60, 5, 0x4E},     // the status field cleared
          {3, 4, 3, 0x4E},      // hit headword (textMask ^ 1Eh)
          {3, 7, 18, 0x4E},     // cleared
          {3, 25, 14, 0x4A},    // hit definition
          {4, 23, 15, 0x4F},    // end of the pass
          {18, 21, 40, 0x4E}},  // the result area, cleared over the notes
         "scan");
  EXPECT_EQ(CellText(scanned, 18, 21, 4), "    ");
}

// Opening with a word shows what typing it and Enter would: the field's
// rules drop what it does not take and keep 20 characters.
TEST_F(MainLoopTest, OpeningWithAWordIsTypingItAndEnter) {
  const struct {
    const char* given;
    const char* typed;  // what the keys would have been; "" for no look-up
  } cases[] = {
      {"cat", "cat"},
      {"1 'cat", "cat"},           // a word begins with a letter
      {"re-ce ive", "re-ce ive"},  // hyphen and space after it are taken
      {"ca\xe9t!", "cat"},         // other bytes are dropped
      {"abcdefghijklmnopqrstuvwxyz", kTwentyLetters},
      {"123", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    pc::Machine typedMachine;
    HeadlessConsole typedHost{typedMachine, KeyTiming::AtWaitsOnly};
    typedHost.KeepScreens();
    Console typedConsole{typedMachine};
    LookUpState typedState{};
    typedHost.Type(c.typed);
    if (c.typed[0] != 0) typedHost.Key(kEnterKey);
    typedHost.Key(kEscKey);
    MainLoop(typedConsole, loaded_->dict, typedState);

    pc::Machine givenMachine;
    HeadlessConsole givenHost{givenMachine, KeyTiming::AtWaitsOnly};
    givenHost.KeepScreens();
    Console givenConsole{givenMachine};
    LookUpState givenState{};
    givenHost.Key(kEscKey);
    WindowOptions options;
    options.lookUpWord = c.given;
    MainLoop(givenConsole, loaded_->dict, givenState, options);

    ExpectSameCells(givenHost.screens().back(), typedHost.screens().back());
    EXPECT_EQ(givenState.MatchGrade, typedState.MatchGrade);
    EXPECT_EQ(givenState.CurrentEntry, typedState.CurrentEntry);
  }
}

constexpr uint16_t kTabKey = 0x0F09;
constexpr uint16_t kBackTabKey = 0x0F00;

// With suggestions, a look-up below exact shows the suggestions' entries,
// marked ~1, ~2, ..., Tab and Shift+Tab step through them (wrapping round)
// and browsing goes on from the entry shown; an exact match is the
// look-up's own.
TEST_F(MainLoopTest, SuggestionsShowTheirEntriesAndTabStepsThroughThem) {
  TestDictionary d = WindowDictionary();
  for (const char* word : {"weird", "wield", "ward", "word", "wired"}) {
    d.entries.push_back({.headword = word, .definition = std::string("a ") + word});
  }
  const std::unique_ptr<LoadedTestDictionary> loaded = LoadTestDictionary(d);
  ASSERT_EQ(loaded->result, LoadResult::Loaded);
  SuggestIndex index;
  ASSERT_EQ(BuildSuggestIndex(loaded->dict, index), SuggestIndexResult::Built);
  Suggestion list[10];
  const int n = Suggest(index, "wierd", list, 10);
  ASSERT_GE(n, 2);
  ASSERT_STREQ(list[0].headword, "weird");
  const std::string second = list[1].headword;

  host_.Type("wierd");
  host_.Key(kEnterKey);                                      // screen 6
  host_.Keys({kTabKey, kBackTabKey, kBackTabKey, kTabKey});  // 7 to 10
  host_.Type("c");                                           // 11
  host_.Key(kTabKey);                                        // ignored: the field holds "c"
  host_.Key(kBackspaceKey);                                  // 13
  host_.Type("cat");
  host_.Key(kEnterKey);  // exact: the look-up's own mark       // 17
  host_.Key(kRightKey);  // browsing goes on from there            // 18
  host_.Key(kTabKey);    // nothing to step through
  host_.Key(kEscKey);
  WindowOptions options;
  options.suggestions = &index;
  MainLoop(console_, loaded->dict, state_, options);
  ASSERT_TRUE(host_.finished());

  auto expectEntry = [&](size_t at, const char* mark, const std::string& headword) {
    SCOPED_TRACE(at);
    const pc::TextPage& p = Screen(at);
    EXPECT_EQ(CellText(p, 4, 36, 7), std::string("  ") + mark + "  ");
    EXPECT_EQ(CellText(p, 6, 14, headword.size() + 1), headword + " ");
  };
  expectEntry(6, "~1 ", "weird");
  EXPECT_EQ(CellText(Screen(6), 4, 45, 6), "weird ");
  expectEntry(7, "~2 ", second);
  expectEntry(8, "~1 ", "weird");
  // Back from the first wraps to the last.
  SuggestedEntries entries;
  CollectSuggestedEntries(index, loaded->dict, "wierd", entries);
  ASSERT_GE(entries.count, 2);
  EXPECT_EQ(CellText(Screen(9), 4, 38, 2), "~" + std::to_string(entries.count));
  expectEntry(10, "~1 ", "weird");
  ExpectSameCells(Screen(12), Screen(11));  // Tab after a letter does nothing
  expectEntry(17, "***", "cat");
  EXPECT_EQ(CellText(Screen(18), 4, 45, 11), "Browse Mode");
  ExpectSameCells(Screen(19), Screen(18));
  // The plain window ignores Tab.
  pc::Machine plainMachine;
  HeadlessConsole plainHost{plainMachine, KeyTiming::AtWaitsOnly};
  plainHost.KeepScreens();
  Console plainConsole{plainMachine};
  LookUpState plainState{};
  plainHost.Type("wierd");
  plainHost.Keys({kEnterKey, kTabKey, kBackTabKey, kEscKey});
  MainLoop(plainConsole, loaded->dict, plainState);
  EXPECT_NE(CellText(plainHost.screens().at(6), 4, 38, 1), "~");
  ExpectSameCells(plainHost.screens().at(7), plainHost.screens().at(6));
  ExpectSameCells(plainHost.screens().at(8), plainHost.screens().at(6));
}

}  // namespace
}  // namespace pelu
