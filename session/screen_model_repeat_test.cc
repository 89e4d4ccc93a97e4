// A child whose first output repeats a character (CSI b) before printing
// any used to make libvterm, and with it the resident host, loop for ever.
#include <gtest/gtest.h>

#include <string>

#include "session/screen_model.h"

namespace pelu::session {
namespace {

TEST(ScreenModelRepeat, RepeatBeforeAnyCharacterEnds) {
  const std::string outputs[] = {
      "\x1b[b",    "\x1b[0b",   "\x1b[99999999b", "\xcc\x81\x1b[5b", std::string("\x1b[\0\0b", 5),
      "\x1b[\r5b", "\x1b[5;3b", "\x1b[5:1b",
  };
  for (const std::string& output : outputs) {
    ScreenModel model(24, 80);
    model.Feed(output);
    int row = -1, column = -1;
    model.CursorPosition(row, column);
    EXPECT_EQ(row, 0) << output;
    EXPECT_LT(column, 80) << output;
  }
}

TEST(ScreenModelRepeat, FreshModelIsBlankWithTheCursorHome) {
  ScreenModel model(24, 80);
  int row = -1, column = -1;
  model.CursorPosition(row, column);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 0);
  EXPECT_FALSE(model.pending_wrap());
  EXPECT_EQ(model.CellAt(0, 0).text, ScreenModel(24, 80).CellAt(5, 5).text);
  model.Feed("ab\x1b[3b");
  EXPECT_EQ(model.CellAt(0, 4).text, "b");
  EXPECT_EQ(model.CellAt(0, 5).text, model.CellAt(1, 0).text);
}

TEST(ScreenModelRepeat, RepeatSplitAcrossChunksAndOtherSequencesPass) {
  ScreenModel model(24, 80);
  model.Feed("x\x1b");
  model.Feed("[");
  model.Feed("3b\x1b]0;title b\x07\x1b[1;31m\xe4\xb8\xad\x1b[2b");
  EXPECT_EQ(model.CellAt(0, 3).text, "x");
  EXPECT_EQ(model.CellAt(0, 4).text, "\xe4\xb8\xad");
  EXPECT_EQ(model.CellAt(0, 8).text, "\xe4\xb8\xad");
  EXPECT_EQ(model.CellAt(0, 8).sgr, "\x1b[0;1;31m");
  int row = -1, column = -1;
  model.CursorPosition(row, column);
  EXPECT_EQ(column, 10);
}

// A parameter list longer than libvterm's table used to make it write past
// the table.
TEST(ScreenModelRepeat, SequenceWithTooManyParametersIsDropped) {
  ScreenModel model(24, 80);
  model.Feed("a\x1b[38:221;0;10" + std::string(60, ':') + ";1mb");
  model.Feed("\x1b[" + std::string(40, ';') + "Hc");
  EXPECT_EQ(model.CellAt(0, 0).text, "a");
  EXPECT_EQ(model.CellAt(0, 1).text, "b");
  EXPECT_EQ(model.CellAt(0, 2).text, "c");
  EXPECT_EQ(model.CellAt(0, 1).sgr, model.CellAt(0, 0).sgr);
}

// U+0080 to U+009F used to move libvterm's cursor back, out of the screen at
// its left edge, so that the next character was written outside it.
TEST(ScreenModelRepeat, ControlCharactersWrittenAsUtf8DoNotMoveTheCursor) {
  for (const char* output : {"\xc2\x82", "A\xc2\x80\xc2\x9f\xc2\x82", "\x17\xc2\x82",
                             "\xc2\xc2\x82\x99", "\xc2\x14\xc2\x99\x99",
                             "\x1b\xc2"
                             "A\x99"}) {
    ScreenModel model(24, 80);
    model.Feed(output);
    model.Feed("\xc2");
    model.Feed("\x85Z");
    int row = -1, column = -1;
    model.CursorPosition(row, column);
    EXPECT_GE(column, 1) << output;
    EXPECT_EQ(model.CellAt(0, column - 1).text, "Z") << output;
  }
  // Inside an escape, as in libvterm, they are passed over.
  ScreenModel escaped(24, 80);
  escaped.Feed("\x1b\x17\xc2\x82\xc2\x82");
  int row = -1, column = -1;
  escaped.CursorPosition(row, column);
  EXPECT_EQ(column, 0);
  ScreenModel model(24, 80);
  model.Feed("\xc2\xa0\xc3\xa9");  // characters from U+00A0 on are printed
  model.CursorPosition(row, column);
  EXPECT_EQ(column, 2);
}

// NULs in a chunk of their own inside a status request used to make libvterm
// format its reply from a null pointer.
TEST(ScreenModelRepeat, NulsInsideAStatusRequestAreTaken) {
  ScreenModel model(24, 80);
  model.Feed("\x1bP$q544e");
  model.Feed(std::string(5, '\0'));
  model.Feed("\x1b\\X");
  EXPECT_EQ(model.CellAt(0, 0).text, "X");
}

// A status request for something libvterm does not know used to make it
// format its reply from a null pointer.
TEST(ScreenModelRepeat, UnknownStatusRequestIsTaken) {
  ScreenModel model(24, 80);
  model.Feed("\x1bP$q544e\x1b\\X\x1bP$qabc\x07Y\x1bP+q544e\x1b[2;3HZ");
  EXPECT_EQ(model.CellAt(0, 0).text, "X");
  EXPECT_EQ(model.CellAt(0, 1).text, "Y");
  EXPECT_EQ(model.CellAt(1, 2).text, "Z");
}

// CAN (or SUB) cancels a device-control string, as on the terminal; the
// text after it used to be dropped with the string.
TEST(ScreenModelRepeat, CancelledStatusRequestEnds) {
  for (const char* cancel : {"\x18", "\x1a", "\x1b\x18"}) {
    ScreenModel model(24, 80);
    model.Feed(std::string("\x1bP$q544e") + cancel + "X");
    EXPECT_EQ(model.CellAt(0, 0).text, "X") << cancel[0] + 0;
  }
}

}  // namespace
}  // namespace pelu::session
