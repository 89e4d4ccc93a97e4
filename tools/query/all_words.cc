#include "tools/query/all_words.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "dictfile/data_file.h"
#include "dictfile/default_path.h"
#include "dictfile/dictionary.h"
#include "lexicon/lexicon_suggest.h"
#include "suggest/edit_cost.h"
#include "suggest/index_file.h"
#include "tools/query/output.h"

namespace pelu {
namespace {

// How many lexicon candidates, the best of at most what cost (about one
// common slip and a familiar word), settle a word.
constexpr int kSettlingCount = 3;
constexpr int32_t kSettlingCost = 160;

}  // namespace

bool SuggestAllWords(Lexicon& lexicon, const IndexSource& index, bool ownWords,
                     const std::string& word, int count, std::vector<WordCandidate>& out,
                     std::string& error) {
  out.clear();
  std::vector<LexiconSuggestion> words;
  if (!SuggestFromLexicon(lexicon, word, count, words, error)) return false;
  std::map<std::string, WordCandidate> merged;
  for (const LexiconSuggestion& w : words) merged[w.word] = {w.word, w.word, false, w.score};
  // The lexicon's candidates settle a word when there are a few and the
  // best is a cheap slip; else the data file's index looks further.
  const bool settled = words.size() >= static_cast<size_t>(std::min(count, kSettlingCount)) &&
                       words.front().score <= kSettlingCost;
  const SuggestIndex* data = ownWords || !settled ? index() : nullptr;
  Suggestion list[kMaxSuggestions];
  const std::string typed = NormalLexiconWord(word);
  const int n = data != nullptr ? Suggest(*data, word.c_str(), list, count) : 0;
  for (int i = 0; i < n; ++i) {
    const std::string form = list[i].form;
    auto it = merged.find(form);
    if (it != merged.end()) {
      it->second.headword = list[i].headword;
      it->second.inData = true;
      continue;
    }
    // Costed as the lexicon's candidates are; a custom dictionary's word
    // that the lexicon lacks counts as familiar (it was put there to be
    // found).
    int rank = 0;
    bool known = false;
    if (!lexicon.RankOf(form, rank, known, error)) return false;
    if (!known && !ownWords) continue;
    const int32_t cost =
        form == typed ? 0
                      : 1 + (known ? FamiliarityPenalty(rank) : 0) +
                            EditCost(typed.data(), static_cast<int>(typed.size()), form.data(),
                                     static_cast<int>(form.size()), 2 * kExactScore);
    merged[form] = {form, list[i].headword, true, cost};
  }
  for (auto& [w, candidate] : merged) out.push_back(candidate);
  std::sort(out.begin(), out.end(), [](const WordCandidate& a, const WordCandidate& b) {
    return a.score != b.score ? a.score < b.score : a.word < b.word;
  });
  if (out.size() > static_cast<size_t>(count)) out.resize(static_cast<size_t>(count));
  // Costs become scores out of kExactScore, an exact match scoring it.
  for (WordCandidate& c : out) c.score = std::max<int32_t>(1, kExactScore - c.score);
  return true;
}

std::unique_ptr<SuggestIndex> OwnSuggestIndex() {
  const char* path = DefaultDataPath();
  PosixDataFile file;
  if (!file.Open(path)) return nullptr;
  auto dict = std::make_unique<Dictionary>();
  auto index = std::make_unique<SuggestIndex>();
  if (LoadDictionary(file, *dict) != LoadResult::Loaded) return nullptr;
  if (LoadIndexFile(*dict, IndexFilePath(path).c_str(), *index) != IndexFileResult::Loaded &&
      BuildSuggestIndex(*dict, *index) != SuggestIndexResult::Built)
    return nullptr;
  return index;
}

bool AllWords::PrintLine(const SuggestIndex& index, const std::string& word, int count, bool json) {
  std::vector<WordCandidate> list;
  std::string error;
  if (!SuggestAllWords(
          lexicon_, [&index]() { return &index; }, withData_, word, count, list, error)) {
    std::fprintf(stderr, "pelu-query suggest: %s\n", ReadableText(error).c_str());
    return false;
  }
  std::string line;
  if (json) {
    line = "{\"word\":" + JsonString(word) + ",\"candidates\":[";
    for (size_t i = 0; i < list.size(); ++i) {
      const WordCandidate& c = list[i];
      line += std::string(i > 0 ? "," : "") + "{\"form\":" + JsonString(c.word) +
              ",\"headword\":" + JsonString(c.headword) +
              ",\"in_data\":" + (c.inData ? "true" : "false") +
              ",\"score\":" + std::to_string(c.score) + "}";
    }
    line += "]}\n";
  } else {
    line = ReadableText(word) + ":";
    if (list.empty()) line += " -";
    for (size_t i = 0; i < list.size(); ++i) {
      line += i == 0 ? " " : ", ";
      line += ReadableText(list[i].word) + " (" + ReadableText(list[i].headword) + ", " +
              std::to_string(list[i].score) + ")";
    }
    line += "\n";
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  return !list.empty();
}

}  // namespace pelu
