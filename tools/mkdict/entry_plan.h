// One entry as the builder gets it from a source, before it is coded: the
// headword, what its definition may say, its word forms and how common it is.
#ifndef PELU_TOOLS_MKDICT_ENTRY_PLAN_H_
#define PELU_TOOLS_MKDICT_ENTRY_PLAN_H_

#include <cstdint>
#include <string>
#include <vector>

namespace pelu {

// What a definition may be made of, most important first.  Each sense is a
// clause that may be cut at its clause boundaries; synonyms are named after
// the first sense where there is room.
struct DefinitionSource {
  std::vector<std::string> senses;
  std::vector<std::string> synonyms;
};

struct EntryPlan {
  std::string headword;    // lower case, as typed
  int capitalisation = 0;  // 0, or the type that gives the spelling shown
  // A definition used as it stands (text sources and the short entries of
  // irregular forms); else one is composed from source.
  bool fixed = false;
  std::string definition;
  DefinitionSource source;
  std::vector<std::string> forms;   // lower case, in display order
  std::vector<int> form_kinds;      // FormKind of each form, or -1
  std::vector<bool> form_irregular; // from an exception list
  int64_t rank = 0;                 // smaller is more common
  int line = 0;                     // line in a text source, 0 for WordNet
  std::string points_to;            // headword of the entry an irregular form belongs to
  int tag_count = 0;                // WordNet: times its senses were tagged in the corpus
};

}  // namespace pelu

#endif  // PELU_TOOLS_MKDICT_ENTRY_PLAN_H_
