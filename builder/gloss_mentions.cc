/*
 * Counts, once at construction, each run of letters in the glosses that starts at a capital, and
 * each pair of such runs parted by a single space; Count is then a case-sensitive lookup.
 */
#include "builder/gloss_mentions.h"

#include <cctype>

namespace pelu {

GlossMentions::GlossMentions(const WordNet& wordnet) {
  for (const Synset& synset : wordnet.synsets) {
    const std::string& gloss = synset.gloss;
    size_t i = 0;
    while (i < gloss.size()) {
      if (!std::isupper(static_cast<unsigned char>(gloss[i]))) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < gloss.size() && std::isalpha(static_cast<unsigned char>(gloss[end]))) ++end;
      ++counts_[gloss.substr(i, end - i)];
      // And a name of two words ("Winston Churchill").
      size_t next = end + 1;
      if (end < gloss.size() && gloss[end] == ' ' && next < gloss.size() &&
          std::isupper(static_cast<unsigned char>(gloss[next]))) {
        size_t last = next;
        while (last < gloss.size() && std::isalpha(static_cast<unsigned char>(gloss[last]))) ++last;
        ++counts_[gloss.substr(i, last - i)];
      }
      // Only the first word is passed over, so the second is counted alone too and can begin a
      // pair: "New York City" also gives "York" and "York City".
      i = end;
    }
  }
}

int GlossMentions::Count(const std::string& word) const {
  auto it = counts_.find(word);
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace pelu
