#include "window/results_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screens.h"
#include "console/text_output.h"
#include "lookup/look_up.h"
#include "lookup/preview.h"
#include "pc/machine.h"
#include "testsupport/dict_builder.h"
#include "testsupport/headless_console.h"
#include "window/browse_display.h"

namespace pelu {
namespace {

constexpr char kSailDefinition[] = "a sailing boat with two parallel hulls held together";
constexpr int kSailSplit = 23;  // the space after "two"

// Three entries in the bucket of "cat": one, three and two slots.
TestDictionary PanelDictionary() {
  const int32_t bucket = HeadwordBucket(CodedHeadword("cat"));
  TestDictionary d;
  d.endings[0] = "s";
  d.entries = {
      {.headword = "cat",
       .definition = "a <feline",
       .markers = Bytes({0xE1, 0x00, 0xFF}),
       .bucket = bucket},
      {.headword = "catamaran",
       .definition = kSailDefinition,
       .split = kSailSplit,
       .bucket = bucket},
      {.headword = "catkin",
       .definition = "a flower cluster",
       .markers = "\xFE\xFF",
       .slots = 2,
       .bucket = bucket},
  };
  return d;
}

class PanelTest : public testing::Test {
 protected:
  void SetUp() override { Load(PanelDictionary()); }
  void Load(const TestDictionary& d) {
    loaded_ = LoadTestDictionary(d);
    ASSERT_EQ(loaded_->result, LoadResult::Loaded);
    DrawScreen(console_, ScreenType::Main);
  }
  void LookUpWord(const char* word) {
    std::snprintf(state_.TypedWord, sizeof state_.TypedWord, "%s", word);
    LookUp(loaded_->dict, state_);
    ASSERT_NE(state_.MatchGrade, kGradeNone) << word;
    BuildPreview(state_);
    ShowEntry(console_, state_, PanelRowFour::Match);
  }
  void Browse(BrowseDirection direction) { BrowseStep(console_, loaded_->dict, state_, direction); }
  const pc::TextPage& Page() {
    pc::ReadTextPage(machine_, page_);
    return page_;
  }
  std::string Text(int row, int column, int length) {
    return CellText(Page(), row, column, length);
  }
  bool InAttr(int row, int column, int length, uint8_t attribute) {
    return CellsInAttribute(Page(), row, column, length, attribute);
  }

  pc::Machine machine_;
  Console console_{machine_};
  LookUpState state_{};
  std::unique_ptr<LoadedTestDictionary> loaded_;
  pc::TextPage page_;
};

TEST_F(PanelTest, ExactLookUpFillsEveryPlace) {
  LookUpWord("cat");
  EXPECT_EQ(Text(4, 36, 7), "  ***  ");
  EXPECT_TRUE(InAttr(4, 36, 7, 0x1A));
  EXPECT_EQ(Text(4, 45, 20), "cat                 ");
  EXPECT_TRUE(InAttr(4, 45, 3, 0x1F));
  EXPECT_TRUE(InAttr(4, 48, 17, 0x1A));  // cleared in frameAttr
  EXPECT_EQ(Text(6, 14, 51), "cat" + std::string(48, ' '));
  EXPECT_EQ(Text(7, 15, 20), "a small feline      ");
  EXPECT_TRUE(InAttr(7, 15, 14, 0x1A));
  EXPECT_EQ(Text(8, 14, 51), std::string(51, ' '));  // one line: row 8 blank
  EXPECT_EQ(Text(10, 14, 20), "cats                ");
  for (int row = 11; row <= 18; ++row) EXPECT_EQ(Text(row, 14, 20), std::string(20, ' '));
  EXPECT_EQ(Text(20, 14, 20), "catamaran           ");
  EXPECT_TRUE(InAttr(20, 14, 20, 0x4E));
  EXPECT_EQ(Text(20, 13, 1), " ");  // the rest of " Browse Preview Here  " stays
}

TEST_F(PanelTest, MatchedFormIsShownOnRowFour) {
  LookUpWord("cats");
  EXPECT_EQ(state_.MatchGrade, kGradeExact);
  EXPECT_EQ(Text(4, 45, 5), "cats ");
  EXPECT_EQ(Text(6, 14, 4), "cat ");
}

TEST_F(PanelTest, BrowseForwardAndBackWrapsRound) {
  LookUpWord("cat");
  Browse(BrowseDirection::Forward);
  EXPECT_EQ(Text(4, 36, 7), "   3   ");
  EXPECT_TRUE(InAttr(4, 36, 7, 0x1A));
  EXPECT_EQ(Text(4, 45, 20), "Browse Mode         ");
  EXPECT_TRUE(InAttr(4, 45, 11, 0x1F));
  EXPECT_EQ(Text(6, 14, 10), "catamaran ");
  EXPECT_EQ(Text(7, 15, 24), "a sailing boat with two ");
  EXPECT_EQ(Text(8, 15, 29), "parallel hulls held together ");
  EXPECT_EQ(Text(10, 14, 20), std::string(20, ' '));    // one form: rows 10 to 18 blank
  EXPECT_EQ(Text(20, 14, 20), "Catkin              ");  // capitalised by its marker

  // Later steps leave row 4 alone, even where it was changed meanwhile.
  PutText(console_, "x", 0x1A, 4, 37);
  Browse(BrowseDirection::Forward);
  EXPECT_EQ(Text(4, 36, 7), " x 3   ");
  EXPECT_EQ(Text(6, 14, 7), "Catkin ");
  EXPECT_EQ(Text(7, 15, 17), "a flower cluster ");
  EXPECT_EQ(Text(20, 14, 20), "cat                 ");  // the last entry previews the first

  Browse(BrowseDirection::Forward);  // wraps to the first
  EXPECT_EQ(Text(6, 14, 4), "cat ");
  EXPECT_EQ(Text(10, 14, 5), "cats ");
  Browse(BrowseDirection::Back);  // and back from the first to the last
  EXPECT_EQ(Text(6, 14, 7), "Catkin ");
  Browse(BrowseDirection::Back);
  EXPECT_EQ(Text(6, 14, 10), "catamaran ");
  EXPECT_EQ(state_.EntryCount, 3);
}

TEST_F(PanelTest, SingleEntryBrowsesToItselfWithBlankPreview) {
  TestDictionary d;
  d.entries = {{.headword = "zebu", .definition = "an ox"}};
  Load(d);
  LookUpWord("zebu");
  EXPECT_EQ(Text(20, 14, 20), std::string(20, ' '));
  Browse(BrowseDirection::Back);
  EXPECT_EQ(Text(6, 14, 5), "zebu ");
  EXPECT_EQ(Text(4, 36, 7), "   1   ");
  EXPECT_EQ(Text(20, 14, 20), std::string(20, ' '));
}

// Regression: a buffer whose slots all begin with digits (a damaged bucket)
// was walked round for ever.  The step now ends and shows nothing.
TEST_F(PanelTest, BrowseOverBufferWithoutHeadSlotShowsNothing) {
  LookUpWord("cat");
  for (int slot = 0; slot < CandidateSlots(state_); ++slot) state_.CandidateBuffer[slot * 30] = '4';
  const pc::TextPage before = Page();
  Browse(BrowseDirection::Forward);
  Browse(BrowseDirection::Back);
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      ASSERT_EQ(Page().cells[row][column], before.cells[row][column]) << row << "," << column;
    }
  }
}

// More than nine further forms, and forms wider than the column: the rule on
// row 19, the column's right edge and the preview stay as drawn.
TEST_F(PanelTest, LongFormListStaysInsideTheColumn) {
  TestDictionary d;
  std::string markers = "\xE1";
  for (int i = 0; i < 12; ++i) {
    d.endings[i] = std::string(1, static_cast<char>('a' + i)) + "xyzuvw";
    markers += static_cast<char>(i);
  }
  markers += "\xFF";
  d.entries = {{.headword = "abcdefghijklmnopqr", .definition = "many forms", .markers = markers}};
  Load(d);
  const pc::TextPage before = Page();
  LookUpWord("abcdefghijklmnopqr");
  ASSERT_EQ(state_.FormCount, 13);
  for (int i = 1; i <= 9; ++i) {
    // Each form is cut to the column's 20 characters.
    EXPECT_EQ(Text(9 + i, 14, 20),
              "abcdefghijklmnopqr" + std::string(1, static_cast<char>('a' + i - 1)) + "x")
        << i;
  }
  for (int column = 12; column < 67; ++column) {
    EXPECT_EQ(Page().cells[19][column], before.cells[19][column]) << column;
  }
  for (int row = 10; row <= 18; ++row) {
    EXPECT_EQ(Page().cells[row][34], before.cells[row][34]) << row;
    EXPECT_EQ(Page().cells[row][35], before.cells[row][35]) << row;
  }
  EXPECT_EQ(Text(20, 12, 2), CellText(before, 20, 12, 2));
}

}  // namespace
}  // namespace pelu
