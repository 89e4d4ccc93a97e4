// WordNet's rules of detachment: the base forms that taking a regular ending
// off a word may leave ("boxes" box, "tried" try, "greater" great), as
// WordNet's own look-up takes them off.  The candidates are not checked
// against any word list; the lexicon keeps those that are lemmas of the part
// of speech.
#ifndef PELU_LEXICON_MORPHOLOGY_H_
#define PELU_LEXICON_MORPHOLOGY_H_

#include <string>
#include <string_view>
#include <vector>

namespace pelu {

struct DetachRule {
  int pos;             // LexiconPos
  const char* suffix;  // taken off the word
  const char* ending;  // put in its place
};

// The rules in WordNet's order, per part of speech.
extern const DetachRule kDetachRules[];
extern const int kDetachRuleCount;

// The distinct candidates the rules of pos give for word (lower case), in
// rule order.  Nouns ending in "ss" and words of two letters or fewer give
// none; a rule never leaves an empty base.
std::vector<std::string> DetachedBases(std::string_view word, int pos);

}  // namespace pelu

#endif  // PELU_LEXICON_MORPHOLOGY_H_
