// Suggestions over the lexicon's whole vocabulary (every lemma and stored
// form): for a word that finds no entry, the words it may be a misspelling
// of, best first.  Candidates are the words one slip away (a letter left
// out, put in, changed, or two swapped) and the words of the same sound key
// (soundkey/sound_key.h), which reach further slips of sound ("hippopotamous"
// hippopotamus); they are ranked by the slips' cost (suggest/edit_cost.h)
// and then by how familiar the word is.
#ifndef PELU_LEXICON_LEXICON_SUGGEST_H_
#define PELU_LEXICON_LEXICON_SUGGEST_H_

#include <string>
#include <string_view>
#include <vector>

#include "lexicon/lexicon.h"

namespace pelu {

struct LexiconSuggestion {
  std::string word;
  int32_t score = 0;  // the slips' cost and the familiarity penalty; lower is better
};

// Up to count candidates for word, best first (ties in byte order).  A word
// of the vocabulary itself comes first.  False with error set when the file
// is damaged.
bool SuggestFromLexicon(Lexicon& lexicon, std::string_view word, int count,
                        std::vector<LexiconSuggestion>& out, std::string& error);

// The penalty of a word's place in the frequency list (0 for not listed):
// 0 for the commonest words, rising with the logarithm of the place.
int32_t FamiliarityPenalty(int rank);

}  // namespace pelu

#endif  // PELU_LEXICON_LEXICON_SUGGEST_H_
