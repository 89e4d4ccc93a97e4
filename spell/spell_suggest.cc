/*
 * Gathers candidates with a cost each, first from the lexicon and, unless those settle the word,
 * from the data file's index, then returns the cheapest. The index is loaded at most once, by the
 * first word that needs it.
 */
#include "spell/spell_suggest.h"

#include <algorithm>
#include <map>

#include "dictfile/data_file.h"
#include "lexicon/lexicon_suggest.h"
#include "suggest/edit_cost.h"
#include "suggest/index_file.h"

namespace pelu::spell {
namespace {

// How many lexicon candidates, the best of at most what cost (about one
// common slip and a familiar word), settle a word.
constexpr int kSettlingCount = 3;
constexpr int32_t kSettlingCost = 160;

}  // namespace

const SuggestIndex* SuggestionIndex::Get() {
  if (tried_) return index_.get();
  // Set before loading, so that a failure is remembered and later calls return null without
  // touching the files again. index_ is filled only at the end, and a half-loaded index is never
  // handed out.
  tried_ = true;
  PosixDataFile file;
  if (!file.Open(dataPath_.c_str())) return nullptr;
  dict_ = std::make_unique<Dictionary>();
  auto index = std::make_unique<SuggestIndex>();
  if (LoadDictionary(file, *dict_) != LoadResult::Loaded) return nullptr;
  if (LoadIndexFile(*dict_, IndexFilePath(dataPath_.c_str()).c_str(), *index) !=
          IndexFileResult::Loaded &&
      BuildSuggestIndex(*dict_, *index) != SuggestIndexResult::Built)
    return nullptr;
  index_ = std::move(index);
  return index_.get();
}

bool SuggestionsFor(Lexicon& lexicon, SuggestionIndex& index, std::string_view word, int count,
                    std::vector<std::string>& out, std::string& error) {
  out.clear();
  std::vector<LexiconSuggestion> words;
  if (!SuggestFromLexicon(lexicon, word, count, words, error)) return false;
  std::map<std::string, int32_t> cost;
  for (const LexiconSuggestion& w : words) cost[w.word] = w.score;
  // A smaller count lowers the bar: with count 2, two candidates are enough.
  const bool settled = words.size() >= static_cast<size_t>(std::min(count, kSettlingCount)) &&
                       words.front().score <= kSettlingCost;
  const SuggestIndex* data = settled ? nullptr : index.Get();
  const std::string typed(word);
  Suggestion list[kMaxSuggestions];
  const int n = data != nullptr && typed.size() <= kMaxSuggestWord
                    ? Suggest(*data, typed.c_str(), list, std::min(count, kMaxSuggestions))
                    : 0;
  for (int i = 0; i < n; ++i) {
    const std::string form = list[i].form;
    // A form the lexicon has already costed keeps that cost; below, one the lexicon does not know
    // is dropped.
    if (cost.count(form) != 0) continue;
    int rank = 0;
    bool known = false;
    if (!lexicon.RankOf(form, rank, known, error)) return false;
    if (!known) continue;
    cost[form] = form == typed
                     ? 0
                     : 1 + FamiliarityPenalty(rank) +
                           EditCost(typed.data(), static_cast<int>(typed.size()), form.data(),
                                    static_cast<int>(form.size()), 2 * kExactScore);
  }
  // Sorting pairs puts equal costs in byte order of the word, so the result is repeatable.
  std::vector<std::pair<int32_t, std::string>> ranked;
  for (auto& [w, c] : cost) ranked.emplace_back(c, w);
  std::sort(ranked.begin(), ranked.end());
  for (auto& [c, w] : ranked) {
    if (static_cast<int>(out.size()) == count) break;
    out.push_back(std::move(w));
  }
  return true;
}

}  // namespace pelu::spell
