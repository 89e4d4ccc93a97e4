// Where the checker's suggestions come from: the one call into the
// suggestion engine.  The lexicon's vocabulary (lexicon/lexicon_suggest.h)
// gives the candidates one slip or one sound away; where it offers too few
// or only costly ones, the data file's index (suggest/suggest.h) looks two
// slips away, and its candidates are costed as the lexicon's are.
#ifndef PELU_SPELL_SPELL_SUGGEST_H_
#define PELU_SPELL_SPELL_SUGGEST_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictfile/dictionary.h"
#include "lexicon/lexicon.h"
#include "suggest/suggest.h"

namespace pelu::spell {

// The data file's suggestion index beside the lexicon (PELU.dat and its
// saved PELU.sug), read at the first word that needs it.
class SuggestionIndex {
 public:
  explicit SuggestionIndex(std::string dataPath) : dataPath_(std::move(dataPath)) {}
  // Null when there is no usable index.
  const SuggestIndex* Get();

 private:
  std::string dataPath_;
  bool tried_ = false;
  std::unique_ptr<Dictionary> dict_;
  std::unique_ptr<SuggestIndex> index_;
};

// Up to count candidates for word (lower case), best first.  False with
// error set when the lexicon fails.
bool SuggestionsFor(Lexicon& lexicon, SuggestionIndex& index, std::string_view word, int count,
                    std::vector<std::string>& out, std::string& error);

}  // namespace pelu::spell

#endif  // PELU_SPELL_SPELL_SUGGEST_H_
