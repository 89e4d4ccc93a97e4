// What a build did with its candidates: the entries and slots of the file,
// what was left out and why, and the definition pieces; printed as the
// build report.
#ifndef PELU_BUILDER_BUILD_REPORT_H_
#define PELU_BUILDER_BUILD_REPORT_H_

#include <cstdio>
#include <string>
#include <vector>

#include "builder/definition_compose.h"

namespace pelu {

struct BuildReport {
  int candidates = 0;
  int duplicateHeadwords = 0;
  int leftOutBucketLimit = 0;
  int leftOutSlotBudget = 0;
  int leftOutEntryLimit = 0;
  int leftOutNoRoom = 0;       // headword, forms and a definition do not fit three slots
  int leftOutReadLimit = 0;    // removed to keep look-ups below the read limit
  int shortenedReadLimit = 0;  // slots taken back from entries for the read limit
  int formsUnreachable = 0;    // their look-up does not read the headword's bucket
  int formsPointerEntries = 0;
  int formsAreHeadwords = 0;
  int formsShared = 0;
  int formsNoRecipe = 0;
  int formsUnreachableIrregular = 0;
  int entries = 0;
  int buckets = 0;
  int slots = 0;
  int entriesBySlots[4] = {};
  int endingRecords = 0;
  int largestRead = 0;
  std::string largestReadWhere;
  std::vector<std::string> problems;          // text sources: why an entry was left out
  std::vector<std::string> commonestLeftOut;  // the first candidates left out, commonest first
  int pieces[kPieceKinds] = {};  // definition pieces by kind: whole, shortened, synonyms
};

void PrintBuildReport(const BuildReport& report, std::FILE* out);

}  // namespace pelu

#endif  // PELU_BUILDER_BUILD_REPORT_H_
