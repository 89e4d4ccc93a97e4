#include "suggest/error_model.h"

namespace pelu {
namespace {

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

}  // namespace

int32_t DeleteCost(char a, char x) { return a == x ? 60 : IsVowel(x) ? 80 : 100; }
int32_t InsertCost(char a, char y) { return a == y ? 60 : IsVowel(y) ? 80 : 100; }
int32_t SubstituteCost(char x, char y) { return IsVowel(x) && IsVowel(y) ? 70 : 100; }
int32_t SwapCost(char, char) { return 80; }

}  // namespace pelu
