/*
 * Checks how lines of WordNet's index and data files are turned into records, and which buckets a
 * look-up reads for a word. The parsing test feeds literal lines to the two parsers, reusing one
 * record for each kind, so a later line has to overwrite the fields checked after it. The bucket
 * test compares whole vectors, so the order of the buckets counts as well as their choice.
 */
#include "builder/wordnet.h"

#include <gtest/gtest.h>

#include "builder/coded_word.h"
#include "builder/dictionary_builder.h"
#include "soundkey/key_distance.h"

namespace pelu {
namespace {

TEST(WordNetLines, IndexAndDataLinesAreRead) {
  IndexLine index;
  // The five pointer symbols after "3 5" have to be skipped by their count, then the two sense
  // counts, before the offsets begin. Offsets are decimal in spite of the leading zero: 02084071
  // is 2084071.
  ASSERT_TRUE(ParseIndexLine("dog n 3 5 @ ~ #m #p %p 3 1 02084071 10114209 10023039  ", index));
  EXPECT_EQ(index.lemma, "dog");
  EXPECT_EQ(index.pos, PartOfSpeech::kNoun);
  EXPECT_EQ(index.offsets, (std::vector<uint32_t>{2084071, 10114209, 10023039}));
  ASSERT_TRUE(ParseIndexLine("ice_cream n 1 1 @ 1 0 07614500  ", index));
  EXPECT_EQ(index.lemma, "ice cream");
  // Licence lines at the head of the files begin with spaces and must not pass as entries.
  EXPECT_FALSE(ParseIndexLine("  1 This software and database", index));
  EXPECT_FALSE(ParseIndexLine("dog x 1 0 1 0 02084071", index));

  DataLine data;
  ASSERT_TRUE(
      ParseDataLine("00001740 03 s 02 galore(ip) 0 Canis_familiaris 0 001 ~ 00001930 n 0000 "
                    "| in great numbers; \"apples galore\"  ",
                    data));
  EXPECT_EQ(data.offset, 1740u);
  // "s", a satellite adjective, is folded into the plain adjectives.
  EXPECT_EQ(data.synset.pos, PartOfSpeech::kAdjective);
  // The marker "(ip)" is cut off and underscores become spaces, but capitals stay.
  EXPECT_EQ(data.synset.words, (std::vector<std::string>{"galore", "Canis familiaris"}));
  EXPECT_EQ(data.synset.gloss, "in great numbers; \"apples galore\"");
  EXPECT_EQ(data.synset.pointerCount, 1u);
  ASSERT_EQ(data.pointers.size(), 1u);
  // The usage links (";u") among the pointers, by part of speech and offset.
  ASSERT_TRUE(
      ParseDataLine("09693244 18 n 01 kike 0 003 @ 10226413 n 0000 ;u 06717170 n 0000 "
                    ";u 06718862 n 0000 | (ethnic slur) offensive term for a Jew",
                    data));
  std::vector<std::pair<PartOfSpeech, uint32_t>> usages;
  for (const DataLine::Pointer& pointer : data.pointers)
    if (pointer.symbol == ";u") usages.emplace_back(pointer.pos, pointer.offset);
  EXPECT_EQ(usages, (std::vector<std::pair<PartOfSpeech, uint32_t>>{
                        {PartOfSpeech::kNoun, 6717170}, {PartOfSpeech::kNoun, 6718862}}));
  EXPECT_FALSE(ParseDataLine("00001740 03 n 00 | nothing", data));
}

TEST(BucketsRead, FollowsTheLookUpsReads) {
  auto bucket = [](const char* key) { return BucketNumber(key); };
  // A key of one symbol reads its own bucket only; of two, its own and its
  // lead's; of three or more, also its two-symbol beginning.
  EXPECT_EQ(BucketsRead(CodeWord("go")), (std::vector<uint16_t>{bucket("g")}));
  EXPECT_EQ(BucketsRead(CodeWord("cat")), (std::vector<uint16_t>{bucket("kt"), bucket("k")}));
  EXPECT_EQ(BucketsRead(CodeWord("cutter")),
            (std::vector<uint16_t>{bucket("ktr"), bucket("kt"), bucket("k")}));
  // Irregular verb forms read their base form's bucket instead.
  EXPECT_EQ(BucketsRead("went"), (std::vector<uint16_t>{bucket("wnt"), bucket("g")}));
  // Neither "sn" nor "s" is read here: the base form's bucket stands in for both.
  EXPECT_EQ(BucketsRead("sunken"), (std::vector<uint16_t>{bucket("snkn"), bucket("Yk")}));
  // The beginning "lv" is still read; only the lead "l" gives way to "lf".
  EXPECT_EQ(BucketsRead(CodeWord("leaves")),
            (std::vector<uint16_t>{bucket("lvs"), bucket("lv"), bucket("lf")}));
}

}  // namespace
}  // namespace pelu
