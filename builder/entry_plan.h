// One entry as the builder gets it from a source, before it is coded: the
// headword, what its definition may say, its word forms and how common it is.
#ifndef PELU_BUILDER_ENTRY_PLAN_H_
#define PELU_BUILDER_ENTRY_PLAN_H_

#include <cstdint>
#include <string>
#include <vector>

namespace pelu {

// One sense of a word: its glosses (whole clauses, the main one first) and
// the other words for it, the commonest first.
struct SenseText {
  std::vector<std::string> glosses;
  std::vector<std::string> synonyms;
  // Where given, cuts[g] is what gloss g may be shortened to: the gloss
  // itself first, then its shortenings, longest first (as QualifierCuts
  // gives them, less those a source knows to end badly).  Else the
  // shortenings are QualifierCuts of the gloss.
  std::vector<std::vector<std::string>> cuts;
};

// What a definition may be made of: the senses in the order a reader
// expects them, the commonest first.
struct DefinitionSource {
  std::vector<SenseText> senses;
  // Said first when a sense of the word's own fits after it ("plural of
  // need" before "necessarily"); never the whole definition.
  std::string leadNote;
};

// One word form of an entry.
struct FormRecord {
  std::string word;        // lower case
  int kind = -1;           // FormKind, or -1 when the source does not say
  bool irregular = false;  // not made by the spelling rules ("men", "went")
};

struct EntryPlan {
  std::string headword;    // lower case, as typed
  int capitalisation = 0;  // 0, or the type that gives the spelling shown
  // A definition used as it stands (text sources and the short entries of
  // irregular forms); else one is composed from source.
  bool fixed = false;
  std::string definition;
  DefinitionSource source;
  std::vector<FormRecord> forms;  // in display order
  int64_t rank = 0;               // smaller is more common
  int line = 0;                   // line in a text source, 0 for WordNet
  std::string pointsTo;           // headword of the entry an irregular form belongs to
  int tagCount = 0;               // WordNet: times its senses were tagged in the corpus
  bool reviewed = false;          // from the reviewed list of common words
  // The much commoner word that this lemma is a regular form of ("needs" of
  // need), when it keeps an entry for senses of its own; FormKind in formOfKind.
  std::string formOf;
  int formOfKind = -1;
  // The rank by the word lists' level and the tags alone, without the
  // frequency list: the order of the entries that share a bucket.
  int64_t wordListRank = 0;
};

}  // namespace pelu

#endif  // PELU_BUILDER_ENTRY_PLAN_H_
