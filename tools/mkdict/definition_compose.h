// Shortening WordNet glosses to what an entry has room for.  Text is only
// ever cut at a clause boundary (a semicolon, a comma, a parenthesis, or
// before a joining word such as "or", "that", "especially" or a preposition
// that starts a modifier), never inside a word.
#ifndef PELU_TOOLS_MKDICT_DEFINITION_COMPOSE_H_
#define PELU_TOOLS_MKDICT_DEFINITION_COMPOSE_H_

#include <functional>
#include <string>
#include <vector>

#include "tools/mkdict/entry_plan.h"

namespace pelu {

// The definitions of a gloss (the part before its quoted examples), one per
// semicolon-separated clause, cleaned for storing and without a leading
// article.
std::vector<std::string> GlossDefinitions(const std::string& gloss);

// The prefixes of text that end at a clause boundary, shortest first; the
// last is the whole text.
std::vector<std::string> ClauseCuts(const std::string& text);

// The offset at which a definition of more than 50 characters is shown on
// two lines: a space with at most 50 characters on each side and at least
// 20 before it (a split below 20 other than 1 to 9 cannot be stored), a
// clause boundary preferred.  0 for a text of at most 50 characters; -1 when
// there is no such space.
int FindDefinitionSplit(const std::string& text);

// The fullest definition that fits: the first sense that fits (cut as far
// as needed), then synonyms and further senses while they fit, joined by
// "; ".  Empty when not even a cut of one sense fits.
std::string ComposeDefinition(const DefinitionSource& source,
                              const std::function<bool(const std::string&)>& fits);

}  // namespace pelu

#endif  // PELU_TOOLS_MKDICT_DEFINITION_COMPOSE_H_
