// What WordNet's own text says of how well known a name is: a name that
// many glosses mention ("Nile", "Idaho") is known to most readers.
#ifndef PELU_BUILDER_GLOSS_MENTIONS_H_
#define PELU_BUILDER_GLOSS_MENTIONS_H_

#include <string>
#include <unordered_map>

#include "builder/wordnet.h"

namespace pelu {

// How often each capitalised word, and each pair of them ("Winston
// Churchill"), is mentioned in WordNet's glosses.
class GlossMentions {
 public:
  explicit GlossMentions(const WordNet& wordnet);
  int Count(const std::string& word) const;

 private:
  std::unordered_map<std::string, int> counts_;
};

}  // namespace pelu

#endif  // PELU_BUILDER_GLOSS_MENTIONS_H_
