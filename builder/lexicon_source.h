// The lexicon's content made from WordNet: every synset with its gloss,
// examples and the links a reader follows (opposites, "similar to", "see
// also", kinds of; derived words are left out: 75,000 links that a reader of
// a definition seldom follows), every lemma with all its senses and its
// familiarity, and the inflected forms: the exception lists whole, and the
// regular forms that the word lists know.  The words of the reviewed common
// words that WordNet lacks ("the", "gonna") come in as lemmas of one sense.
#ifndef PELU_BUILDER_LEXICON_SOURCE_H_
#define PELU_BUILDER_LEXICON_SOURCE_H_

#include <string>

#include "builder/entry_plan.h"
#include "builder/frequency_rank.h"
#include "builder/inflection.h"
#include "builder/wordnet.h"
#include "lexicon/lexicon_writer.h"

namespace pelu {

// WordNet's pointer symbol as a LexiconLink kind, or nullptr for a pointer
// the lexicon does not keep (derivations, parts, members, causes, ...).
const char* LexiconLinkKind(const std::string& symbol);

// commonWords may be empty.  ranks may be empty (no lemma is ranked).
LexiconContent LexiconFromWordNet(const WordNet& wordnet, const Inflector& inflector,
                                  const FrequencyRank& ranks,
                                  const std::vector<EntryPlan>& commonWords);

}  // namespace pelu

#endif  // PELU_BUILDER_LEXICON_SOURCE_H_
