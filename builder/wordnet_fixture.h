// A small WordNet made in memory for tests: synsets with their words and
// glosses, lemmas with tagged counts per sense, exception lists.
#ifndef PELU_BUILDER_WORDNET_FIXTURE_H_
#define PELU_BUILDER_WORDNET_FIXTURE_H_

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "builder/wordnet.h"

namespace pelu {

class WordNetFixture {
 public:
  // A new synset of the given words; each word (lower-cased) gets it as its
  // next sense of that part of speech, with tags tagged uses for the first;
  // links is the number of WordNet's links from it.
  WordNetFixture& Synset(PartOfSpeech pos, std::vector<std::string> words, std::string gloss,
                         int tags = 0, uint32_t links = 0) {
    const uint32_t index = static_cast<uint32_t>(wordnet_.synsets.size());
    for (size_t i = 0; i < words.size(); ++i) {
      std::string name = words[i];
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      Lemma& lemma = lemmas_[name];
      lemma.name = name;
      lemma.senses[static_cast<int>(pos)].push_back({index, i == 0 ? tags : 0});
    }
    wordnet_.synsets.push_back({pos, std::move(words), std::move(gloss), links, {}});
    return *this;
  }
  // A link from one synset to another (by the order they were made in):
  // "@" to a kind of it, "@i" to the kind it is an instance of.
  WordNetFixture& Link(uint32_t from, std::string symbol, uint32_t to) {
    wordnet_.synsets[from].links.push_back({std::move(symbol), to, 0, 0});
    return *this;
  }
  WordNetFixture& Exception(PartOfSpeech pos, std::string form, std::string base) {
    wordnet_.exceptions[static_cast<int>(pos)].emplace_back(std::move(form), std::move(base));
    return *this;
  }
  // Senses in WordNet's order: the most tagged first within a part of speech.
  WordNet Build() const {
    WordNet out = wordnet_;
    for (const auto& [name, lemma] : lemmas_) {
      out.lemmaIndex[name] = static_cast<uint32_t>(out.lemmas.size());
      out.lemmas.push_back(lemma);
      for (auto& senses : out.lemmas.back().senses)
        std::stable_sort(
            senses.begin(), senses.end(),
            [](const LemmaSense& a, const LemmaSense& b) { return a.tagCount > b.tagCount; });
    }
    return out;
  }

 private:
  WordNet wordnet_;
  std::map<std::string, Lemma> lemmas_;
};

}  // namespace pelu

#endif  // PELU_BUILDER_WORDNET_FIXTURE_H_
