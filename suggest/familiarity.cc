#include "suggest/familiarity.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace pelu {
namespace {

// The words, commonest first, each zero-terminated; an empty word ends them.
constexpr char kWords[] =
#include "suggest/familiarity_words.inc"
    "\0";

using ClassTable = std::unordered_map<std::string_view, uint8_t>;

ClassTable MakeTable() {
  ClassTable table;
  table.reserve(1 << 16);
  int place = 1;
  for (const char* w = kWords; *w != 0; w += std::strlen(w) + 1, ++place) {
    const double doublings = std::log2(static_cast<double>(place));
    const int c = static_cast<int>(doublings * kFamiliarityPerDoubling);
    table.emplace(std::string_view(w), static_cast<uint8_t>(c < kUnfamiliar ? c : kUnfamiliar - 1));
  }
  return table;
}

}  // namespace

uint8_t FamiliarityOf(const char* letters, int length) {
  static const ClassTable table = MakeTable();
  const auto it = table.find(std::string_view(letters, static_cast<size_t>(length)));
  return it == table.end() ? kUnfamiliar : it->second;
}

}  // namespace pelu
