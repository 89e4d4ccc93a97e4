/*
 * Runs a table of word pairs through SpellingVariants; the rows that expect false pin down what
 * must not match, such as a true pair turned round ("color", "colour") and a word paired with
 * itself.
 */
#include "builder/spelling_variants.h"

#include <gtest/gtest.h>

namespace pelu {
namespace {

TEST(SpellingVariants, BritishToAmericanByOnePattern) {
  struct Case {
    const char* a;
    const char* b;
    bool variants;
  } cases[] = {
      {"colour", "color", true},      {"centre", "center", true},
      {"defence", "defense", true},   {"anaemia", "anemia", true},
      {"programme", "program", true}, {"color", "colour", false},
      {"colour", "colour", false},    {"our", "or", false},  // never at the first letter
      {"colour", "colours", false},   {"", "", false},
      {"realise", "realize", true},   {"catalogue", "catalog", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpellingVariants(c.a, c.b), c.variants) << c.a << " " << c.b;
}

}  // namespace
}  // namespace pelu
