/*
 * Strips regular endings from a word by running through one table of suffix rules and collecting
 * what each matching rule leaves. The results are guesses that need checking against the lemmas,
 * and a part of speech without rules in the table gives none.
 */
#include "lexicon/morphology.h"

#include <algorithm>
#include <iterator>

#include "lexicon/schema.h"

namespace pelu {

const DetachRule kDetachRules[] = {
    // pos            suffix  ending
    {kLexiconNoun, "s", ""},        {kLexiconNoun, "ses", "s"},      {kLexiconNoun, "xes", "x"},
    {kLexiconNoun, "zes", "z"},     {kLexiconNoun, "ches", "ch"},    {kLexiconNoun, "shes", "sh"},
    {kLexiconNoun, "men", "man"},   {kLexiconNoun, "ies", "y"},      {kLexiconVerb, "s", ""},
    {kLexiconVerb, "ies", "y"},     {kLexiconVerb, "es", "e"},       {kLexiconVerb, "es", ""},
    {kLexiconVerb, "ed", "e"},      {kLexiconVerb, "ed", ""},        {kLexiconVerb, "ing", "e"},
    {kLexiconVerb, "ing", ""},      {kLexiconAdjective, "er", ""},   {kLexiconAdjective, "est", ""},
    {kLexiconAdjective, "er", "e"}, {kLexiconAdjective, "est", "e"},
};
const int kDetachRuleCount = static_cast<int>(std::size(kDetachRules));
static_assert(std::size(kDetachRules) == 20);

// The verb "tries" gives trie, try and tri: "s" leaves trie, "ies" becomes try, "es" to "e"
// repeats trie and is dropped, and "es" alone leaves tri.
std::vector<std::string> DetachedBases(std::string_view word, int pos) {
  std::vector<std::string> bases;
  if (word.size() <= 2) return bases;
  if (pos == kLexiconNoun && word.ends_with("ss")) return bases;
  for (const DetachRule& rule : kDetachRules) {
    if (rule.pos != pos || !word.ends_with(rule.suffix)) continue;
    const std::string_view stem =
        word.substr(0, word.size() - std::string_view(rule.suffix).size());
    // The noun "men" matches its suffix whole, which would otherwise yield a bare "man".
    if (stem.empty()) continue;
    std::string base = std::string(stem) + rule.ending;
    if (std::find(bases.begin(), bases.end(), base) == bases.end()) bases.push_back(base);
  }
  return bases;
}

}  // namespace pelu
