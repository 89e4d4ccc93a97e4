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
      {"caf\xc3\xa9 \\x \x82", "caf\xc3\xa9 \\x \x82"},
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
