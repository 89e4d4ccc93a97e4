/*
 * Builds one dictionary from six hand-made plans, in which three pairs of headwords each claim the
 * same form, and checks which of the two keeps it.
 */
#include "tools/mkdict/dictionary_builder.h"

#include <gtest/gtest.h>

#include <map>

namespace pelu {
namespace {

EntryPlan Plan(const char* headword, const char* definition, std::vector<FormRecord> forms,
               int64_t rank) {
  EntryPlan plan;
  plan.headword = headword;
  plan.fixed = true;
  plan.definition = definition;
  plan.forms = std::move(forms);
  plan.rank = rank;
  return plan;
}

// A form that two entries share stays with the commoner, unless only the
// other makes it by adding an ending to its headword as it stands.
TEST(DictionaryBuilder, ASharedFormStaysWithTheHeadwordItAddsAnEndingTo) {
  std::vector<EntryPlan> plans;
  // "asses" is "ass" plus "es", while "as" would have to double its s, so the rarer "ass" wins
  // here despite rank 2 against 1.
  plans.push_back(Plan("as", "in the way that", {{"asses", 0, false}}, 1));
  plans.push_back(Plan("ass", "donkey", {{"asses", 0, false}}, 2));
  // Both can add an ending, bus + es and buse + s, so rank decides and "bus" keeps the form.
  plans.push_back(Plan("bus", "large motor vehicle", {{"buses", 0, false}}, 3));
  plans.push_back(Plan("buse", "a made-up word", {{"buses", 0, false}}, 4));
  plans.push_back(Plan("lead", "go first", {{"leads", 1, false}}, 5));
  plans.push_back(Plan("le", "a made-up word", {{"leads", 0, false}}, 6));
  BuiltDictionary built;
  std::string error;
  ASSERT_TRUE(BuildDictionary(std::move(plans), BuildOptions{}, built, error)) << error;
  std::map<std::string, std::vector<std::string>> forms;
  for (const PlacedEntry& e : built.entries) forms[e.headword] = e.forms;
  EXPECT_TRUE(forms["as"].empty());
  EXPECT_EQ(forms["ass"], std::vector<std::string>{"asses"});
  EXPECT_EQ(forms["bus"], std::vector<std::string>{"buses"});
  EXPECT_TRUE(forms["buse"].empty());
  EXPECT_EQ(forms["lead"], std::vector<std::string>{"leads"});
  // One for each of the three pairs.
  EXPECT_EQ(built.report.formsShared, 3);
}

}  // namespace
}  // namespace pelu
