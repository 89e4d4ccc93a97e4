// Words per second of the key engine over WordNet's lemmas, prepared as the
// look-up prepares a typed word (A to Z lower-cased, prefix coded).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "soundkey/prefix_code.h"
#include "soundkey/respell.h"
#include "soundkey/sound_key.h"

namespace pelu {
namespace {

struct Word {
  char text[kMaxKeyWord + 1];
};

// Lemmas of the four WordNet index files, "_" read as a space, A to Z
// lower-cased and prefix-coded; lemmas longer than kMaxKeyWord are left out.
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
        EncodePrefix(word.text);
        words.push_back(word);
      }
      std::fclose(file);
    }
    return words;
  }();
  return lemmas;
}

// Null when the word list is missing, after marking the benchmark skipped.
const std::vector<Word>* LemmasOrSkip(benchmark::State& state) {
  const std::vector<Word>& words = Lemmas();
  if (words.empty()) {
    state.SkipWithError("WordNet index files not found under /usr/share/wordnet");
    return nullptr;
  }
  return &words;
}

void CountWords(benchmark::State& state, const std::vector<Word>& words) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(words.size()));
}

void BuildSoundKeyOverLemmas(benchmark::State& state) {
  const std::vector<Word>* words = LemmasOrSkip(state);
  if (words == nullptr) return;
  char key[kMaxKeyWord + 1];
  char reduced[kMaxKeyWord + 1];
  for (auto _ : state) {
    for (const Word& word : *words) {
      BuildSoundKey(word.text, key, reduced);
      benchmark::DoNotOptimize(key);
      benchmark::DoNotOptimize(reduced);
    }
  }
  CountWords(state, *words);
}
BENCHMARK(BuildSoundKeyOverLemmas);

// The look-up's second chance: respell from the first key, then build the
// second key from the respelt word.  The first keys are made beforehand.
void RespellAndSecondKeyOverLemmas(benchmark::State& state) {
  const std::vector<Word>* words = LemmasOrSkip(state);
  if (words == nullptr) return;
  std::vector<Word> first_keys(words->size());
  char reduced[kMaxKeyWord + 1];
  for (std::size_t i = 0; i < words->size(); ++i) {
    BuildSoundKey((*words)[i].text, first_keys[i].text, reduced);
  }
  char key[kMaxKeyWord + 1];
  for (auto _ : state) {
    for (std::size_t i = 0; i < words->size(); ++i) {
      char respelt[kMaxKeyWord + kRespellGrowth + 1];
      std::memcpy(respelt, (*words)[i].text, sizeof(Word));
      benchmark::DoNotOptimize(RespellWord(respelt, first_keys[i].text));
      BuildSoundKey(respelt, key, reduced);
      benchmark::DoNotOptimize(key);
    }
  }
  CountWords(state, *words);
}
BENCHMARK(RespellAndSecondKeyOverLemmas);

}  // namespace
}  // namespace pelu
