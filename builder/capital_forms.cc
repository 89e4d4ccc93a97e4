/*
 * Applies the look-up's own Capitalise to builder words, so that the capitalisation type stored
 * for an entry can be chosen by trying what each type would show.
 */
#include "builder/capital_forms.h"

#include <cctype>

#include "lookup/capitalise.h"

namespace pelu {

std::vector<std::string> DisplayWithCapitals(const std::vector<std::string>& words, int type) {
  std::string list;
  // Capitalise works in place on words that each end in a zero byte, with one more zero after the
  // last.
  for (const std::string& w : words) list += w + '\0';
  list += '\0';
  if (type != 0)
    Capitalise(list.data(), static_cast<int16_t>(type), static_cast<int16_t>(words.size()));
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    out.emplace_back(list.c_str() + at);
    at += out.back().size() + 1;
  }
  return out;
}

int CapitalisationTypeFor(const std::string& lower, const std::string& spelling) {
  // The lowest matching type wins.
  for (int type = 1; type <= 3; ++type)
    if (DisplayWithCapitals({lower}, type)[0] == spelling) return type;
  return 0;
}

std::string ExpectedFormDisplay(const std::string& spelling, const std::string& form) {
  std::string out = form;
  for (size_t i = 0; i < spelling.size(); ++i) {
    if (!std::isupper(static_cast<unsigned char>(spelling[i]))) continue;
    // A capital carries over only where the form still has the headword's
    // letters up to it.
    if (i >= form.size()) return "";
    // "Paris" with "parisian" gives "Parisian"; a form that differs at or before a capital gives
    // an empty string.
    for (size_t j = 0; j <= i; ++j)
      if (std::tolower(static_cast<unsigned char>(spelling[j])) != form[j]) return "";
    out[i] = spelling[i];
  }
  return out;
}

}  // namespace pelu
