#include "term/sequence_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

namespace pelu::term {
namespace {

using Token = SequenceTokenizer::Token;

// The tokens of the bytes as letters: p plain, i ignored, c control,
// e escape, n intermediate, E escape final, [ CSI start, b CSI body,
// F CSI final, s string start, t string byte, x string escape, S string
// end, r string broken (the byte stepped again), C cancel, B broken.
std::string Tokens(SequenceTokenizer::Options options, const std::string& bytes) {
  static constexpr char kLetters[] = "picenE[bFstxSrCB";
  SequenceTokenizer tokenizer(options);
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const Token t = tokenizer.Step(static_cast<uint8_t>(bytes[i]));
    out += kLetters[static_cast<int>(t)];
    if (t == Token::kStringBroken) --i;
  }
  return out;
}

struct Case {
  std::string bytes;
  const char* strict;   // no options
  const char* lenient;  // every option
};

TEST(SequenceTokenizer, SortsBytesIntoTheirParts) {
  const Case cases[] = {
      {"a\x1b[1;2m", "pe[bbbF", "pe[bbbF"},
      {"\x1b(0", "enE", "enE"},
      {"\x1b]0;t\x07", "estttS", "estttS"},
      {"\x1bP1\x1b\\", "estxS", "estxS"},
      {"\x1b]t\x1b[m", "estxr[F", "estxr[F"},  // ESC ends the string, begins CSI
      {"\x1b[1\rm", "e[bcF", "e[bcF"},         // a control acts inside
      {"\x1b[1\x18m", "e[bCp", "e[bCp"},       // CAN cancels
      {"\x1bP\x1a"
       "a",
       "esCp", "esCp"},
      {"\x1b[1\x1b[m", "e[be[F", "e[be[F"},  // ESC abandons the open one
      {"\x1b[1\x80m", "e[bBp", "e[biF"},     // 80h breaks it off, or is passed over
      {"\x1b\xe9"
       "7",
       "eBp", "eiE"},
      {"\x1b[1\x7fm", "e[bBp", "e[biF"},  // DEL
      {std::string("\x1b\0"
                   "7",
                   3),
       "ecE", "eiE"},               // NUL
      {"\x1b([m", "enEp", "en[F"},  // '[' after an intermediate
      {"\x1b(]t\x07", "enEpp", "enstS"},
  };
  const SequenceTokenizer::Options lenient{
      .ignoreNulAndDel = true, .passOverHighBytes = true, .introducersAfterIntermediates = true};
  for (const Case& c : cases) {
    EXPECT_EQ(Tokens({}, c.bytes), c.strict) << c.bytes.substr(1);
    EXPECT_EQ(Tokens(lenient, c.bytes), c.lenient) << c.bytes.substr(1);
  }
}

}  // namespace
}  // namespace pelu::term
