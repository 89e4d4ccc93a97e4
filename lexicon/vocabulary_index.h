// The suggestion index of a data file together with the lexicon's whole
// vocabulary: pelu-mkdict saves it beside the data file (PELU.sug), made of
// the file's forms and every spelling of the lexicon beside it (PELU.lex),
// and records the fingerprints of both, so that a file made from another
// data file or another lexicon is never used.
#ifndef PELU_LEXICON_VOCABULARY_INDEX_H_
#define PELU_LEXICON_VOCABULARY_INDEX_H_

#include <memory>
#include <string>
#include <vector>

#include "dictfile/dictionary.h"
#include "suggest/form_index.h"

namespace pelu {

// The vocabulary fingerprint that the lexicon at path records; 0 when there
// is no readable lexicon there or it records none.
uint64_t LexiconVocabularyAt(const std::string& path);

// Maps the index saved beside dataPath when it was made of dict's file and
// of no added words or of the vocabulary of the lexicon beside dataPath.
// False, index empty, otherwise.
bool LoadSavedIndex(const Dictionary& dict, const char* dataPath, SuggestIndex& index);

// Maps the index saved beside dataPath when it was made of dict's file and
// of no added words or of the vocabulary of the lexicon beside dataPath;
// else builds the index of dict's forms alone.  False, index empty, when the
// entry area cannot be read.
bool LoadVocabularyIndex(const Dictionary& dict, const char* dataPath, SuggestIndex& index);

class Lexicon;

// An index of the lexicon's words for its suggestions: the saved index
// beside dataPath when it was made of that file and of this lexicon's
// vocabulary, else one built of the lexicon's words (some seconds).  Null
// when neither can be read.
std::unique_ptr<SuggestIndex> LexiconSuggestIndex(Lexicon& lexicon, const char* dataPath);

// Up to count of index's candidates for word that the lexicon can define,
// best first.  False with error set when the lexicon fails.
bool SuggestLexiconWords(Lexicon& lexicon, const SuggestIndex& index, const std::string& word,
                         int count, std::vector<std::string>& out, std::string& error);

}  // namespace pelu

#endif  // PELU_LEXICON_VOCABULARY_INDEX_H_
