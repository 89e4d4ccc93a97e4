// An open text document: its UTF-8 text, the index of its lines, and the
// conversion between byte offsets and the protocol's positions (line and
// character, the character counted in UTF-16 code units or in bytes as the
// client and server agreed).  Lines end at LF, CR LF or CR.  A character
// past the end of its line means the line's end; a line past the last means
// the end of the text.
#ifndef PELU_LSP_DOCUMENT_H_
#define PELU_LSP_DOCUMENT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelu::lsp {

enum class PositionEncoding { kUtf16, kUtf8 };

struct Position {
  uint64_t line = 0;
  uint64_t character = 0;
};

class Document {
 public:
  Document(std::string text, std::string languageId, int64_t version);

  const std::string& text() const { return text_; }
  const std::string& languageId() const { return languageId_; }
  int64_t version() const { return version_; }
  void set_version(int64_t version) { version_ = version; }

  void Replace(std::string text);
  // Replaces the text between start and end (either order) by text.
  void Edit(Position start, Position end, std::string_view text, PositionEncoding encoding);

  size_t OffsetOf(Position position, PositionEncoding encoding) const;
  Position PositionOf(size_t offset, PositionEncoding encoding) const;
  // The byte range [begin, end) of line, without its line break.
  void LineRange(size_t line, size_t& begin, size_t& end) const;
  size_t LineCount() const { return lineStarts_.size(); }

 private:
  void IndexLines();

  std::string text_;
  std::string languageId_;
  int64_t version_;
  std::vector<size_t> lineStarts_;
};

// The code units of the UTF-8 bytes text (an invalid byte counts as one).
size_t CodeUnits(std::string_view text, PositionEncoding encoding);

// Positions of offsets that only grow, each found from the last one: a
// document's diagnostics in linear time however long its lines.
class PositionWalker {
 public:
  PositionWalker(const Document& document, PositionEncoding encoding)
      : document_(document), encoding_(encoding) {}
  Position At(size_t offset);

 private:
  const Document& document_;
  PositionEncoding encoding_;
  size_t line_ = 0;
  size_t offset_ = 0;    // where position_ is
  Position position_{};  // of offset_
};

}  // namespace pelu::lsp

#endif  // PELU_LSP_DOCUMENT_H_
