#include "dictfile/displayed_text.h"

#include <cstdint>

namespace pelu {
namespace {

uint8_t At(std::string_view bytes, size_t i) {
  return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0;
}

bool InRange(uint8_t byte, uint8_t low, uint8_t high) { return byte >= low && byte <= high; }

// The length of the well-formed UTF-8 character at bytes[i] (lead 80h or
// more), or 0 when the bytes there are not one.
size_t CharacterLength(std::string_view bytes, size_t i) {
  const uint8_t lead = At(bytes, i);
  uint8_t low = 0x80, high = 0xBF;  // the byte after the lead
  size_t length = 0;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (!InRange(At(bytes, i + 1), low, high)) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (!InRange(At(bytes, i + k), 0x80, 0xBF)) return 0;
  }
  return length;
}

// How many bytes from bytes[i] on must be escaped (0: none) and, through
// plain, how many may go out as they are.  C0 controls and DEL; the C1
// controls, whether as a UTF-8 character (C2h 80h-9Fh) or as a lone byte,
// which an 8-bit terminal takes as a control (9Bh is CSI there).
size_t ControlLength(std::string_view bytes, size_t i, size_t& plain) {
  const uint8_t byte = At(bytes, i);
  plain = 1;
  if (byte < 0x20 || byte == 0x7F) return 1;
  if (byte < 0x80) return 0;
  const size_t length = CharacterLength(bytes, i);
  if (length == 2 && byte == 0xC2 && At(bytes, i + 1) <= 0x9F) return 2;
  if (length > 0) {
    plain = length;
    return 0;
  }
  return byte <= 0x9F ? 1 : 0;
}

void AppendOctal(std::string& out, uint8_t byte) {
  out += '\\';
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::string DisplayedText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    size_t plain = 0;
    const size_t control = ControlLength(bytes, i, plain);
    if (control > 0) {
      for (size_t k = 0; k < control; ++k) AppendOctal(out, At(bytes, i + k));
      i += control;
    } else {
      out.append(bytes.substr(i, plain));
      i += plain;
    }
  }
  return out;
}

size_t WriteDisplayedText(std::string_view bytes, std::FILE* out) {
  // Runs of plain bytes in one write: a scan listing is mostly plain.
  size_t from = 0;
  size_t escapes = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t plain = 0;
    const size_t control = ControlLength(bytes, i, plain);
    if (control == 0) {
      i += plain;
      continue;
    }
    std::fwrite(bytes.data() + from, 1, i - from, out);
    for (size_t k = 0; k < control; ++k) std::fprintf(out, "\\%03o", At(bytes, i + k));
    i += control;
    from = i;
    escapes += control;
  }
  std::fwrite(bytes.data() + from, 1, bytes.size() - from, out);
  return bytes.size() + 3 * escapes;
}

std::string_view QuotedPart(std::string_view bytes, bool& more) {
  more = bytes.size() > kQuotedBytes;
  if (!more) return bytes;
  size_t end = 0;
  while (end < kQuotedBytes) {
    const size_t length = At(bytes, end) < 0x80 ? 1 : CharacterLength(bytes, end);
    const size_t step = length == 0 ? 1 : length;
    if (end + step > kQuotedBytes) break;
    end += step;
  }
  return bytes.substr(0, end);
}

std::string QuotedText(std::string_view bytes) {
  bool more = false;
  std::string text = DisplayedText(QuotedPart(bytes, more));
  if (more) text += "...";
  return text;
}

}  // namespace pelu
