// Where the checker's suggestions come from: the one call into the
// suggestion engine.
#ifndef PELU_SPELL_SPELL_SUGGEST_H_
#define PELU_SPELL_SPELL_SUGGEST_H_

#include <string>
#include <string_view>
#include <vector>

#include "lexicon/lexicon.h"

namespace pelu::spell {

// Up to count candidates for word (lower case), best first.  False with
// error set when the lexicon fails.
bool SuggestionsFor(Lexicon& lexicon, std::string_view word, int count,
                    std::vector<std::string>& out, std::string& error);

}  // namespace pelu::spell

#endif  // PELU_SPELL_SPELL_SUGGEST_H_
