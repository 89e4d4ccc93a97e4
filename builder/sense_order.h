// The order in which a lemma's senses are shown: the sense a reader expects
// first.  By how often each was tagged, weighed by how central it is in
// WordNet, then by rules for what a reader looks a name up for: the
// country before its islands, the animal before its flesh, the best-known
// person of a surname.
#ifndef PELU_BUILDER_SENSE_ORDER_H_
#define PELU_BUILDER_SENSE_ORDER_H_

#include <string>
#include <vector>

#include "builder/gloss_mentions.h"
#include "builder/wordnet.h"

namespace pelu {

// Fewer tags than this do not tell a lemma's senses apart.
inline constexpr int kFewTagsToTell = 3;

// The lemma's senses in the order a reader expects them, for the lemma
// shown as spelling (with capitals the senses so spelt lead: "Chad" the
// country before "chad" the bits of punched paper).
std::vector<LemmaSense> SensesInReadersOrder(const WordNet& wordnet, const GlossMentions& mentions,
                                             const Lemma& lemma, const std::string& spelling);

}  // namespace pelu

#endif  // PELU_BUILDER_SENSE_ORDER_H_
