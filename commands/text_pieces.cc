#include "commands/text_pieces.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace pelu {
namespace {

// The length of the well-formed UTF-8 character at bytes[i], or 0.
size_t CharacterLength(std::string_view bytes, size_t i) {
  const unsigned char c = bytes[i];
  if (c < 0x80) return 1;
  const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
  if (length == 0 || c > 0xF4 || i + length > bytes.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

size_t Utf16Length(std::string_view bytes) {
  size_t units = 0;
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = CharacterLength(bytes, i);
    units += length == 4 ? 2 : 1;
    i += length == 0 ? 1 : length;
  }
  return units;
}

size_t CharacterCount(std::string_view bytes) {
  size_t count = 0;
  for (size_t i = 0; i < bytes.size(); ++count) {
    const size_t length = CharacterLength(bytes, i);
    i += length == 0 ? 1 : length;
  }
  return count;
}

bool ForEachTextPiece(std::FILE* in, const std::function<void(const TextPiece&)>& take) {
  std::string buffer;  // the unread bytes are buffer[start..]
  size_t start = 0;
  char block[64 * 1024];
  size_t line = 1, lineOffset = 0;
  bool atEnd = false, failed = false;
  for (;;) {
    const std::string_view rest = std::string_view(buffer).substr(start);
    const size_t newline = rest.substr(0, kMaxTextPiece + 1).find('\n');
    if (newline != std::string_view::npos) {
      std::string_view text = rest.substr(0, newline);
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      take({text, line, lineOffset, true});
      start += newline + 1;
      ++line;
      lineOffset = 0;
      continue;
    }
    if (!atEnd && rest.size() <= kMaxTextPiece) {
      buffer.erase(0, start);
      start = 0;
      // read(), not fread(): a pipe's line is answered when it comes, not
      // when a block is full (an editor waits for each line's answer).
      const ssize_t n = read(fileno(in), block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) atEnd = true;
      if (n < 0) failed = true;
      if (n > 0) buffer.append(block, static_cast<size_t>(n));
      continue;
    }
    if (rest.empty()) return !failed;
    // A long line, or the last without a newline: cut after white space.
    size_t cut = std::min(rest.size(), kMaxTextPiece);
    if (cut < rest.size()) {
      const size_t space = rest.substr(0, cut).find_last_of(" \t");
      if (space != std::string_view::npos && space > 0) cut = space + 1;
    }
    const bool ends = atEnd && cut == rest.size();
    take({rest.substr(0, cut), line, lineOffset, ends});
    lineOffset += cut;
    start += cut;
  }
}

}  // namespace pelu
