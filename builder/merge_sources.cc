#include "builder/merge_sources.h"

#include <algorithm>
#include <unordered_map>

namespace pelu {

void MergeReviewedEntries(std::vector<EntryPlan>& wordnet, std::vector<EntryPlan> reviewed) {
  std::unordered_map<std::string, size_t> index;
  for (size_t i = 0; i < wordnet.size(); ++i) index.emplace(wordnet[i].headword, i);
  // Ranks below every WordNet rank, in the reviewed order.
  int64_t lowest = 0;
  for (const EntryPlan& plan : wordnet) lowest = std::min(lowest, plan.rank);
  const int64_t first = lowest - static_cast<int64_t>(reviewed.size()) - 1;
  for (size_t i = 0; i < reviewed.size(); ++i) {
    EntryPlan& entry = reviewed[i];
    entry.rank = first + static_cast<int64_t>(i);
    entry.line = 0;  // reported as WordNet entries are
    entry.reviewed = true;
    // The reviewed forms are the words as English has them, often not made
    // by any rule ("him" of "he"): they count as irregular, so that those
    // the look-up cannot reach get entries of their own.
    for (FormRecord& form : entry.forms) form.irregular = true;
    auto it = index.find(entry.headword);
    if (it == index.end()) {
      wordnet.push_back(std::move(entry));
      continue;
    }
    EntryPlan& plan = wordnet[it->second];
    plan.source.senses.insert(plan.source.senses.begin(), SenseText{{entry.definition}, {}});
    plan.reviewed = true;
    plan.rank = entry.rank;
    plan.capitalisation = entry.capitalisation;
    // The reviewed forms first, then WordNet's others; a form both give
    // keeps what WordNet says of it ("thought", the past of "think").
    for (FormRecord& form : plan.forms) {
      bool listed = false;
      for (FormRecord& f : entry.forms)
        if (f.word == form.word) {
          listed = true;
          f = form;
        }
      if (!listed) entry.forms.push_back(std::move(form));
    }
    if (entry.forms.size() > 9) entry.forms.resize(9);
    plan.forms = std::move(entry.forms);
  }
}

}  // namespace pelu
