/*
 * Checks Document's conversions in both encodings, PositionWalker's agreement with them, and edits
 * given by position. The conversion tests share one text with CR LF and CR breaks and characters
 * of one, two and four bytes, so that UTF-16 units and bytes differ within a line.
 */
#include "lsp/document.h"

#include <gtest/gtest.h>

namespace pelu::lsp {
namespace {

// "é" is two bytes and one UTF-16 unit; "𝄞" four bytes and two units.
const char kText[] = "ab\r\nxé𝄞z\rlast";

TEST(DocumentTest, PositionsAndOffsetsInEitherEncoding) {
  Document document(kText, "plaintext", 1);
  ASSERT_EQ(document.LineCount(), 3u);
  struct Case {
    Position position;
    size_t utf16Offset, utf8Offset;
  };
  const Case cases[] = {
      {{0, 0}, 0, 0},  {{0, 2}, 2, 2},   {{0, 9}, 2, 2},    // past the line's end
      {{1, 1}, 5, 5},  {{1, 2}, 7, 6},   {{1, 4}, 11, 8},   // after é, after 𝄞 (UTF-8: bytes)
      {{1, 5}, 12, 9}, {{2, 4}, 17, 17}, {{7, 0}, 17, 17},  // past the last line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(document.OffsetOf(c.position, PositionEncoding::kUtf16), c.utf16Offset)
        << c.position.line << ":" << c.position.character;
    EXPECT_EQ(document.OffsetOf(c.position, PositionEncoding::kUtf8), c.utf8Offset)
        << c.position.line << ":" << c.position.character;
  }
  Position end = document.PositionOf(12, PositionEncoding::kUtf16);
  EXPECT_EQ(end.line, 1u);
  EXPECT_EQ(end.character, 5u);
  EXPECT_EQ(document.PositionOf(12, PositionEncoding::kUtf8).character, 8u);
}

TEST(DocumentTest, WalkerAgreesWithPositionOf) {
  Document document(kText, "plaintext", 1);
  for (PositionEncoding encoding : {PositionEncoding::kUtf16, PositionEncoding::kUtf8}) {
    PositionWalker walker(document, encoding);
    // The step from 12 to 13 crosses a line break, and the final 3 goes backwards, which makes the
    // walker start again.
    for (size_t offset : {0, 1, 4, 5, 7, 11, 12, 13, 17, 3}) {
      Position walked = walker.At(offset), direct = document.PositionOf(offset, encoding);
      EXPECT_EQ(walked.line, direct.line) << offset;
      EXPECT_EQ(walked.character, direct.character) << offset;
    }
  }
}

TEST(DocumentTest, EditsReplaceRangesAndReindexLines) {
  Document document("one\ntwo\nthree", "plaintext", 1);
  document.Edit({1, 0}, {1, 3}, "2\nand a half", PositionEncoding::kUtf16);
  EXPECT_EQ(document.text(), "one\n2\nand a half\nthree");
  EXPECT_EQ(document.LineCount(), 4u);
  // Reversed ends are the same range; an insertion at the very end.
  document.Edit({0, 3}, {0, 0}, "1", PositionEncoding::kUtf16);
  document.Edit({9, 9}, {9, 9}, "!", PositionEncoding::kUtf16);
  EXPECT_EQ(document.text(), "1\n2\nand a half\nthree!");
}

}  // namespace
}  // namespace pelu::lsp
