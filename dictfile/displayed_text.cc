#include "dictfile/displayed_text.h"

#include <cstdint>

namespace pelu {
namespace {

bool IsControl(uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string DisplayedText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (IsControl(byte)) {
      out += '\\';
      out += static_cast<char>('0' + (byte >> 6));
      out += static_cast<char>('0' + ((byte >> 3) & 7));
      out += static_cast<char>('0' + (byte & 7));
    } else {
      out += c;
    }
  }
  return out;
}

size_t WriteDisplayedText(std::string_view bytes, std::FILE* out) {
  // Runs of plain bytes in one write: a scan listing is mostly plain.
  size_t from = 0;
  size_t escapes = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    if (!IsControl(byte)) continue;
    std::fwrite(bytes.data() + from, 1, i - from, out);
    std::fprintf(out, "\\%03o", byte);
    from = i + 1;
    ++escapes;
  }
  std::fwrite(bytes.data() + from, 1, bytes.size() - from, out);
  return bytes.size() + 3 * escapes;
}

}  // namespace pelu
