/*
 * Pins bucket numbers, letter distances and vowel weights to exact values, then checks how they
 * combine into the distance between a typed word and a candidate. Most cases pass literal keys and
 * reduced forms; one test obtains both from BuildSoundKey, so it also depends on the key builder.
 */
#include "soundkey/key_distance.h"

#include <gtest/gtest.h>

#include <string>

#include "soundkey/key_tables.h"
#include "soundkey/sound_key.h"

namespace pelu {
namespace {

// "lftr" gives 400*33 + 20*5 + 14 = 13314, and its fourth symbol has no effect. A symbol missing
// from its table counts 0, as "ae" shows with 400.
TEST(BucketNumber, Examples) {
  struct Case {
    std::string key;
    uint16_t bucket;
  } const cases[] = {
      {"", 0},
      {"a", 400},
      {"k", 3200},
      {"kt", 3480},
      {"nt", 15480},
      {"lftr", 13314},
      {"zxx", 28378},
      {"\x01", 0},
      {"\x01"
       "t",
       280},
      {"ae", 400},
      {"a!", 440},
      {"ab!", 422},
      {"\x3F", 800},
      {"\x27", 20800},
  };
  for (const auto& c : cases) EXPECT_EQ(BucketNumber(c.key.c_str()), c.bucket) << c.key;
}

// The second byte of key stays zero, so each lead is a complete key and yields its bare multiple
// of 400.
TEST(BucketNumber, LeadsCountInTheirOrder) {
  char key[2] = {};
  for (int lead = 0; lead < 70; ++lead) {
    key[0] = LeadOrder[lead];
    EXPECT_EQ(BucketNumber(key), 400 * (lead + 1)) << lead;
  }
}

// Order doesn't matter, but a surplus letter costs twice: in "aab" / "ab" one a has no partner and
// the lengths differ by one, giving 2.
TEST(LetterDistance, Examples) {
  struct Case {
    const char* a;
    const char* b;
    int16_t distance;
  } const cases[] = {
      {"abc", "abc", 0},
      {"ab", "ba", 0},
      {"aab", "ab", 2},
      {"ab", "aab", 2},
      {"nt", "ntr", 2},
      {"kt", "skt", 2},
      {"kat", "kut", 2},
      {"", "", 0},
      {"", "abc", 6},
      {"abc", "", 6},
      // A "." in b counts as used from the start; a "." in a finds a used place.
      {"a", "a.", 1},
      {"a.", "ab", 1},
      {".", "a", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LetterDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
  }
}

// The second character counts three times in all and the last one four. For "nite" that is 2*3 for
// the i, then 3 + 5 for i and e, then 3*5 for the final e: 29.
TEST(VowelWeight, Examples) {
  struct Case {
    const char* reduced;
    int16_t weight;
  } const cases[] = {
      {"a", 21},    {"u", 30},   {"ya", 42}, {"kat", 21}, {"nite", 29},
      {"fone", 44}, {"bee", 35}, {"", 0},    {"k", 0},    {"ka", 42},
  };
  for (const auto& c : cases) EXPECT_EQ(VowelWeight(c.reduced), c.weight) << c.reduced;
}

struct Built {
  char key[kMaxKeyWord + 1];
  char reduced[kMaxKeyWord + 1];
};

Built Build(const char* coded) {
  Built b;
  BuildSoundKey(coded, b.key, b.reduced);
  return b;
}

// The 11 is what reduced forms "kat" and "kut" give with equal keys: letter distance 2 plus vowel
// weights 30 - 21 = 9.
TEST(CandidateDistance, Examples) {
  struct Case {
    const char* typed;
    const char* candidate;
    int16_t distance;
  } const cases[] = {
      {"nite", "knight", 0},
      {"fone", "phone", 0},
      {"kat", "cut", 11},
      {"cut", "kat", 11},
  };
  for (const auto& c : cases) {
    const Built t = Build(c.typed);
    const Built f = Build(c.candidate);
    EXPECT_EQ(CandidateDistance(t.key, t.reduced, f.key, f.reduced), c.distance)
        << c.typed << " / " << c.candidate;
  }
}

TEST(CandidateDistance, WeighsKeysTenfold) {
  // "kat" / "kt" against "kast" / "kst": one unmatched letter in each of the
  // reduced forms and the keys, plus the length differences, and no change
  // in vowel weight.
  EXPECT_EQ(LetterDistance("kat", "kast"), 2);
  EXPECT_EQ(LetterDistance("kt", "kst"), 2);
  EXPECT_EQ(VowelWeight("kast"), VowelWeight("kat"));
  EXPECT_EQ(CandidateDistance("kt", "kat", "kst", "kast"), 2 + 10 * 2);
}

}  // namespace
}  // namespace pelu
