/*
 * Converts between code page 437 and Unicode, and reads and writes single UTF-8 characters. Bytes
 * below 0x80 count as ASCII and bypass the table; higher ones go through kCodePage437, by index
 * one way and by search the other.
 */
#include "dictfile/code_page.h"

#include <cstdint>

namespace pelu {

std::string CodePageToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      AppendUtf8Character(kCodePage437[byte], out);
    }
  }
  return out;
}

int CodePageByte(char32_t code) {
  // ASCII also gives -1, so a caller must deal with it before asking here.
  if (code < 0x80) return -1;
  for (int b = 0x80; b < 0x100; ++b)
    if (kCodePage437[b] == code) return b;
  return -1;
}

// On failure pos and code stay as they were, so the caller decides how to step over the bad byte.
bool ReadUtf8(std::string_view text, size_t& pos, char32_t& code) {
  if (pos >= text.size()) return false;
  const auto lead = static_cast<uint8_t>(text[pos]);
  if (lead < 0x80) {
    code = lead;
    ++pos;
    return true;
  }
  int length;
  char32_t value;
  char32_t lowest;
  // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, lowest = 0x10000;
  } else {
    return false;
  }
  if (text.size() - pos < static_cast<size_t>(length)) return false;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogates and values past the end of
  // Unicode.
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  code = value;
  pos += static_cast<size_t>(length);
  return true;
}

void AppendUtf8Character(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace pelu
