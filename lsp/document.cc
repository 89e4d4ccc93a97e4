/*
 * Keeps a text together with the byte offsets at which its lines start, and uses them to convert
 * between byte offsets and line/character positions. The constructor, Replace and Edit rebuild the
 * index after setting the text, so the lookups can rely on it. Positions and offsets beyond the
 * text are clamped, not refused. PositionWalker does the same conversion step by step from the
 * last offset it was given; it holds a reference, so the document must outlive it and stay
 * unchanged between calls.
 */
#include "lsp/document.h"

#include <algorithm>
#include <utility>

namespace pelu::lsp {
namespace {

// The code units of the character that starts with byte lead: a four-byte
// sequence is two UTF-16 units (a surrogate pair), a continuation byte none.
size_t UnitsOfByte(unsigned char byte, PositionEncoding encoding) {
  if (encoding == PositionEncoding::kUtf8) return 1;
  // The lead byte carries the whole count, so a sum over bytes is right: é (C3 A9) gives 1 + 0,
  // and a four-byte character 2 + 0 + 0 + 0.
  if ((byte & 0xC0) == 0x80) return 0;
  return byte >= 0xF0 ? 2 : 1;
}

}  // namespace

size_t CodeUnits(std::string_view text, PositionEncoding encoding) {
  if (encoding == PositionEncoding::kUtf8) return text.size();
  size_t units = 0;
  for (char c : text) units += UnitsOfByte(static_cast<unsigned char>(c), encoding);
  return units;
}

Document::Document(std::string text, std::string languageId, int64_t version)
    : text_(std::move(text)), languageId_(std::move(languageId)), version_(version) {
  IndexLines();
}

void Document::Replace(std::string text) {
  text_ = std::move(text);
  IndexLines();
}

void Document::IndexLines() {
  lineStarts_.assign(1, 0);
  for (size_t i = 0; i < text_.size(); ++i) {
    char c = text_[i];
    // In CR LF the LF ends the line; counting the CR too would add an empty line. In "ab\r\nx" the
    // second line starts at 4.
    if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') lineStarts_.push_back(i + 1);
  }
}

void Document::LineRange(size_t line, size_t& begin, size_t& end) const {
  if (line >= lineStarts_.size()) {
    begin = end = text_.size();
    return;
  }
  begin = lineStarts_[line];
  // The next line starts after the break, so the loop below steps back over it: one byte for LF or
  // CR, two for CR LF.
  end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : text_.size();
  while (end > begin && (text_[end - 1] == '\n' || text_[end - 1] == '\r')) --end;
}

size_t Document::OffsetOf(Position position, PositionEncoding encoding) const {
  if (position.line >= lineStarts_.size()) return text_.size();
  size_t begin, end;
  LineRange(static_cast<size_t>(position.line), begin, end);
  uint64_t units = 0;
  size_t offset = begin;
  // A UTF-16 position in the middle of a surrogate pair lands after the character, as units goes
  // up by 2 in one step.
  while (offset < end && units < position.character) {
    units += UnitsOfByte(static_cast<unsigned char>(text_[offset]), encoding);
    ++offset;
    // The rest of a UTF-8 sequence belongs to the same character.
    while (offset < end && encoding == PositionEncoding::kUtf16 &&
           (static_cast<unsigned char>(text_[offset]) & 0xC0) == 0x80) {
      ++offset;
    }
  }
  return offset;
}

Position Document::PositionOf(size_t offset, PositionEncoding encoding) const {
  offset = std::min(offset, text_.size());
  // The line before the first one that starts after offset holds it: with starts 0, 4 and 13,
  // offset 7 gives index 2 - 1 = 1.
  size_t line =
      static_cast<size_t>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) -
                          lineStarts_.begin()) -
      1;
  size_t begin = lineStarts_[line];
  return Position{line, CodeUnits(std::string_view(text_).substr(begin, offset - begin), encoding)};
}

void Document::Edit(Position start, Position end, std::string_view text,
                    PositionEncoding encoding) {
  // Both ends are resolved against the old text, before the replacement moves anything.
  size_t from = OffsetOf(start, encoding), to = OffsetOf(end, encoding);
  if (from > to) std::swap(from, to);
  text_.replace(from, to - from, text);
  IndexLines();
}

Position PositionWalker::At(size_t offset) {
  // Going backwards is allowed, but the walk starts again from the top of the text.
  if (offset < offset_) {
    line_ = 0;
    offset_ = 0;
    position_ = Position{};
  }
  const std::string& text = document_.text();
  offset = std::min(offset, text.size());
  // Move to the offset's line, then along it.
  while (line_ + 1 < document_.LineCount()) {
    size_t next, unused;
    document_.LineRange(line_ + 1, next, unused);
    if (next > offset) break;
    ++line_;
    offset_ = next;
    position_ = Position{line_, 0};
  }
  // Units are counted byte by byte, so the count of this stretch can be added to the one before
  // it.
  position_.character +=
      CodeUnits(std::string_view(text).substr(offset_, offset - offset_), encoding_);
  offset_ = offset;
  return position_;
}

}  // namespace pelu::lsp
