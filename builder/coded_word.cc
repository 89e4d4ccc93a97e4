/*
 * Codes or expands a word's prefix in place, in a zeroed local buffer, and returns the text up to
 * the first zero byte.
 */
#include "builder/coded_word.h"

#include <cstring>

#include "soundkey/prefix_code.h"

namespace pelu {
namespace {
// Words are cut at kRoom - 8, or 40, characters, which leaves eight zero bytes behind them.
constexpr size_t kRoom = 48;
}

std::string CodeWord(std::string_view word) {
  char buffer[kRoom] = {};
  size_t n = word.size() < kRoom - 8 ? word.size() : kRoom - 8;
  std::memcpy(buffer, word.data(), n);
  EncodePrefix(buffer);
  return buffer;
}

std::string ExpandWord(std::string_view coded) {
  char buffer[kRoom] = {};
  size_t n = coded.size() < kRoom - 8 ? coded.size() : kRoom - 8;
  std::memcpy(buffer, coded.data(), n);
  ExpandPrefix(buffer);
  return buffer;
}

}  // namespace pelu
