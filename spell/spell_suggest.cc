#include "spell/spell_suggest.h"

#include "dictfile/data_file.h"
#include "lexicon/vocabulary_index.h"

namespace pelu::spell {

const SuggestIndex* SuggestionIndex::Get() {
  if (tried_) return index_.get();
  tried_ = true;
  PosixDataFile file;
  if (!file.Open(dataPath_.c_str())) return nullptr;
  dict_ = std::make_unique<Dictionary>();
  auto index = std::make_unique<SuggestIndex>();
  if (LoadDictionary(file, *dict_) != LoadResult::Loaded) return nullptr;
  if (!LoadVocabularyIndex(*dict_, dataPath_.c_str(), *index)) return nullptr;
  index_ = std::move(index);
  return index_.get();
}

bool SuggestionsFor(Lexicon& lexicon, SuggestionIndex& index, std::string_view word, int count,
                    std::vector<std::string>& out, std::string& error) {
  out.clear();
  const SuggestIndex* words = index.Get();
  if (words == nullptr || word.size() > kMaxSuggestWord) return true;
  return SuggestLexiconWords(lexicon, *words, std::string(word), count, out, error);
}

}  // namespace pelu::spell
