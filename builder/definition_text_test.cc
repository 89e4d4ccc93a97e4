/*
 * Checks the coding against exact bytes and back again, and the cleaning against a fixed result
 * and the plain character rule.
 */
#include "builder/definition_text.h"

#include <gtest/gtest.h>

namespace pelu {
namespace {

TEST(DefinitionText, CodesShortestAndExpandsBack) {
  struct Case {
    const char* text;
    const char* coded;
  };
  // The literals are split after a code because a hex escape would take in a following "c" or "b"
  // as another digit.
  const Case cases[] = {
      {"the cat",
       "\x7D"
       "cat"},
      {"a with b",
       "a\x5F"
       "b"},
      {"moving to the side",
       "mov\x11 \x01\x7D"
       "side"},
      {"plain", "plain"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeText(c.text), c.coded) << c.text;
    EXPECT_EQ(ExpandText(EncodeText(c.text)), c.text);
  }
}

TEST(DefinitionText, CleanRemovesCodeCharacters) {
  EXPECT_EQ(CleanText("a [b] {c} x_y \\ z@w ~q"), "a (b) (c) x y / z at w q");
  std::string cleaned = CleanText("caf\xC3\xA9 <tag>");
  for (char c : cleaned) EXPECT_TRUE(IsPlainTextChar(c) || c == ' ') << cleaned;
}

}  // namespace
}  // namespace pelu
