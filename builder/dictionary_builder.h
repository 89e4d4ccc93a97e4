// Turns candidate entries into a data file: chooses the entries, their
// definitions and slot counts within the file's limits, designs the ending
// table, codes every entry and writes the file's bytes.
#ifndef PELU_BUILDER_DICTIONARY_BUILDER_H_
#define PELU_BUILDER_DICTIONARY_BUILDER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "builder/bucket_reads.h"
#include "builder/build_report.h"
#include "builder/definition_compose.h"
#include "builder/entry_plan.h"
#include "builder/form_encoding.h"
#include "dictfile/source_name.h"

namespace pelu {

// The free bytes before the header begin with the title and a line naming
// the source (dictfile/sourceName.h): kFileTitle, kSourceLead, the source
// name, CR LF, 1Ah.
inline constexpr const char kFileTitle[] = "Pelu dictionary data file\r\n";

struct BuildOptions {
  int maxSlots = 65535;  // the slot count and first slots are 16-bit words
  int maxBuckets = 5660;
  // Slots one look-up pass may read: two passes (a respelt word gets a second)
  // then stay below the 350 of the candidate buffer, so no near match is ever
  // graded overflow.
  int maxRead = 174;
  int maxEntries = 0;    // 0: no limit beyond the slots
  int threeSlotTop = 0;  // entries among the most common that may take three slots
  bool strict = false;   // a text source: every entry as given, or reported
  // Characters a fuller definition must add to be worth another slot.
  int minGain = 6;
  // The source named in the file (at most kMaxSourceName characters).
  std::string sourceName = "WordNet 3.0";
};

// One entry as it went into the file.
struct PlacedEntry {
  std::string headword;  // lower case
  std::string display;   // as shown, capitals put in
  std::string definition;
  int split = 0;
  std::vector<std::string> forms;  // lower case
  int capitalisation = 0;
  int slots = 0;
  uint16_t bucket = 0;
  int firstSlot = 0;
  int64_t rank = 0;
  std::string pointsTo;
  std::string formOf;     // the word its definition says first it is a form of
  bool reviewed = false;  // from the reviewed list of common words
  int line = 0;
};

struct BuiltDictionary {
  std::string bytes;
  std::vector<PlacedEntry> entries;  // in file order
  EndingTableDesign table;
  BuildReport report;
};

bool BuildDictionary(std::vector<EntryPlan> plans, const BuildOptions& options,
                     BuiltDictionary& out, std::string& error);

// The definition of the short entry of an irregular form of base: "past
// tense of go", "form of go" when the kind (FormKind) is not known.
std::string PointerText(int kind, const std::string& base);

// The short entry of plan's form that the look-up cannot reach from plan's
// headword: its own headword, PointerText for a definition, ranked and
// placed as plan is.
EntryPlan PointerEntry(const EntryPlan& plan, const FormRecord& form);

}  // namespace pelu

#endif  // PELU_BUILDER_DICTIONARY_BUILDER_H_
