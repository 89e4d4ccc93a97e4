// Makes the candidate entries from WordNet: one for each lemma that can be
// typed and stored, ranked by how common it is.
#ifndef PELU_BUILDER_WORDNET_ENTRIES_H_
#define PELU_BUILDER_WORDNET_ENTRIES_H_

#include <cstdio>
#include <vector>

#include "builder/entry_plan.h"
#include "builder/frequency_rank.h"
#include "builder/word_levels.h"
#include "builder/wordnet.h"

namespace pelu {

struct WordNetEntryCounts {
  int lemmas = 0;
  int notTypable = 0;     // characters the line editor cannot type
  int tooLong = 0;        // more than 20 characters
  int komKon = 0;         // would be stored as "com"/"con"
  int noCapitalType = 0;  // capitals that no type reproduces
  int formsDroppedForCapitals = 0;
  int mergedIntoBase = 0;  // rare lemmas that are forms of a commoner one ("years", "wanted")
};

// The most common first: by word-list level, then tagged-sense counts, then
// number of senses, then name.  With a word-frequency list, by how familiar
// the word is today (FamiliarPlace), then the same.
std::vector<EntryPlan> WordNetEntries(const WordNet& wordnet, const WordLevels& levels,
                                      WordNetEntryCounts& counts,
                                      const FrequencyRank* frequency = nullptr);

// Whether a word can be typed and stored as a headword or form: "a" to "z",
// apostrophe, space and hyphen, beginning with a letter, at most 20 long.
bool IsStorableWord(const std::string& word);
bool BeginsWithKomKon(const std::string& word);

}  // namespace pelu

#endif  // PELU_BUILDER_WORDNET_ENTRIES_H_
