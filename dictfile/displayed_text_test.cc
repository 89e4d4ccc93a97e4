#include "dictfile/displayed_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace pelu {
namespace {

TEST(DisplayedText, ControlBytesBecomeOctalEscapesAndNothingElseChanges) {
  struct Case {
    std::string bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"plain words", "plain words"},
      // A title-setting sequence and a switch to the line-drawing set.
      {"\x1b]0;pwned\x07", "\\033]0;pwned\\007"},
      {"a\x1b(0b", "a\\033(0b"},
      {std::string("nul\0inside", 10), "nul\\000inside"},
      {"tab\tdel\x7f", "tab\\011del\\177"},
      // Letters beyond ASCII and the backslash itself stay as they are.
      {"caf\xc3\xa9 \\x \xe2\x82\xac \xf0\x9f\x98\x80",
       "caf\xc3\xa9 \\x \xe2\x82\xac \xf0\x9f\x98\x80"},
      // Latin-1 letters that are no UTF-8 stay too.
      {"na\xefve \xe9t\xe9", "na\xefve \xe9t\xe9"},
      // C1 controls: a lone 9Bh is CSI on an 8-bit terminal, and C2h 9Bh the
      // same as a UTF-8 character; a continuation byte inside a character is
      // no control.
      {"\x9b"
       "2J",
       "\\2332J"},
      {"\xc2\x9b"
       "2J \xc2\xa0",
       "\\302\\2332J \xc2\xa0"},
      {"\xe2\x80\x9c", "\xe2\x80\x9c"},
      // An overlong or cut character is no character: its bytes are judged
      // one by one.
      {"\xe0\x80\x9b \xe2\x82", "\xe0\\200\\233 \xe2\\202"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayedText(c.bytes), c.shown);
    char buffer[128] = {};
    std::FILE* out = fmemopen(buffer, sizeof buffer - 1, "w");
    ASSERT_NE(out, nullptr);
    WriteDisplayedText(c.bytes, out);
    std::fclose(out);
    EXPECT_EQ(std::string(buffer), c.shown);
  }
}

}  // namespace
}  // namespace pelu
