/*
 * Runs reviewed text through ReadTextSource and MergeReviewedEntries against two WordNet entries,
 * and checks the order of senses, forms and ranks. The three reviewed words cover a word WordNet
 * lacks, one it has without forms, and one whose forms differ.
 */
#include "builder/merge_sources.h"

#include <gtest/gtest.h>

#include "builder/text_source.h"

namespace pelu {
namespace {

TEST(MergeReviewedEntries, ReviewedEntriesLeadAndTheirDefinitionComesFirst) {
  std::vector<EntryPlan> wordnet(2);
  wordnet[0].headword = "may";
  wordnet[0].rank = 5;
  wordnet[0].source.senses = {{{"month following April"}, {}}};
  wordnet[1].headword = "dog";
  wordnet[1].rank = 1;
  wordnet[1].forms = {{"dogs", 0, false}};
  std::vector<std::string> problems;
  MergeReviewedEntries(wordnet,
                       ReadTextSource("the\tdefinite article\nmay\tmodal verb: be allowed to\t"
                                      "might\ndog\tdomestic animal\tdoggies\n",
                                      problems));
  ASSERT_TRUE(problems.empty());
  // "may" and "dog" are merged in place; only "the" is new and goes to the end.
  ASSERT_EQ(wordnet.size(), 3u);
  const EntryPlan& may = wordnet[0];
  ASSERT_EQ(may.source.senses.size(), 2u);
  EXPECT_EQ(may.source.senses[0].glosses, std::vector<std::string>{"modal verb: be allowed to"});
  EXPECT_EQ(may.source.senses[1].glosses, std::vector<std::string>{"month following April"});
  ASSERT_EQ(may.forms.size(), 1u);
  EXPECT_TRUE(may.forms[0].irregular);
  // The reviewed forms come first, WordNet's after them.
  ASSERT_EQ(wordnet[1].forms.size(), 2u);
  EXPECT_EQ(wordnet[1].forms[0].word, "doggies");
  EXPECT_EQ(wordnet[1].forms[1].word, "dogs");
  // Reviewed entries rank before every WordNet entry, in their order.
  const EntryPlan& the = wordnet[2];
  EXPECT_TRUE(the.fixed);
  // With no WordNet rank below 0 and three reviewed entries, ranks start at 0 - 3 - 1: "the" gets
  // -4, "may" -3 and "dog" -2.
  EXPECT_LT(the.rank, may.rank);
  EXPECT_LT(may.rank, wordnet[1].rank);
  EXPECT_LT(wordnet[1].rank, 1);
}

}  // namespace
}  // namespace pelu
