#include "builder/dictionary_builder.h"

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
  plans.push_back(Plan("as", "in the way that", {{"asses", 0, false}}, 1));
  plans.push_back(Plan("ass", "donkey", {{"asses", 0, false}}, 2));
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
  EXPECT_EQ(built.report.formsShared, 3);
}

// A term's definition of synonyms alone may name only words the file
// holds ("bombay city: Mumbai" says nothing where Mumbai is no entry); a
// single word keeps its synonyms.  ("Kolkata City": "city" is no entry in
// this small file.)
TEST(DictionaryBuilder, ASynonymAloneNamesAWordTheFileHolds) {
  const std::string long_gloss(120, 'x');  // no gloss fits any entry
  auto plan = [&](const char* headword, const char* synonym, int64_t rank) {
    EntryPlan p;
    p.headword = headword;
    p.rank = rank;
    p.source.senses = {SenseText{{long_gloss}, {synonym}, {}}};
    return p;
  };
  std::vector<EntryPlan> plans;
  plans.push_back(plan("bombay city", "Mumbai", 1));
  plans.push_back(plan("old calcutta", "Kolkata", 2));
  plans.push_back(plan("inference", "illation", 3));
  plans.push_back(plan("west bengal", "State of West Bengal", 5));
  plans.push_back(plan("old kolkata", "Kolkata City", 6));
  plans.push_back(Plan("kolkata", "capital of West Bengal", {}, 4));
  BuiltDictionary built;
  std::string error;
  ASSERT_TRUE(BuildDictionary(std::move(plans), BuildOptions{}, built, error)) << error;
  std::map<std::string, std::string> definitions;
  for (const PlacedEntry& e : built.entries) definitions[e.headword] = e.definition;
  EXPECT_FALSE(definitions.count("bombay city"));
  EXPECT_EQ(definitions["old calcutta"], "Kolkata");
  EXPECT_EQ(definitions["inference"], "illation");
  // A synonym that names the word itself, or only words the file holds.
  EXPECT_EQ(definitions["west bengal"], "State of West Bengal");
  EXPECT_FALSE(definitions.count("old kolkata"));
}

}  // namespace
}  // namespace pelu
