/*
 * Prints the counters of a finished build as text lines, from what went into the file to what was
 * left out, and changes nothing in them. The problems list is not printed here.
 */
#include "builder/build_report.h"

namespace pelu {

void PrintBuildReport(const BuildReport& r, std::FILE* out) {
  // entriesBySlots is indexed by the number of slots itself, so element 0 is not reported.
  std::fprintf(out,
               "pelu-mkdict: %d entries (%d one-slot, %d two-slot, %d three-slot), %d buckets, "
               "%d slots, %d ending records\n",
               r.entries, r.entriesBySlots[1], r.entriesBySlots[2], r.entriesBySlots[3], r.buckets,
               r.slots, r.endingRecords);
  std::fprintf(out, "pelu-mkdict: largest look-up read %d slots (buckets %s)\n", r.largestRead,
               r.largestReadWhere.c_str());
  std::fprintf(out,
               "pelu-mkdict: %d short entries for irregular forms; %d slots taken back from "
               "entries to keep look-ups within the read limit\n",
               r.formsPointerEntries, r.shortenedReadLimit);
  std::fprintf(out,
               "pelu-mkdict: of %d candidates left out: %d repeated headwords, %d for the bucket "
               "limit, %d for the slot budget, %d for the entry limit, %d too long for three "
               "slots, %d for the read limit\n",
               r.candidates, r.duplicateHeadwords, r.leftOutBucketLimit, r.leftOutSlotBudget,
               r.leftOutEntryLimit, r.leftOutNoRoom, r.leftOutReadLimit);
  // These count forms, not entries, so they do not add up with the candidates in the line before.
  std::fprintf(out,
               "pelu-mkdict: forms left out: %d unreachable from their headword (%d irregular), "
               "%d that are headwords, %d shared with a more common entry, %d with no recipe\n",
               r.formsUnreachable, r.formsUnreachableIrregular, r.formsAreHeadwords, r.formsShared,
               r.formsNoRecipe);
  // The indexes follow the order of PieceKind: whole, shortened, synonyms. A new kind would have
  // to be added both to this sum and to the line printed below, or the shares would be wrong.
  const int pieces = r.pieces[0] + r.pieces[1] + r.pieces[2];
  // Gives 0.0 for a build without pieces rather than dividing by zero.
  auto share = [&](int n) { return pieces ? 100.0 * n / pieces : 0.0; };
  std::fprintf(out,
               "pelu-mkdict: %d definition pieces: %d whole glosses (%.1f%%), %d shortened at a "
               "qualifier (%.1f%%), %d synonym lists (%.1f%%)\n",
               pieces, r.pieces[0], share(r.pieces[0]), r.pieces[1], share(r.pieces[1]),
               r.pieces[2], share(r.pieces[2]));
  // The line is omitted altogether when nothing was left out.
  if (!r.commonestLeftOut.empty()) {
    std::string list;
    for (const std::string& w : r.commonestLeftOut) list += (list.empty() ? "" : ", ") + w;
    std::fprintf(out, "pelu-mkdict: the commonest left out: %s\n", list.c_str());
  }
}

}  // namespace pelu
