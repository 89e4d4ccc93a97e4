/*
 * Collects replies in a string and checks the bytes a client would receive: status and text lines,
 * cuts, replaced bytes and quoting.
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
  // These 2043 bytes make pieces of 1021, 1021 and 1, hence three lines. The first begins with a
  // dot and so reaches the full 1021 + 1 + 2 = 1024.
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
  // The two-byte character would straddle the limit, so the first piece gives up a byte and ends
  // after 1020.
  Answer(out).Line(std::string(kMaxTextLine - 1, 'x') + "\xC3\xA9");
  EXPECT_EQ(out, std::string(kMaxTextLine - 1, 'x') + "\r\n\xC3\xA9\r\n");
}

TEST(Answer, BytesThatAreNotTextAreReplaced) {
  std::string out;
  // E9 lacks its continuation bytes and 01 is a control character; each becomes one question mark,
  // while the tab stays.
  Answer(out).Line("caf\xE9 \x01 \xC3\xA9\tok");
  EXPECT_EQ(out, "caf? ? \xC3\xA9\tok\r\n");
}

TEST(Answer, QuotedWords) {
  EXPECT_EQ(Answer::Quoted("bank account"), "\"bank account\"");
  EXPECT_EQ(Answer::Quoted("say \"a\\b\""), "\"say \\\"a\\\\b\\\"\"");
}

}  // namespace
}  // namespace pelu
