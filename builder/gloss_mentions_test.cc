/*
 * Builds a three-synset WordNet and checks that mentions are summed over all glosses, with case
 * kept and headwords left out.
 */
#include "builder/gloss_mentions.h"

#include <gtest/gtest.h>

#include "builder/wordnet_fixture.h"

namespace pelu {
namespace {

TEST(GlossMentions, CountsCapitalisedWordsOfEveryGloss) {
  const WordNet wordnet =
      WordNetFixture()
          .Synset(PartOfSpeech::kNoun, {"Nile"}, "the world's longest river, through Egypt")
          .Synset(PartOfSpeech::kNoun, {"Cairo"}, "the capital of Egypt, on the Nile")
          .Synset(PartOfSpeech::kNoun, {"felucca"}, "a sailing boat of the Nile; \"On the Nile\"")
          .Build();
  const GlossMentions mentions(wordnet);
  // One from Cairo's gloss and two from felucca's.
  EXPECT_EQ(mentions.Count("Nile"), 3);
  EXPECT_EQ(mentions.Count("Egypt"), 2);
  // The quotation mark before "On" does not hide it, while the lower-case "on" is not counted.
  EXPECT_EQ(mentions.Count("On"), 1);
  EXPECT_EQ(mentions.Count("nile"), 0);
  EXPECT_EQ(mentions.Count("Cairo"), 0);  // a synset's own words are not its gloss
}

}  // namespace
}  // namespace pelu
