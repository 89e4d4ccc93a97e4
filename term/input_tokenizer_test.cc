#include "term/input_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

namespace pelu::term {
namespace {

using Token = InputTokenizer::Token;

constexpr InputTokenizer::Options kKeys{.strings = false, .passOverDelInCsi = true};
constexpr InputTokenizer::Options kSplitter{.strings = true, .passOverDelInCsi = false};

// The tokens of the bytes as letters: t text, e escape, a escape again,
// x escaped byte, [ CSI start, b CSI body, F CSI final, i ignored,
// B broken, O SS3 start, f SS3 final, s string start, y string byte,
// S string end.
std::string Tokens(InputTokenizer::Options options, const std::string& bytes) {
  static constexpr char kLetters[] = "teax[bFiBOfsyS";
  InputTokenizer tokenizer(options);
  std::string out;
  for (char c : bytes) out += kLetters[static_cast<int>(tokenizer.Step(static_cast<uint8_t>(c)))];
  return out;
}

struct Case {
  std::string bytes;
  const char* keys;      // as the key reader reads them
  const char* splitter;  // as the session's splitter does
};

TEST(InputTokenizer, SortsBytesIntoTheirParts) {
  const Case cases[] = {
      {"a\x1b[1;5A", "te[bbbF", "te[bbbF"},
      {"\x1bOP\x1bOx", "eOfeOf", "eOfeOf"},
      {"\x1b\x1b[u", "ea[F", "ea[F"},                 // the first ESC stands alone
      {"\x1bx\x1b\x03\x1b\xc3", "exexex", "exexex"},  // Alt and any byte
      {"\x1b\x1b\x1b", "eaa", "eaa"},
      {"\x1b[1\x1b[A", "e[bB[F", "e[bB[F"},  // ESC breaks CSI and begins again
      {"\x1b[1\x03x", "e[bBt", "e[bBt"},     // so does a control, read on its own
      {"\x1b[1\xe2", "e[bB", "e[bB"},
      {"\x1b[1\x7f"
       "A",
       "e[biF", "e[bBt"},  // DEL: passed over, or breaking
      {"\x1b[1\x18"
       "A",
       "e[bBt", "e[bBt"},                    // CAN is no cancel here
      {"\x1bO\x1b", "eOf", "eOf"},           // SS3 takes any byte as its final
      {"\x1b]0;t\x07", "extttt", "esyyyS"},  // strings: in the splitter only
      {"\x1bP1\x1bx\x1b\x1b\\a", "extexeaxt", "esyyyyySt"},
      {"\x1b_\x1b[", "exe[", "esyy"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tokens(kKeys, c.bytes), c.keys) << testing::PrintToString(c.bytes);
    EXPECT_EQ(Tokens(kSplitter, c.bytes), c.splitter) << testing::PrintToString(c.bytes);
  }
}

TEST(InputTokenizer, ResetGivesUpTheOpenSequence) {
  InputTokenizer tokenizer(kSplitter);
  tokenizer.Step(0x1B);
  tokenizer.Step('[');
  tokenizer.Reset();
  EXPECT_EQ(tokenizer.state(), InputTokenizer::State::kGround);
  EXPECT_EQ(tokenizer.Step('A'), Token::kText);
}

}  // namespace
}  // namespace pelu::term
