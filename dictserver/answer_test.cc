/*
 * Checks the exact bytes that Answer appends to a string: line ends, dot-stuffing, cuts at the
 * length limits, replaced bytes and quoting. The tests need no server or dictionary.
 */
#include "dictserver/answer.h"

#include <gtest/gtest.h>

#include <string>

namespace pelu {
namespace {

TEST(Answer, StatusLinesAndTextBlocks) {
  std::string out;
  Answer a(out);
  a.Status(150, "1 definition retrieved");
  a.Line("first\nsecond\r\nthird");
  a.Line(".starts with a dot");
  a.Line(".");
  a.Line("");
  a.EndText();
  a.Status(250, "ok");
  EXPECT_EQ(out,
            "150 1 definition retrieved\r\nfirst\r\nsecond\r\nthird\r\n..starts with a dot\r\n"
            "..\r\n\r\n.\r\n250 ok\r\n");
}

TEST(Answer, LongLinesAreCutWithinTheLimit) {
  std::string out;
  // The dot and 2042 x make 2043 bytes, cut into 1021, 1021 and 1. The first piece gains a dot and
  // CR LF and so reaches 1024 exactly.
  Answer(out).Line("." + std::string(2 * kMaxTextLine, 'x'));
  size_t start = 0;
  int lines = 0;
  while (start < out.size()) {
    const size_t end = out.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end + 2 - start, 1024u);
    start = end + 2;
    ++lines;
  }
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(out.substr(0, 2), "..");

  // A cut never falls inside a character.
  out.clear();
  Answer(out).Line(std::string(kMaxTextLine - 1, 'x') + "\xC3\xA9");
  EXPECT_EQ(out, std::string(kMaxTextLine - 1, 'x') + "\r\n\xC3\xA9\r\n");
}

TEST(Answer, BytesThatAreNotTextAreReplaced) {
  std::string out;
  // 0xE9 begins a UTF-8 sequence that the space breaks off, and 0x01 is a control; the tab passes.
  Answer(out).Line("caf\xE9 \x01 \xC3\xA9\tok");
  EXPECT_EQ(out, "caf? ? \xC3\xA9\tok\r\n");
}

TEST(Answer, StatusLinesHoldOnlyTextWithinTheLimit) {
  std::string out;
  Answer a(out);
  // A line break cannot end the line early nor forge a second status line,
  // and no control reaches the client's terminal.
  a.Status(151, "\"do\r\n552 x\" evil \"e\x1B]0;OWNED\x07\x1B[41m \xC2\x9B \xC3\xA9\"");
  // CR and LF give one "?" each, as do both bytes of the control C2 9B.
  EXPECT_EQ(out, "151 \"do??552 x\" evil \"e?]0;OWNED??[41m ?? \xC3\xA9\"\r\n");
  out.clear();
  // The cut at 1018 would split the two-byte character, so 1017 bytes remain and the rest is
  // dropped, not continued on another line.
  a.Status(151, std::string(kMaxStatusText - 1, 'x') + "\xC3\xA9" + std::string(50, 'y'));
  EXPECT_EQ(out, "151 " + std::string(kMaxStatusText - 1, 'x') + "\r\n");
}

TEST(Answer, QuotedWords) {
  EXPECT_EQ(Answer::Quoted("bank account"), "\"bank account\"");
  EXPECT_EQ(Answer::Quoted("say \"a\\b\""), "\"say \\\"a\\\\b\\\"\"");
}

}  // namespace
}  // namespace pelu
