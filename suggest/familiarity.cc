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

// A phrase of familiar words is written as often as its rarest word would
// be sixteen times further down the list: less often than most words on
// their own ("fallback" before "fall back"), more than a word the list
// lacks ("a lot" before "alto" for "alot").
constexpr int kPhraseClasses = 4 * kFamiliarityPerDoubling;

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
  const std::string_view word(letters, static_cast<size_t>(length));
  const auto it = table.find(word);
  if (it != table.end()) return it->second;
  // A phrase the list does not hold, of words it holds.
  if (word.find(' ') == std::string_view::npos) return kUnfamiliar;
  int rarest = 0;
  for (size_t start = 0; start <= word.size();) {
    size_t end = word.find(' ', start);
    if (end == std::string_view::npos) end = word.size();
    const auto part = table.find(word.substr(start, end - start));
    if (part == table.end()) return kUnfamiliar;
    if (part->second > rarest) rarest = part->second;
    start = end + 1;
  }
  const int c = rarest + kPhraseClasses;
  return static_cast<uint8_t>(c < kUnfamiliar ? c : kUnfamiliar - 1);
}

}  // namespace pelu
