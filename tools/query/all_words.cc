#include "tools/query/all_words.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "lexicon/lexicon_suggest.h"
#include "suggest/edit_cost.h"
#include "tools/query/output.h"

namespace pelu {

bool AllWords::Suggest(const SuggestIndex& index, const std::string& word, int count,
                       std::vector<WordCandidate>& out, std::string& error) {
  out.clear();
  std::vector<LexiconSuggestion> words;
  if (!SuggestFromLexicon(lexicon_, word, count, words, error)) return false;
  std::map<std::string, WordCandidate> merged;
  for (const LexiconSuggestion& w : words) merged[w.word] = {w.word, w.word, false, w.score};
  // The data file's own forms, costed as the lexicon's are; a form of the
  // data file that the lexicon lacks counts as familiar (it was put there
  // to be found).
  Suggestion list[kMaxSuggestions];
  const std::string typed = NormalLexiconWord(word);
  const int n = withData_ ? pelu::Suggest(index, word.c_str(), list, count) : 0;
  for (int i = 0; i < n; ++i) {
    const std::string form = list[i].form;
    auto it = merged.find(form);
    if (it != merged.end()) {
      it->second.headword = list[i].headword;
      it->second.inData = true;
      continue;
    }
    const int32_t cost =
        form == typed ? 0
                      : 1 + EditCost(typed.data(), static_cast<int>(typed.size()), form.data(),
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

bool AllWords::PrintLine(const SuggestIndex& index, const std::string& word, int count, bool json) {
  std::vector<WordCandidate> list;
  std::string error;
  if (!Suggest(index, word, count, list, error)) {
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
