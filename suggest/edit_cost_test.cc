#include "suggest/edit_cost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "suggest/error_model.h"
#include "suggest/key_neighbours.h"

namespace pelu {
namespace {

// A single slip costs at most 250, so it would take more than 40 of them to pass the default
// limit.
int32_t Cost(const char* typed, const char* form, int32_t limit = 10000) {
  return EditCost(typed, static_cast<int>(std::strlen(typed)), form,
                  static_cast<int>(std::strlen(form)), limit);
}

TEST(EditCost, EachSlipCostsWhatTheModelSays) {
  const ErrorModel& m = TheErrorModel();
  EXPECT_EQ(Cost("receive", "receive"), 0);
  EXPECT_EQ(Cost("", ""), 0);
  EXPECT_EQ(Cost("recieve", "receive"), m.Swap('e', 'i'));
  EXPECT_EQ(Cost("recive", "receive"), m.Delete('c', 'e'));
  EXPECT_EQ(Cost("receeve", "receive"), m.Substitute('i', 'e'));
  // An extra letter is judged after the letter before it or its twin.
  EXPECT_EQ(Cost("receivve", "receive"), std::min(m.Insert('i', 'v'), m.Insert('v', 'v')));
  EXPECT_EQ(Cost("xreceive", "receive"), m.Insert(0, 'x'));
  EXPECT_EQ(Cost("", "ab"), m.Delete(0, 'a') + m.Delete('a', 'b'));
  // Two letters swapped across the one between them are one slip, dearer
  // than a swap of neighbours and cheaper than the two changes it makes.
  EXPECT_GT(Cost("cricital", "critical"), m.Swap('t', 'c'));
  EXPECT_LT(Cost("cricital", "critical"), m.Substitute('t', 'c') + m.Substitute('c', 't'));
  // Two slips cost their sum when nothing cheaper explains the typo.
  EXPECT_EQ(Cost("reciev", "receive"), m.Swap('e', 'i') + m.Delete('v', 'e'));
}

TEST(EditCost, ASyllableLeftOutOfALongWordIsOneSlip) {
  const ErrorModel& m = TheErrorModel();
  // "den" left out of independently: one slip, dearer than one letter and
  // cheaper than the three it takes.
  const int32_t skipped = Cost("indepently", "independently");
  EXPECT_GT(skipped, m.Delete('n', 'd'));
  EXPECT_LT(skipped, m.Delete('n', 'd') + m.Delete('d', 'e') + m.Delete('e', 'n'));
  EXPECT_EQ(Cost("sophicated", "sophisticated"), skipped);
  // Two letters in a row too.
  EXPECT_LT(Cost("depency", "dependency"), m.Delete('n', 'd') + m.Delete('d', 'e'));
  // Not in a short word, not at a word's start, and not five letters.
  EXPECT_EQ(Cost("dea", "dream"), m.Delete('d', 'r') + m.Delete('a', 'm'));
  EXPECT_GT(Cost("pendently", "independently"), skipped);
  EXPECT_GT(Cost("indepeny", "independently"), skipped + m.Delete('n', 'd'));
}

TEST(EditCost, AnApostropheOrASpaceLeftOutCostsLittle) {
  // Well under the average slip (100), and under a letter left out in the
  // same place unless that letter is left out as often.
  EXPECT_LT(Cost("dont", "don't"), 50);
  EXPECT_LT(Cost("infact", "in fact"), 100);
  EXPECT_LT(Cost("dont", "don't"), Cost("dont", "donat"));
  EXPECT_LT(Cost("infact", "in fact"), Cost("infact", "inqfact"));
  // Put in, they are slips like any other.
  EXPECT_GT(Cost("don't", "dont"), Cost("dont", "don't"));
}

TEST(EditCost, StopsAtTheLimit) {
  const int32_t full = Cost("accomodate", "accommodate");
  // The limit itself is still allowed.
  EXPECT_EQ(Cost("accomodate", "accommodate", full), full);
  // The same number now means "over the limit", being limit + 1.
  EXPECT_EQ(Cost("accomodate", "accommodate", full - 1), full);
  EXPECT_EQ(Cost("zzzzzzzz", "accommodate", 300), 301);
  const char longWord[] = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  // Equal words would cost 0, but these exceed 40 bytes and are turned away before any comparison.
  EXPECT_EQ(Cost(longWord, longWord, 50), 51);
}

TEST(ErrorModel, CommonSlipsCostLessThanRareOnes) {
  const ErrorModel& m = TheErrorModel();
  EXPECT_LT(m.Substitute('e', 'a'), m.Substitute('e', 'q'));  // vowels for vowels
  EXPECT_LT(m.Insert('s', 's'), m.Insert('s', 'q'));          // doubled letters
  EXPECT_LT(m.Swap('e', 'i'), m.Swap('q', 'z'));
  for (char c : {'a', 'z', 'q'}) {
    for (char d : {'b', 'm', '\''}) {
      // Holds because costs are never set below 10, and slips with an apostrophe have a fixed cost
      // of 120.
      EXPECT_GT(m.Substitute(c, d), 0);
      EXPECT_GT(m.Delete(c, d), 0);
      EXPECT_GT(m.Insert(c, d), 0);
    }
  }
}

TEST(Keyboard, NeighbouringKeys) {
  struct Case {
    char a, b;
    bool adjacent;
  };
  const Case cases[] = {
      {'e', 'r', true},  {'e', 'd', true},  {'e', 's', true},  {'e', 'f', false},
      {'a', 'z', true},  {'m', 'n', true},  {'m', 'k', true},  {'p', 'l', true},
      {'q', 'p', false}, {'a', 'a', false}, {'a', '1', false}, {'g', 'b', true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeysAdjacent(c.a, c.b), c.adjacent) << c.a << c.b;
    // Adjacency must not depend on the order of the two keys.
    EXPECT_EQ(KeysAdjacent(c.b, c.a), c.adjacent) << c.b << c.a;
  }
}

}  // namespace
}  // namespace pelu
