/*
 * Obtains a suggestion index, preferring the saved one and building one in memory when its
 * fingerprint does not fit. A caller with a loaded dictionary falls back to that dictionary's
 * forms, a caller with an open lexicon to the lexicon's words. Candidates drawn from an index are
 * then checked one by one against the lexicon.
 */
#include "lexicon/vocabulary_index.h"

#include "dictfile/data_file.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexicon_path.h"
#include "suggest/index_file.h"
#include "suggest/suggest.h"

namespace pelu {

uint64_t LexiconVocabularyAt(const std::string& path) {
  Lexicon lexicon;
  std::string error;
  // A failed open gives 0, which LoadSavedIndex cannot mistake for a match: it compares only
  // nonzero vocabularies.
  return lexicon.Open(path, error) ? lexicon.VocabularyFingerprint() : 0;
}

bool LoadSavedIndex(const Dictionary& dict, const char* dataPath, SuggestIndex& index) {
  // The lexicon is opened only for an index that holds its words.
  if (LoadIndexFile(dict, IndexFilePath(dataPath).c_str(), index, kAnyVocabulary) ==
          IndexFileResult::Loaded &&
      (index.vocabulary == 0 ||
       index.vocabulary == LexiconVocabularyAt(LexiconPathBeside(dataPath)))) {
    return true;
  }
  // The load itself may have succeeded with another lexicon's vocabulary, so the index is emptied
  // before the caller builds into it.
  ClearIndex(index);
  return false;
}

bool LoadVocabularyIndex(const Dictionary& dict, const char* dataPath, SuggestIndex& index) {
  return LoadSavedIndex(dict, dataPath, index) ||
         BuildSuggestIndex(dict, index) == SuggestIndexResult::Built;
}

std::unique_ptr<SuggestIndex> LexiconSuggestIndex(Lexicon& lexicon, const char* dataPath) {
  auto index = std::make_unique<SuggestIndex>();
  const uint64_t vocabulary = lexicon.VocabularyFingerprint();
  PosixDataFile file;
  // Without a fingerprint there is nothing to match a saved index against, so the words are
  // indexed directly.
  if (vocabulary != 0 && file.Open(dataPath)) {
    auto dict = std::make_unique<Dictionary>();
    if (LoadDictionary(file, *dict) == LoadResult::Loaded &&
        LoadIndexFile(*dict, IndexFilePath(dataPath).c_str(), *index, vocabulary) ==
            IndexFileResult::Loaded)
      return index;
  }
  std::vector<std::string> words;
  std::string error;
  if (!lexicon.Vocabulary(words, error) || !BuildWordIndex(words, *index)) return nullptr;
  return index;
}

bool SuggestLexiconWords(Lexicon& lexicon, const SuggestIndex& index, const std::string& word,
                         int count, std::vector<std::string>& out, std::string& error) {
  out.clear();
  // The data file's forms are nearly all the lexicon's too; the few that
  // are not (a name of its own) are passed over.
  Suggestion list[kMaxSuggestions];
  // Twice count leaves spares: for 5 wanted, 10 are requested, and five unknown forms can be
  // dropped without falling short.
  const int n = Suggest(index, word.c_str(), list, count * 2);
  for (int i = 0; i < n && static_cast<int>(out.size()) < count; ++i) {
    bool known = false;
    // On failure out keeps the words accepted so far.
    if (!lexicon.Knows(list[i].form, known, error)) return false;
    if (known) out.emplace_back(list[i].form);
  }
  return true;
}

}  // namespace pelu
