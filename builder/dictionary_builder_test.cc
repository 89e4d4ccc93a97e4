#include "builder/dictionary_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

#include "builder/coded_word.h"
#include "builder/inflection.h"
#include "dictfile/dictionary.h"
#include "dictfile/memory_data_file.h"
#include "lookup/look_up.h"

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
// other makes it by adding an ending to its headword as it stands; where
// both do, with the commoner by the word lists.
TEST(DictionaryBuilder, ASharedFormStaysWithTheHeadwordItAddsAnEndingTo) {
  std::vector<EntryPlan> plans;
  plans.push_back(Plan("as", "in the way that", {{"asses", 0, false}}, 1));
  plans.push_back(Plan("ass", "donkey", {{"asses", 0, false}}, 2));
  plans.push_back(Plan("bus", "large motor vehicle", {{"buses", 0, false}}, 3));
  plans.push_back(Plan("buse", "a made-up word", {{"buses", 0, false}}, 4));
  plans.push_back(Plan("lead", "go first", {{"leads", 1, false}}, 5));
  plans.push_back(Plan("le", "a made-up word", {{"leads", 0, false}}, 6));
  // Where both add an ending as it stands, the commoner by the word lists.
  plans.push_back(Plan("corps", "army unit", {{"corpses", 0, false}}, 7));
  plans.back().wordListRank = 35;
  plans.push_back(Plan("corpse", "dead body", {{"corpses", 0, false}}, 8));
  plans.back().wordListRank = 20;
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
  EXPECT_TRUE(forms["corps"].empty());
  EXPECT_EQ(forms["corpse"], std::vector<std::string>{"corpses"});
  EXPECT_EQ(built.report.formsShared, 4);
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

// An entry that says first what it is a form of keeps the note where a
// larger entry holds it, also when commoner entries would take the spare
// slots: the reader who typed "quits" most often meant "quit".
TEST(DictionaryBuilder, AFormKeepsTheNoteOfWhatItIsAFormOf) {
  std::vector<EntryPlan> plans;
  EntryPlan alpha;
  alpha.headword = "alpha";
  alpha.rank = 1;
  alpha.source.senses = {SenseText{{"Greek letter"}, {}, {}},
                         SenseText{{"beginning of a series or sequence"}, {}, {}}};
  plans.push_back(alpha);
  plans.push_back(Plan("quit", "stop doing", {}, 2));
  EntryPlan quits;
  quits.headword = "quits";
  quits.rank = 3;
  quits.formOf = "quit";
  quits.formOfKind = static_cast<int>(FormKind::kThirdPerson);
  quits.source.senses = {SenseText{{"on equal terms by payment or requital"}, {}, {}}};
  plans.push_back(quits);
  BuildOptions options;
  options.maxSlots = 5;  // quits takes two slots alone, three with its note
  BuiltDictionary built;
  std::string error;
  ASSERT_TRUE(BuildDictionary(std::move(plans), options, built, error)) << error;
  std::map<std::string, const PlacedEntry*> entries;
  for (const PlacedEntry& e : built.entries) entries[e.headword] = &e;
  ASSERT_TRUE(entries.count("quits"));
  EXPECT_EQ(entries["quits"]->definition,
            "present tense of quit; on equal terms by payment or requital");
  EXPECT_EQ(entries["quits"]->formOf, "quit");
  EXPECT_EQ(entries["alpha"]->slots, 1);
}

// Within a bucket the entry the word lists know as the commoner is read
// first, so that a near match's tie goes to it: "sayl" finds "sail", which
// the frequency list ranks below "seal".
TEST(DictionaryBuilder, ANearMatchTieGoesToTheCommonerWordOfTheWordLists) {
  std::vector<EntryPlan> plans;
  plans.push_back(Plan("seal", "fastening that closes", {}, 1));
  plans.back().wordListRank = 20;
  plans.push_back(Plan("sail", "travel on water", {}, 2));
  plans.back().wordListRank = 10;
  BuiltDictionary built;
  std::string error;
  ASSERT_TRUE(BuildDictionary(std::move(plans), BuildOptions{}, built, error)) << error;
  ASSERT_EQ(built.entries.size(), 2u);
  EXPECT_EQ(built.entries[0].bucket, built.entries[1].bucket);
  EXPECT_EQ(built.entries[0].headword, "sail");

  MemoryDataFile file(std::vector<uint8_t>(built.bytes.begin(), built.bytes.end()));
  auto dict = std::make_unique<Dictionary>();
  ASSERT_EQ(LoadDictionary(file, *dict), LoadResult::Loaded);
  auto state = std::make_unique<LookUpState>();
  std::strncpy(state->TypedWord, "sayl", kTypedWordLength);
  LookUp(*dict, *state);
  ASSERT_NE(state->MatchGrade, kGradeNone);
  EXPECT_EQ(ExpandWord(state->CandidateBuffer + kSlotSize * state->CurrentEntry), "sail");
}

}  // namespace
}  // namespace pelu
