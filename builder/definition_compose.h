// Definitions made of whole pieces: a definition is a run of pieces joined
// by "; ", each a whole gloss, a gloss shortened where the rest only
// qualifies it (before a parenthesis, a relative clause, "especially ...",
// "usually ..."), or a list of synonyms.  Nothing is dropped from the
// middle of a gloss, and no cut leaves a fragment.
#ifndef PELU_BUILDER_DEFINITION_COMPOSE_H_
#define PELU_BUILDER_DEFINITION_COMPOSE_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/entry_plan.h"

namespace pelu {

// The definitions of a gloss (the part before its quoted examples), one per
// semicolon-separated clause, cleaned for storing and without a leading
// article; clauses that are only labels ("primarily temporal sense",
// "quantifier") are left out, and so are clauses that only qualify another
// ("especially of muscles", "often surfaces when the ground is wet"): they
// cannot stand as a definition, unless the gloss has nothing else.
std::vector<std::string> GlossDefinitions(const std::string& gloss);

// The text itself, then its shortenings at qualifiers, longest first.
std::vector<std::string> QualifierCuts(const std::string& text);

// The text without its asides: parentheses of two words or more inside the
// text ("member of the genus Canis (probably descended from the common
// wolf) that has been domesticated"), not those that open or end it; the
// text itself when it has none.
std::string WithoutAsides(const std::string& text);

// Whether word is an adverb that opens a qualifier of what follows it
// ("especially", "usually", "often").
bool IsQualifyingAdverb(std::string_view word);

// The offset at which a definition of more than 50 characters is shown on
// two lines: a space with at most 50 characters on each side and at least
// 20 before it (a split below 20 other than 1 to 9 cannot be stored), a
// clause boundary preferred.  0 for a text of at most 50 characters; -1 when
// there is no such space.
int FindDefinitionSplit(const std::string& text);

enum class PieceKind { kWholeGloss, kShortenedGloss, kSynonyms };
inline constexpr int kPieceKinds = 3;

// The fullest definition that fits: the leading sense first (its main gloss
// whole or shortened, else another of its glosses, else its synonyms),
// then its synonyms, then further senses while they fit.  The leading sense
// is the first with a piece that can_lead accepts (one that fits the
// largest entry); when no piece of it fits, the result is empty.  pieces,
// when given, receives the kind of each piece.
std::string ComposeDefinition(const DefinitionSource& source,
                              const std::function<bool(const std::string&)>& fits,
                              const std::function<bool(const std::string&)>& can_lead,
                              std::vector<PieceKind>* pieces = nullptr);

}  // namespace pelu

#endif  // PELU_BUILDER_DEFINITION_COMPOSE_H_
