#include "lookup/capitalise.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace pelu {
namespace {

// Packs strings into one buffer as consecutive zero-terminated strings, runs
// Capitalise over all of them and unpacks the result.
std::vector<std::string> Capitalised(const std::vector<std::string>& words, int16_t type,
                                     int16_t count) {
  char list[200] = {};
  char* out = list;
  for (const std::string& w : words) {
    std::memcpy(out, w.c_str(), w.size() + 1);
    out += w.size() + 1;
  }
  std::memset(out, 'x', 8);  // anything written past the strings would show
  Capitalise(list, type, count);
  std::vector<std::string> result;
  const char* in = list;
  for (size_t i = 0; i < words.size(); ++i) {
    result.emplace_back(in);
    in += result.back().size() + 1;
  }
  EXPECT_EQ(std::string(out, 8), "xxxxxxxx");
  return result;
}

struct Case {
  int16_t type;
  std::vector<std::string> in;
  std::vector<std::string> out;
};

TEST(Capitalise, Examples) {
  const Case cases[] = {
      // Names with particles; the first rule that fits is the only one.
      {3, {"mcfarl"}, {"McFarl"}},
      {3, {"macteen"}, {"MacTeen"}},
      {3, {"macdorn"}, {"MacDorn"}},
      {3, {"da selvo"}, {"da Selvo"}},
      {3, {"dimarno"}, {"DiMarno"}},
      {3, {"dimarno de vela"}, {"DiMarno de vela"}},
      {3, {"porto de vela"}, {"Porto de Vela"}},
      {3, {"isle of brem"}, {"Isle of Brem"}},
      {3, {"sala y moro"}, {"Sala y Moro"}},
      {3, {"castel d'amor"}, {"Castel d'Amor"}},
      {3, {"ter-voss"}, {"Ter-voss"}},
      {3, {"van tolk"}, {"van Tolk"}},
      {3, {"rio vento alto"}, {"Rio Vento alto"}},
      {3, {"brandel"}, {"brandel"}},
      // Rules 1 to 10 touch the headword only; rule 11 every string.
      {3, {"mcfarl", "mcfarls"}, {"McFarl", "mcfarls"}},
      {3, {"rio vento alto", "rio ventos alto"}, {"Rio Vento alto", "Rio Ventos alto"}},
      // Up to three parts.
      {2, {"nova terra"}, {"Nova Terra"}},
      {2, {"sel ana mor"}, {"Sel Ana Mor"}},
      {2, {"o'varn"}, {"O'Varn"}},
      {2, {"kel-doran"}, {"Kel-Doran"}},
      {2, {"o'varn", "o'varns"}, {"O'Varn", "O'Varns"}},
      {2, {"a b c d"}, {"A B C d"}},
      {2, {"ab-cd ef"}, {"Ab-cd Ef"}},  // space wins over hyphen
      // Words, after a hyphen, or every letter.
      {1, {"abcd"}, {"ABCD"}},
      {1, {"abcd", "abcds"}, {"ABCD", "abcds"}},
      {1, {"latin cross", "latin crosses"}, {"Latin cross", "Latin crosses"}},
      {1, {"pre-roman"}, {"pre-Roman"}},
      {1, {"o'neil's"}, {"O'NEIL'S"}},
      // Positions from the headword; past the end of a form nothing changes.
      {2, {"ab cdef", "ab"}, {"Ab Cdef", "Ab"}},
      {1, {"pre-roman", "pre"}, {"pre-Roman", "pre"}},
      // What is not a lower-case letter stays.
      {2, {"Nova 9erra"}, {"Nova 9erra"}},
      {3, {"mc-"}, {"Mc-"}},
      // No valid type: unchanged.
      {0, {"abcd"}, {"abcd"}},
      {4, {"abcd"}, {"abcd"}},
  };
  int index = 0;
  for (const Case& c : cases) {
    int16_t count = static_cast<int16_t>(c.in.size());
    EXPECT_EQ(Capitalised(c.in, c.type, count), c.out) << "case " << index << ": " << c.in[0];
    ++index;
  }
}

TEST(Capitalise, CountLimitsTheStringsTouched) {
  EXPECT_EQ(Capitalised({"latin cross", "latin crosses"}, 1, 1),
            (std::vector<std::string>{"Latin cross", "latin crosses"}));
  EXPECT_EQ(Capitalised({"abcd"}, 1, 0), (std::vector<std::string>{"abcd"}));
  EXPECT_EQ(Capitalised({"mcfarl"}, 3, -1), (std::vector<std::string>{"mcfarl"}));
}

}  // namespace
}  // namespace pelu
