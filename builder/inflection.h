// Word forms of a WordNet lemma: plurals, verb forms, comparatives and
// superlatives.  Irregular forms come from WordNet's exception lists; regular
// ones are made by the spelling rules and kept only when the word lists know
// them, which settles doubling, "-es" and forms that English does not use.
#ifndef PELU_BUILDER_INFLECTION_H_
#define PELU_BUILDER_INFLECTION_H_

#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "builder/word_levels.h"
#include "builder/wordnet.h"

namespace pelu {

enum class FormKind {
  kPlural,
  kThirdPerson,
  kPresent,  // "am", "are", "is", "has", "does"
  kPast,
  kPastParticiple,
  kPresentParticiple,
  kComparative,
  kSuperlative,
};

struct WordForm {
  std::string word;
  FormKind kind;
  bool irregular;  // from an exception list
};

class Inflector {
 public:
  // Regular forms are kept when the lists give them at most this level.
  Inflector(const WordNet& wordnet, const WordLevels& levels, int max_level = 70);

  // The forms of lemma, in display order (nouns, then verbs, then
  // adjectives), without repeats and without the lemma itself.
  std::vector<WordForm> FormsOf(const Lemma& lemma) const;

 private:
  std::vector<WordForm> NounForms(const std::string& word) const;
  std::vector<WordForm> VerbForms(const std::string& word) const;
  std::vector<WordForm> AdjectiveForms(const std::string& word) const;
  std::vector<WordForm> RegularPlural(const std::string& head, const std::string& last) const;
  bool Known(const std::string& word) const;
  // Whether English makes the comparative of adjective with "-er" rather
  // than "more": words of one syllable, and of two that end as "happy",
  // "simple", "narrow" or "clever"; no participles.
  bool TakesComparativeEndings(const std::string& adjective) const;
  // Whether past, made from verb, is rather the regular past of another verb
  // ("wined" of "wine" beside "won" of "win").
  bool RegularPastOfAnother(const std::string& verb, const std::string& past) const;

  const WordLevels& levels_;
  int maxLevel_;
  // Base form to irregular forms, per part of speech, in file order.
  std::map<std::string, std::vector<std::string>> irregular_[kPartsOfSpeech];
  std::set<std::string> verbs_;
  // The words of WordNet's glosses and examples ("cleverer than").
  std::unordered_set<std::string> glossWords_;
  std::unordered_set<std::string> verbForms_;  // irregular ("left", "drunk")
};

}  // namespace pelu

#endif  // PELU_BUILDER_INFLECTION_H_
