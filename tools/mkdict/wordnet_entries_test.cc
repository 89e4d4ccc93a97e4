/*
 * Builds a small WordNet in memory and checks which word forms WordNetEntries folds into another
 * headword and which keep an entry of their own. The fixture supplies synsets and an irregular
 * form, WordLevels supplies the word list, and PlansByHeadword makes the result searchable by
 * headword.
 */
#include "tools/mkdict/wordnet_entries.h"

#include <gtest/gtest.h>

#include <map>

#include "tools/mkdict/wordnet_fixture.h"

namespace pelu {
namespace {

using P = PartOfSpeech;

// A later plan with the same headword would replace an earlier one; the counts are not passed on.
std::map<std::string, EntryPlan> PlansByHeadword(const WordNet& wordnet, const WordLevels& levels) {
  WordNetEntryCounts counts;
  std::map<std::string, EntryPlan> out;
  for (EntryPlan& plan : WordNetEntries(wordnet, levels, counts)) out[plan.headword] = plan;
  return out;
}

TEST(WordNetEntries, RareFormsOfCommonerWordsAreMergedOnlyWithoutSensesOfTheirOwn) {
  WordNetFixture f;
  f.Synset(P::kVerb, {"abandon"}, "forsake, leave behind", 10)
      .Synset(P::kNoun, {"year"}, "a period of 365 days", 100)
      .Synset(P::kNoun, {"years"}, "a late time of life", 2)
      .Synset(P::kVerb, {"want"}, "feel or have a desire for", 100)
      .Synset(P::kAdjective, {"wanted"}, "desired or wished for", 1)
      .Synset(P::kVerb, {"leave"}, "go away from a place", 100)
      .Synset(P::kAdjective, {"left"}, "on the side to the west when facing north", 5)
      .Synset(P::kNoun, {"left"}, "the side to the west when facing north", 4)
      .Synset(P::kVerb, {"live"}, "inhabit or live in", 100)
      .Synset(P::kAdjective, {"live"}, "actually being performed at the time", 20)
      .Synset(P::kNoun, {"liver"}, "large and complicated reddish-brown glandular organ", 3)
      .Exception(P::kVerb, "left", "leave");
  WordLevels levels;
  // All words get the same level, so levels cannot be what separates the merged forms from the
  // kept ones.
  for (const char* w :
       {"abandon", "year", "years", "want", "wants", "wanted", "wanting", "leave", "leaves",
        "leaving", "left", "live", "lives", "lived", "living", "liver", "livest"})
    levels.AddWord(w, 10);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);

  // Merging never empties the entries before the first merged one.
  ASSERT_TRUE(plans.count("abandon"));
  // The ASSERT before this matters: operator[] would insert an empty plan for a missing headword.
  EXPECT_EQ(plans["abandon"].source.senses.size(), 1u);
  EXPECT_FALSE(plans.count("years"));
  EXPECT_FALSE(plans.count("wanted"));
  // Forms that are words of their own keep their entries.
  ASSERT_TRUE(plans.count("left"));
  // The two senses are the adjective and the noun given above, though "left" is also listed as a
  // verb form of "leave".
  EXPECT_EQ(plans["left"].source.senses.size(), 2u);
  ASSERT_TRUE(plans.count("liver"));
}

}  // namespace
}  // namespace pelu
