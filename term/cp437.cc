/*
 * Encodes one byte as UTF-8 through the kCp437 table, returning the length; out needs room for
 * three bytes and gets no terminating zero.
 */
#include "term/cp437.h"

namespace pelu::term {

int Cp437ToUtf8(uint8_t b, char* out) {
  const char16_t u = kCp437[b];
  if (u < 0x80) {
    out[0] = static_cast<char>(u);
    return 1;
  }
  if (u < 0x800) {
    out[0] = static_cast<char>(0xC0 | (u >> 6));
    out[1] = static_cast<char>(0x80 | (u & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (u >> 12));
  out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (u & 0x3F));
  return 3;
}

}  // namespace pelu::term
