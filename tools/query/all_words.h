// pelu-query suggest --all-words: suggestions over every word Pelu knows,
// the lexicon's whole vocabulary (every WordNet lemma and form,
// lexicon/lexicon_suggest.h) with the data file's own forms (the suggestion
// index of suggest/suggest.h), ranked together by the cost of the slips and
// how familiar each word is.
#ifndef PELU_TOOLS_QUERY_ALL_WORDS_H_
#define PELU_TOOLS_QUERY_ALL_WORDS_H_

#include <string>
#include <vector>

#include "lexicon/lexicon.h"
#include "suggest/suggest.h"

namespace pelu {

struct WordCandidate {
  std::string word;
  std::string headword;  // the lemma or entry it belongs to
  bool inData = false;   // a form of the data file
  int32_t score = 0;     // out of kExactScore, higher is better
};

class AllWords {
 public:
  // withData: rank the data file's forms too (a custom dictionary's;
  // the program's own holds no word the lexicon lacks).
  bool Open(const std::string& lexiconPath, bool withData, std::string& error) {
    withData_ = withData;
    return lexicon_.Open(lexiconPath, error);
  }
  // Up to count candidates for word, best first.  False with error set when
  // the lexicon fails.
  bool Suggest(const SuggestIndex& index, const std::string& word, int count,
               std::vector<WordCandidate>& out, std::string& error);
  // Suggests for word and prints its line ("word: a (head), b, ..." or
  // {"word", "candidates": [{"form", "headword", "in_data", "score"}]}); true
  // when it got a candidate.  A lexicon failure is said on standard error.
  bool PrintLine(const SuggestIndex& index, const std::string& word, int count, bool json);

 private:
  Lexicon lexicon_;
  bool withData_ = true;
};

}  // namespace pelu

#endif  // PELU_TOOLS_QUERY_ALL_WORDS_H_
