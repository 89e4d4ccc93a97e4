/*
 * Reads the parameters in one pass: digits gather in number until a ':', a ';' or the end calls
 * finish(), which stores them; on failure out is left partly filled.
 */
#include "term/key_parameters.h"

namespace pelu::term {
namespace {

// A number stops growing here, far past any key code or modifier.
constexpr uint32_t kNumberBound = 0x1FFFFF;

}  // namespace

bool DecodeKeyParameters(const char* p, size_t length, uint8_t final, KeyParameters& out) {
  for (auto& field : out.value) {
    for (uint32_t& v : field) v = KeyParameters::kAbsent;
  }
  for (int& c : out.count) c = 0;
  out.fields = 1;
  out.colon = false;
  out.final = final;
  int sub = 0;
  bool digits = false;
  uint32_t number = 0;
  auto finish = [&]() -> bool {
    if (sub >= KeyParameters::kMaxSubfields) return false;
    out.value[out.fields - 1][sub] = digits ? number : KeyParameters::kAbsent;
    out.count[out.fields - 1] = sub + 1;
    digits = false;
    number = 0;
    return true;
  };
  for (const char* end = p + length; p < end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      // Tested before the digit is added: 2097151 may still take a 9, 2097152 takes no more, so
      // number neither wraps nor reaches kAbsent.
      if (number > kNumberBound) return false;
      number = number * 10 + static_cast<uint32_t>(c - '0');
      digits = true;
    } else if (c == ':') {
      if (!finish()) return false;
      ++sub;
      out.colon = true;
    } else if (c == ';') {
      if (!finish()) return false;
      if (out.fields == KeyParameters::kMaxFields) return false;
      ++out.fields;
      sub = 0;
    } else {
      return false;
    }
  }
  // No separator closes the last number; empty input thus gives one field holding kAbsent.
  return finish();
}

}  // namespace pelu::term
