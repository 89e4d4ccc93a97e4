// Suggestions over every word Pelu knows: the lexicon's whole vocabulary
// (every WordNet lemma and form, lexicon/lexicon_suggest.h), and where that
// offers too few (errors of more than one slip), the forms that the data
// file's suggestion index (suggest/suggest.h) finds within two slips or by
// sound, ranked together by the cost of the slips and how familiar each
// word is.  For pelu-query suggest --all-words and define.
#ifndef PELU_TOOLS_QUERY_ALL_WORDS_H_
#define PELU_TOOLS_QUERY_ALL_WORDS_H_

#include <functional>
#include <memory>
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

// The data file's index, asked for only when it is needed; null when there
// is none.
using IndexSource = std::function<const SuggestIndex*()>;

// Up to count candidates for word, best first.  With ownWords, the data
// file's forms always count, also those the lexicon lacks (a custom
// dictionary's words); else only as words of the lexicon, for the errors
// the lexicon's own candidates miss.  False with error set when the lexicon
// fails.
bool SuggestAllWords(Lexicon& lexicon, const IndexSource& index, bool ownWords,
                     const std::string& word, int count, std::vector<WordCandidate>& out,
                     std::string& error);

// The suggestion index of the program's own dictionary (its saved PELU.sug,
// else built), or null when it cannot be read.
std::unique_ptr<SuggestIndex> OwnSuggestIndex();

class AllWords {
 public:
  // withData: the data file is a custom dictionary whose own words count.
  bool Open(const std::string& lexiconPath, bool withData, std::string& error) {
    withData_ = withData;
    return lexicon_.Open(lexiconPath, error);
  }
  // Suggests for word and prints its line ("word: a (head, score), ..." or
  // {"word", "candidates": [{"form", "headword", "in_data", "score"}]}); true
  // when it got a candidate.  A lexicon failure is said on standard error.
  bool PrintLine(const SuggestIndex& index, const std::string& word, int count, bool json);

 private:
  Lexicon lexicon_;
  bool withData_ = true;
};

}  // namespace pelu

#endif  // PELU_TOOLS_QUERY_ALL_WORDS_H_
