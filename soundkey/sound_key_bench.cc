// Words per second of the key engine over WordNet's lemmas, prepared as the
// look-up prepares a typed word (A to Z lower-cased, prefix coded).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "soundkey/prefix_code.h"
#include "soundkey/sound_key.h"

namespace pelu {
namespace {

struct Word {
  char text[kMaxKeyWord + 1];
};

// Lemmas of the four WordNet index files, letters only lower-cased and "_"
// read as a space; lemmas longer than kMaxKeyWord are left out.
const std::vector<Word>& Lemmas() {
  static const std::vector<Word> lemmas = [] {
    std::vector<Word> words;
    const char* const files[] = {"/usr/share/wordnet/index.noun", "/usr/share/wordnet/index.verb",
                                 "/usr/share/wordnet/index.adj", "/usr/share/wordnet/index.adv"};
    for (const char* path : files) {
      std::FILE* file = std::fopen(path, "r");
      if (file == nullptr) continue;
      char line[4096];
      while (std::fgets(line, sizeof line, file) != nullptr) {
        if (line[0] == ' ') continue;  // the licence at the top
        const std::size_t length = std::strcspn(line, " \n");
        if (length == 0 || length > static_cast<std::size_t>(kMaxKeyWord)) continue;
        Word word{};
        for (std::size_t i = 0; i < length; ++i) {
          char c = line[i];
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
          word.text[i] = c == '_' ? ' ' : c;
        }
        words.push_back(word);
      }
      std::fclose(file);
    }
    return words;
  }();
  return lemmas;
}

void EncodePrefixOverLemmas(benchmark::State& state) {
  const std::vector<Word>& words = Lemmas();
  if (words.empty()) {
    state.SkipWithError("WordNet index files not found under /usr/share/wordnet");
    return;
  }
  for (auto _ : state) {
    for (const Word& word : words) {
      Word coded = word;
      EncodePrefix(coded.text);
      benchmark::DoNotOptimize(coded.text[0]);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(words.size()));
}
BENCHMARK(EncodePrefixOverLemmas);

}  // namespace
}  // namespace pelu
