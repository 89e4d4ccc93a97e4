/*
 * Sends typed words along the look-up's path and compares the coded word and the exact return
 * value that come out with hand-written tables. Respell carries one word through prefix coding,
 * first key and rewriting, in that order; the tables reach it through ExpectCases. Three tests
 * after the tables leave known spellings behind: one calls RespellWord directly with a chosen key,
 * and two measure how far a word may grow in its buffer.
 */
#include "soundkey/respell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "soundkey/key_tables.h"
#include "soundkey/prefix_code.h"
#include "soundkey/sound_key.h"

namespace pelu {
namespace {

struct Respelt {
  std::string firstKey;
  int16_t result;
  std::string word;
};

// The reduced form is thrown away, as RespellWord takes only the key. BuildSoundKey cuts its input
// at kMaxKeyWord, so these buffers suffice for a coded word of any length.
std::string FirstKey(const char* coded) {
  char key[kMaxKeyWord + 1];
  char reduced[kMaxKeyWord + 1];
  BuildSoundKey(coded, key, reduced);
  return key;
}

// Prepares the word as the look-up does, builds its first key and respells
// it in a buffer of the look-up's capacity.
Respelt Respell(const char* typed) {
  char word[kRespellCapacity] = {};
  // The copy is unchecked: typed may have at most 22 characters, and the respelling must still
  // find room to grow after it.
  std::strcpy(word, typed);
  EncodePrefix(word);
  // The key has to be taken now, from the coded word, because the next call overwrites that word
  // in place.
  const std::string firstKey = FirstKey(word);
  const int16_t result = RespellWord(word, firstKey.c_str());
  return {firstKey, result, word};
}

struct Case {
  const char* typed;
  int16_t result;
  std::string respelt;  // coded
};

// EXPECT rather than ASSERT lets the remaining rows run after a mismatch. The first key is printed
// only to help explain a failure; it is not compared here.
void ExpectCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    const Respelt got = Respell(c->typed);
    EXPECT_EQ(got.word, c->respelt) << c->typed << " (first key " << got.firstKey << ")";
    EXPECT_EQ(got.result, c->result) << c->typed;
  }
}

// The return value is pinned exactly, not just as non-zero: "b" gives 1, "k" 2 and "q" 6. "queue"
// is also the five-character result that sets the minimum buffer of six bytes.
TEST(RespellWord, ShortWords) {
  const Case cases[] = {
      {"b", 1, "bee"}, {"k", 2, "cay"}, {"q", 6, "queue"}, {"a", 0, "a"},     {"x", 0, "x"},
      {"ab", 0, "ab"}, {"xx", 0, "xx"}, {"", 0, ""},       {"in", 0, "\x23"},  // one byte once
                                                                               // coded, but no
                                                                               // letter of the nine
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(RespellWord, FirstCharacterRules) {
  // Codes stand in a literal of their own because a \x escape swallows the hex digits after it: in
  // "\x43accid" the letters a, c, c would join the number. "desk" expects 0 although its opening
  // is a code, since EncodePrefix put that there and not RespellWord.
  const Case cases[] = {
      {"mistery", 1, "mystery"},
      {"deside", 1, "decide"},
      {"desert", 1, "decert"},
      {"desk", 0,
       "\x0C"
       "k"},
      {"disolve", 1,
       "\x0E"
       "solve"},
      {"flasid", 1,
       "\x43"
       "accid"},
      {"forein", 1, "fourein"},
      {"fourteen", 1,
       "\x4C"
       "teen"},
      {"soker", 1, "soccer"},
      {"schedule", 1, "shhedule"},
      {"axsess", 1, "aksess"},
      {"zukini", 1, "zuk!ini"},
      {"zucon", 1, "!zucon"},
      {"zechin", 1, "zekchin"},
      {"zacharin", 1, "xacharin"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

// "zukini" and "zucon" share the key "zkn" yet are respelt differently, so the key alone does not
// settle the outcome. In "zechin" the "!" of the key comes from "ch".
TEST(RespellWord, FirstKeysOfTheExamples) {
  EXPECT_EQ(Respell("zukini").firstKey, "zkn");
  EXPECT_EQ(Respell("zucon").firstKey, "zkn");
  EXPECT_EQ(Respell("zechin").firstKey, "z!n");
  EXPECT_EQ(Respell("zacharin").firstKey, "z!rn");
  EXPECT_EQ(Respell("xtasy").firstKey, "xts");
  EXPECT_EQ(Respell("bokey").firstKey, "bk");
  EXPECT_EQ(Respell("gormey").firstKey, "grm");
  EXPECT_EQ(Respell("autum").firstKey, "atm");
  EXPECT_EQ(Respell("debue").firstKey, "db");
}

TEST(RespellWord, LeadingX) {
  // "xylem" gains two letters, the "e" in front and the "g" before "m"; such double growth is what
  // takes a word from 20 characters to 22.
  const Case cases[] = {
      {"xtasy", 1, "ekstasy"},    {"xyz", 1, "exyz"},     {"xylem", 1, "exylegm"},
      {"xkavate", 1, "ex!avate"}, {"x-ray", 1, "ex-ray"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(RespellWord, PthAndEndings) {
  // The ending "ey" has two outcomes: "bokey" and "parkey" take "uet", "gormey" takes "et".
  const Case cases[] = {
      {"diptheria", 1, "diphtheria"},
      {"bokey", 1, "bokuet"},
      {"gormey", 1, "gormet"},
      {"parkey", 1,
       "\x5E"
       "kuet"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(RespellWord, Scan) {
  // In "ash" the pair "sh" becomes "!-", which keeps the length; BuildSoundKey later skips the "-"
  // as a deletion mark. Rows with result 0, such as "suject" and "amen", hold the rules back from
  // words close to those they change.
  const Case cases[] = {
      {"det", 1, "debt"},
      {"dout", 1, "doubt"},
      {"suject", 0, "suject"},
      {"burjer", 1, "burger"},
      {"autum", 1, "autumn"},
      {"plumer", 1,
       "\x3A"
       "umber"},
      {"diafram", 1, "diafragm"},
      {"paradim", 1,
       "\x5E"
       "adigm"},
      {"pirana", 1, "piranha"},
      {"shin", 1,
       "\x53"
       "ign"},
      {"amen", 0, "amen"},
      {"akwire", 1, "akuire"},
      {"mashine", 1, "matiine"},
      {"nashun", 1, "natiun"},
      {"ash", 1, "a!-"},
      {"well-known", 1, "well-!nown"},
      {"cat", 0, "cat"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(RespellWord, AfterTheScan) {
  // "flem" and "phlem" have the same first key, because BuildSoundKey folds 0x44 into 0x43. Only
  // the first is rewritten, so the difference must come from the word itself.
  const Case cases[] = {
      {"kwik", 1, "!wik"},
      {"kemist", 1, "!emist"},
      {"kerl", 1, "!erl"},
      {"krill", 0, "krill"},
      {"debue", 1, "debut"},
      {"flem", 1,
       "\x43"
       "egm"},
      {"phlem", 0,
       "\x44"
       "em"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(RespellWord, ZWithABangButNoChTriesTheNextRow) {
  // "zechin" has this same key but gains a "k" before its "ch"; with no "ch" to find, the word
  // gets an "x" for its "z" instead.
  char word[kRespellCapacity] = "za!n";
  EXPECT_EQ(RespellWord(word, "z!n"), 1);
  EXPECT_STREQ(word, "xa!n");
}

// Typed words of 20 characters: one beginning with "x" reaches the
// capacity, one beginning with "for" grows by three from its coded form.
TEST(RespellWord, LongestTypedWordsStayInTheBuffer) {
  const std::string typed[] = {"x" + std::string(16, 'a') + "pth",
                               "x" + std::string(17, 'a') + "et", "x" + std::string(17, 'a') + "um",
                               "for" + std::string(17, 'a')};
  for (const std::string& t : typed) {
    ASSERT_EQ(t.size(), 20u);
    const Respelt got = Respell(t.c_str());
    EXPECT_NE(got.result, 0) << t;
    // 22 characters and the terminator fill all 23 bytes. The "for" word is 18 bytes once coded,
    // and "four" in place of the code makes it 21.
    EXPECT_EQ(got.word.size(), t[0] == 'x' ? 22u : 21u) << t;
  }
}

// Words up to kMaxKeyWord bytes of any kind, in a buffer of exactly
// kRespellGrowth bytes more than the word needs (and at least six): the
// sanitizer build catches a write past it.
TEST(RespellWord, AnyWordStaysWithinItsGrowthBound) {
  // The fixed seed repeats the same words on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  const char letters[] = "abcdefghijklmnopqrstuvwxyz-' ";
  for (int round = 0; round < 50000; ++round) {
    const int length = static_cast<int>(random() % (kMaxKeyWord + 1));
    std::string word;
    for (int i = 0; i < length; ++i) {
      // Three first characters in eight are prefix codes. A pick of 7 gives any byte but zero,
      // which would end the word early; the rest are letters, hyphen, apostrophe or space.
      const unsigned pick = random() % 8;
      word.push_back(i == 0 && pick < 3 ? PrefixCodeTable[random() % kPrefixCodeCount].code
                     : pick == 7        ? static_cast<char>(1 + random() % 255)
                                        : letters[random() % (sizeof letters - 1)]);
    }
    // The floor of six matters for lengths 0 and 1, where the sum gives only 4 and 5; 28
    // characters get 32 bytes.
    const std::size_t size = std::max<std::size_t>(word.size() + kRespellGrowth + 1, 6);
    auto buffer = std::make_unique<char[]>(size);
    std::memcpy(buffer.get(), word.c_str(), word.size() + 1);
    const std::string firstKey = FirstKey(buffer.get());
    RespellWord(buffer.get(), firstKey.c_str());
    ASSERT_LT(std::strlen(buffer.get()), size) << word;
  }
}

}  // namespace
}  // namespace pelu
