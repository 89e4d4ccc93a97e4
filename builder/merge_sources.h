// Merges a reviewed text source into the entries made from WordNet: its
// entries come first, the commonest words of all; where WordNet has the word
// too, the reviewed definition leads and WordNet's senses follow it, and the
// reviewed forms come before WordNet's others.
#ifndef PELU_BUILDER_MERGE_SOURCES_H_
#define PELU_BUILDER_MERGE_SOURCES_H_

#include <vector>

#include "builder/entry_plan.h"

namespace pelu {

void MergeReviewedEntries(std::vector<EntryPlan>& wordnet, std::vector<EntryPlan> reviewed);

}  // namespace pelu

#endif  // PELU_BUILDER_MERGE_SOURCES_H_
