#include "spell/spell_suggest.h"

#include "lexicon/lexicon_suggest.h"

namespace pelu::spell {

bool SuggestionsFor(Lexicon& lexicon, std::string_view word, int count,
                    std::vector<std::string>& out, std::string& error) {
  std::vector<LexiconSuggestion> list;
  if (!SuggestFromLexicon(lexicon, word, count, list, error)) return false;
  out.clear();
  for (LexiconSuggestion& s : list) out.push_back(std::move(s.word));
  return true;
}

}  // namespace pelu::spell
