#include "session/cursor_word.h"

#include <gtest/gtest.h>

#include <string>

namespace pelu::session {
namespace {

struct CursorWordCase {
  const char* output;  // what the child wrote; the cursor ends where it left it
  const char* word;
};

TEST(CursorWord, WordUnderOrJustBeforeTheCursor) {
  const CursorWordCase cases[] = {
      // output                                     word
      {"$ echo photograph", "photograph"},          // the cursor after the word
      {"$ echo photograph\x1b[5D", "photograph"},   // on its "g"
      {"$ echo photograph\x1b[10D", "photograph"},  // on its first letter
      {"$ echo photograph\x1b[11D", "echo"},        // on the space after "echo"
      {"$ echo photograph ", ""},                   // after a space
      {"", ""},
      {"don't stop", "stop"},
      {"don't\x1b[3D", "don't"},
      {"well-known\x1b[6D", "well-known"},
      {"a--b\x1b[3D", "a"},  // two hyphens join nothing
      {"'quoted'", ""},      // the cursor after the closing quote
      {"'quoted'\x1b[D", "quoted"},
      {"x=$(touch x)\x1b[4D", "touch"},
      {"caf\xc3\xa9", ""},  // a non-ASCII letter ends a word
      {"caf\xc3\xa9\x1b[D\x1b[D", "caf"},
      {"line one\r\nsecond", "second"},  // only the cursor's row counts
      {"abc\x1b[2;1Hdef\x1b[H", "abc"},
      {"path/to/file.txt", "txt"},
      {"hello123", ""},
      {"hello123\x1b[3D", "hello"},
  };
  for (const CursorWordCase& c : cases) {
    SCOPED_TRACE(c.output);
    ScreenModel model(24, 80);
    model.Feed(c.output);
    EXPECT_EQ(WordAtCursor(model), c.word);
  }
}

TEST(CursorWord, AWordInTheLastColumnWithTheCursorWaitingToWrap) {
  ScreenModel model(5, 10);
  const std::string output = "1234 abcde";
  model.FeedNotingWrap(output.data(), output.size(), true, output.size() - 1, output.size());
  ASSERT_TRUE(model.pending_wrap());
  EXPECT_EQ(WordAtCursor(model), "abcde");
}

}  // namespace
}  // namespace pelu::session
