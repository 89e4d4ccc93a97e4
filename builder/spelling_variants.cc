/*
 * Changes one British pattern at one place in the first word and compares the result with the
 * second, so the order of the arguments matters: "colour", "color" matches, the reverse does not.
 */
#include "builder/spelling_variants.h"

namespace pelu {

bool SpellingVariants(const std::string& a, const std::string& b) {
  static constexpr const char* kPatterns[][2] = {
      {"our", "or"}, {"re", "er"}, {"is", "iz"},   {"ys", "yz"}, {"ence", "ense"}, {"ae", "e"},
      {"oe", "e"},   {"ll", "l"},  {"ogue", "og"}, {"ey", "ay"}, {"mme", "m"},     {"ium", "um"},
  };
  if (a == b || a.empty() || b.empty() || a[0] != b[0]) return false;
  for (const auto& [from, to] : kPatterns)
    for (size_t at = a.find(from, 1); at != std::string::npos; at = a.find(from, at + 1)) {
      std::string changed = a;
      changed.replace(at, std::char_traits<char>::length(from), to);
      if (changed == b) return true;
    }
  return false;
}

}  // namespace pelu
