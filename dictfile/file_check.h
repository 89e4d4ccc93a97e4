// A full check of a data file: the loading rules, then every bucket and every
// entry (doc/datafile.md lists the rules), with the file's figures.  Used by
// `pelu-query check`; not on the look-up path, so it allocates freely.
#ifndef PELU_DICTFILE_FILE_CHECK_H_
#define PELU_DICTFILE_FILE_CHECK_H_

#include <cstdint>
#include <string>
#include <vector>

#include "dictfile/data_file.h"
#include "dictfile/dictionary.h"

namespace pelu {

// What a file breaks.  The numbers are stable.  Warnings do not make a file
// unsound.
enum class CheckRule {
  Load = 1,                    // refused at loading: see CheckReport::load
  OrphanContinuation = 2,      // a continuation slot with no head slot before it in its bucket
  EntryPastBucket = 3,         // an entry's continuation slots run past its bucket's end
  BadContinuation = 4,         // a third slot without its digit, a header without its zero
  HeadwordMalformed = 5,       // empty, or without its zero byte in the head slot
  HeadwordTooLong = 6,         // more than 20 characters once expanded
  WrongBucket = 7,             // filed under another bucket than its key's
  DefinitionUnterminated = 8,  // no zero byte before the end of the entry
  DefinitionHasMarker = 9,     // a byte of E1h or above inside the text
  DefinitionTooLong = 10,      // more than 101 characters once expanded
  SplitBeyondText = 11,        // a split at or past the end of the expanded text
  BadSelector = 12,            // a form from a record "." with no digit 1 to 6
  MarkerListMalformed = 13,    // FAh/FBh, a stray split marker, forms after capitals...
  TrailingBytes = 14,          // warning: bytes after the last slot
  LookUpOverflow = 15,         // warning: one look-up would read 350 slots or more
  UnreachableBucket = 16,      // warning: entries filed under bucket 0
  UnfiledSlots = 17,           // warning: slots before the first bucket's first slot
  HeadwordUpperCase = 18,      // an upper-case letter: never found exact
  HeadwordHasMarker = 19,      // a byte of E1h or above, taken for the marker list
  FormListOverflow = 20,       // the forms do not fit the look-up's 500 bytes
  DefinitionTooWide = 21,      // a line of the definition wider than 50 columns
  EndingMalformed = 22,        // a record an entry uses: no zero byte, or not word letters
  UnusedEndingMalformed = 23,  // warning: the same in a record no entry uses
  HeadwordNotTypable = 24,     // a byte that no typed word holds: never found exact
  DefinitionStrayByte = 25,    // warning: neither printable ASCII nor a text code
};
inline constexpr int kCheckRuleCount = 25;

bool IsWarning(CheckRule rule);
// A short name for scripts ("headword_too_long") and a sentence for people.
const char* CheckRuleName(CheckRule rule);
const char* CheckRuleMessage(CheckRule rule);

struct CheckProblem {
  CheckRule rule;
  int32_t bucket = -1;  // bucket number, -1 when not about one bucket
  int32_t slot = -1;    // slot number in the entry area, -1 when not about a slot
  std::string detail;   // what was found, for people (bytes as stored)
};

struct CheckReport {
  LoadResult load = LoadResult::Loaded;
  int32_t loadBadEntry = -1;  // the index entry that broke a loading rule
  // Figures (those after endingRecords only for a file that loaded).
  int32_t buckets = 0;
  int32_t slots = 0;
  int32_t endingRecords = 0;
  int32_t entries = 0;
  int32_t wordForms = 0;  // headwords included
  int32_t largestBucket = 0;
  int32_t largestBucketNumber = -1;
  // The most slots one look-up pass would read (LargestLookUpRead), without
  // the 350 limit, and the bucket of the key that reads them.
  int32_t largestRead = 0;
  int32_t largestReadBucket = -1;
  int64_t trailingBytes = 0;
  // Every problem, in file order; problemCounts[rule - 1] counts each rule.
  std::vector<CheckProblem> problems;
  int32_t problemCounts[kCheckRuleCount] = {};

  bool Sound() const;  // no problem but warnings
};

// Loads the file into dict (as LoadDictionary does) and checks it.
CheckReport CheckDataFile(DataFile& file, Dictionary& dict);

}  // namespace pelu

#endif  // PELU_DICTFILE_FILE_CHECK_H_
