/*
 * Checks the shortening of glosses step by step: clauses taken from a gloss, cuts at clause
 * boundaries, the place of the line break, and the definition composed from them. The composing
 * tests pass a plain length limit as fits, so the expected texts can be counted by hand.
 */
#include "tools/mkdict/definition_compose.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelu {
namespace {

TEST(GlossDefinitions, TakesDefinitionsBeforeTheExamples) {
  // The blank piece between the last semicolon and the quotation is dropped, so two clauses come
  // back and not three.
  EXPECT_EQ(GlossDefinitions("a member of the genus Canis; occurs in many breeds; \"the dog barked\""),
            (std::vector<std::string>{"member of the genus Canis", "occurs in many breeds"}));
  // Labels go, qualifying clauses come last, code characters are cleaned.
  EXPECT_EQ(GlossDefinitions("especially of muscles; (anatomy) drawing away [from] the midline"),
            (std::vector<std::string>{"drawing away (from) the midline", "especially of muscles"}));
}

TEST(ClauseCuts, CutsOnlyAtClauseBoundaries) {
  std::vector<std::string> cuts =
      ClauseCuts("above average in size or number or quantity, such as power");
  EXPECT_EQ(cuts.back(), "above average in size or number or quantity, such as power");
  for (const char* want : {"above average", "above average in size", "above average in size or number",
                           "above average in size or number or quantity"})
    EXPECT_NE(std::find(cuts.begin(), cuts.end(), want), cuts.end()) << want;
  for (const std::string& cut : cuts) {
    // Both searches must stop at the same place, or both find nothing.
    EXPECT_EQ(cut.find("such"), cut.find("such as"));  // never "..., such"
  }
  // A cut never ends on a hanging word, and keeps at least two words that say something.
  for (const std::string& cut : ClauseCuts("any person who holds a position in an organization"))
    EXPECT_NE(cut, "any person");
}

TEST(FindDefinitionSplit, SplitsAtASpaceWithFiftyEachSide) {
  EXPECT_EQ(FindDefinitionSplit("short"), 0);
  std::string two = "broadcasting of moving pictures and sound; a set that receives them";
  // The space at 48 would also do, but the one after the semicolon is preferred.
  EXPECT_EQ(FindDefinitionSplit(two), 42);  // after the semicolon
  EXPECT_EQ(FindDefinitionSplit(std::string(60, 'x')), -1);
  std::string late = std::string(55, 'x') + " yyyy";
  EXPECT_EQ(FindDefinitionSplit(late), -1);  // the first line would be 55 long
}

TEST(ComposeDefinition, FillsWhatFits) {
  DefinitionSource source;
  source.senses = {"adult person who is male (as opposed to a woman)", "take charge of a certain job"};
  source.synonyms = {"adult male"};
  auto up_to = [](size_t n) { return [n](const std::string& t) { return t.size() <= n; }; };
  // The next longer cut, "adult person who is male", has 24 characters, as has "adult person;
  // adult male".
  EXPECT_EQ(ComposeDefinition(source, up_to(20)), "adult person");
  // The whole sense has 48 characters, which leaves no room for a synonym.
  EXPECT_EQ(ComposeDefinition(source, up_to(50)),
            "adult person who is male (as opposed to a woman)");
  // The second sense brings the text to 78 characters and the synonym to 90, in that order because
  // there is one further sense.
  EXPECT_EQ(ComposeDefinition(source, up_to(101)),
            "adult person who is male (as opposed to a woman); take charge of a certain job; "
            "adult male");
  EXPECT_EQ(ComposeDefinition(source, up_to(5)), "");
}

}  // namespace
}  // namespace pelu
