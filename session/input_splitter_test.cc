#include "session/input_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pelu::session {
namespace {

// Tokens as "kind:bytes" with ESC shown as '^', for compact expectations.
std::string Describe(const std::vector<InputToken>& tokens) {
  std::string s;
  for (const InputToken& t : tokens) {
    if (!s.empty()) s += ' ';
    // The letters stand in the order of InputKind, from kText to kMouse, so a change to the enum
    // has to be matched here.
    s += "TKOPM"[static_cast<int>(t.kind)];
    s += ':';
    for (char c : t.bytes) s += c == '\x1b' ? '^' : c;
  }
  return s;
}

struct SplitCase {
  std::vector<std::string> feeds;  // one Feed each
  bool flush;
  const char* tokens;
};

TEST(InputSplitter, EveryByteInOneTokenInOrder) {
  // Cases with two feeds cut a sequence in the middle. Those that expect no token, or an
  // unfinished one, show the difference a Flush makes: a lone ESC gives nothing without it and
  // text with it.
  const SplitCase cases[] = {
      {{"ls -l\r"}, false, "T:ls -l\r"},
      {{"a\x1b[Ab"}, false, "T:a K:^[A T:b"},
      {{"\x1b[57442;5u\x1b[57441;6u"}, false, "K:^[57442;5u K:^[57441;6u"},
      {{"\x1b[57", "442;5u"}, false, "K:^[57442;5u"},
      {{"\x1bOP"}, false, "K:^OP"},
      {{"\x1b"}, false, ""},
      {{"\x1b"}, true, "T:^"},
      {{"\x1b["}, true, "O:^["},
      {{"\x1bx"}, false, "T:^x"},
      {{"\x1b\x1b[A"}, false, "T:^ K:^[A"},
      {{"\x1b[12;40R"}, false, "O:^[12;40R"},
      {{"\x1b[?27u\x1b[?62;22c"}, false, "O:^[?27u O:^[?62;22c"},
      {{"\x1b]11;rgb:0000/0000/0000\x1b\\x"}, false, "O:^]11;rgb:0000/0000/0000^\\ T:x"},
      {{"\x1b]11;rgb:ff", "ff\x07"}, false, "O:^]11;rgb:ffff\x07"},
      {{"\x1bP1$r0m\x1b\\"}, false, "O:^P1$r0m^\\"},
      {{"\x1b[M !!x"}, false, "M:^[M !! T:x"},
      {{"\x1b[<0;3;4M\x1b[<0;3;4m"}, false, "M:^[<0;3;4M M:^[<0;3;4m"},
      {{"\x1b[32;3;4M"}, false, "M:^[32;3;4M"},
      {{"\x1b[3;4M\x1b[<3;4u"}, false, "O:^[3;4M O:^[<3;4u"},
      {{"\x1b[200~pasted \x1b[24~ text\x1b[201~q"}, false, "P:^[200~pasted ^[24~ text^[201~ T:q"},
      {{"\x1b[200~abc"}, true, "P:^[200~abc"},
      {{"\x1b[2", "\r"}, false, "O:^[2 T:\r"},
      {{"\x1b[24~"}, false, "K:^[24~"},
  };
  for (const SplitCase& c : cases) {
    // A new splitter for each case keeps an unfinished sequence from leaking into the next one.
    InputSplitter s;
    std::vector<InputToken> tokens;
    for (const std::string& f : c.feeds) s.Feed(f.data(), f.size(), tokens);
    if (c.flush) s.Flush(tokens);
    EXPECT_EQ(Describe(tokens), c.tokens) << c.feeds[0];
  }
}

TEST(InputSplitter, KeyTokensCarryTheirEvent) {
  InputSplitter s;
  std::vector<InputToken> tokens;
  const std::string in = "\x1b[57441;1:3u";
  s.Feed(in.data(), in.size(), tokens);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].key.code, term::kKittyLeftShift);
  EXPECT_EQ(tokens[0].key.type, KeyReportType::kRelease);
}

TEST(InputSplitter, LongPasteComesInPiecesWithNothingLost) {
  InputSplitter s;
  std::vector<InputToken> tokens;
  std::string in = "\x1b[200~";
  // With its brackets the paste is 200012 bytes: three pieces of 65531, then a last one of 3419
  // that ends with the closing bracket. The '!' after it makes a fifth token.
  for (int i = 0; i < 200000; ++i) in += static_cast<char>('a' + i % 26);
  in += "\x1b[201~!";
  // Fed in odd pieces, the closing bracket split across two of them.
  for (size_t at = 0; at < in.size(); at += 4093) {
    s.Feed(in.data() + at, std::min<size_t>(4093, in.size() - at), tokens);
  }
  std::string joined;
  for (const InputToken& t : tokens) {
    if (t.bytes != "!") {
      EXPECT_EQ(t.kind, InputKind::kPaste);
    }
    joined += t.bytes;
  }
  EXPECT_EQ(joined, in);
  EXPECT_EQ(tokens.back().bytes, "!");
  EXPECT_GT(tokens.size(), 3u);
}

TEST(InputSplitter, PastedTextLeavesTheBracketsOut) {
  const std::pair<const char*, const char*> cases[] = {
      {"\x1b[200~abc\x1b[201~", "abc"},
      {"\x1b[200~abc", "abc"},  // the first piece of a long paste
      {"abc", "abc"},
      {"abc\x1b[201~", "abc"},  // the last
      {"\x1b[200~\x1b[201~", ""},
      {"a\x1b[200~b", "a\x1b[200~b"},  // only at the ends
  };
  for (const auto& [piece, text] : cases) EXPECT_EQ(PastedText(piece), text) << piece;
}

TEST(InputSplitter, OverlongSequenceIsPassedOnAsItStands) {
  InputSplitter s;
  std::vector<InputToken> tokens;
  // Of these 1003 bytes the first 257 come out as one kOther token; the other 746 are then plain
  // text, so the final 'u' completes no key.
  std::string in = "\x1b[";
  in += std::string(1000, '1');
  in += "u";
  s.Feed(in.data(), in.size(), tokens);
  // Feed has already emitted everything, so this adds nothing; it would bring out any bytes still
  // kept.
  s.Flush(tokens);
  std::string joined;
  for (const InputToken& t : tokens) {
    EXPECT_NE(t.kind, InputKind::kKey);
    joined += t.bytes;
  }
  EXPECT_EQ(joined, in);
}

}  // namespace
}  // namespace pelu::session
