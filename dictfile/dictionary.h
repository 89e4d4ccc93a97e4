// The loaded dictionary: the header, ending table and bucket index that stay
// in memory, and the open data file that entry slots are read from on demand.
// The layout is described in doc/datafile.md.
#ifndef PELU_DICTFILE_DICTIONARY_H_
#define PELU_DICTFILE_DICTIONARY_H_

#include <cstdint>

#include "dictfile/data_file.h"
#include "dictfile/layout.h"
#include "dictfile/source_name.h"

namespace pelu {

// The 20-byte header at file offset 70: ten little-endian words, of which the
// program reads words 0, 1 and 5.  The others are kept as stored.
struct DictHeader {
  uint16_t bucketCount;       // word 0, N: entries in the bucket index
  uint16_t slotCount;         // word 1, S: slots in the entry area
  uint16_t unread2[3];        // words 2 to 4
  uint16_t extraEndingCount;  // word 5, M: ending records beyond the first 675
  uint16_t unread6[4];        // words 6 to 9
};
static_assert(sizeof(DictHeader) == kHeaderSize);

// Record r = 225 * group + ending.  Room for all four groups; the records that
// the file does not hold stay zero, so they read as empty endings.  A record is
// a zero-terminated ending of up to 7 characters or "." and a digit 1 to 6.
struct EndingTable {
  char records[kMaxEndingRecords][kEndingRecordSize];
};
static_assert(sizeof(EndingTable) == 7200);

struct BucketEntry {
  uint16_t bucketNumber;
  uint16_t firstSlot;  // number of the bucket's first slot in the entry area
};

// Sorted by bucket number, strictly ascending; first slots non-decreasing.
struct BucketIndex {
  BucketEntry entries[kMaxBuckets];
};

// Everything the engine knows of the data file.  Fresh instances are empty (no
// buckets, no file); LoadDictionary fills one.  The file is not owned.
struct Dictionary {
  DictHeader header{};
  EndingTable endings{};
  BucketIndex index{};
  DataFile* file = nullptr;
  // The source the file names for the credit line; empty when it names none.
  char sourceName[kMaxSourceName + 1] = {};
};

// Why a file was refused.  The numbers are stable.
enum class LoadResult {
  Loaded = 0,
  Unreadable = 1,           // no size known, or a seek or read failed
  ShortHeader = 2,          // shorter than the 90 bytes up to the header's end
  TooManyBuckets = 3,       // N above 5660
  TooManyEndings = 4,       // M above 225
  ShortTables = 5,          // ends inside the ending table or the bucket index
  BucketsOutOfOrder = 6,    // a bucket number not above the one before it
  FirstSlotsDecrease = 7,   // a first slot below the one before it
  FirstSlotAboveTotal = 8,  // a first slot above S
  ShortEntryArea = 9,       // shorter than the entry area's S slots
};

// A short sentence for people, e.g. "the bucket index is not sorted by bucket
// number".  Never null.
const char* LoadResultMessage(LoadResult result);

// Reads the header, the ending table and the bucket index, and checks them and
// the file's length against each other; then the source name of the free
// bytes before the header.  On success dict.file is &file; on a
// refusal dict is left empty (as a fresh Dictionary) and, for the rules about
// index entries, *badEntry (when given) receives the number of the offending
// entry, else -1.
LoadResult LoadDictionary(DataFile& file, Dictionary& dict, int32_t* badEntry = nullptr);

// The file offset A of slot 0: 5490 + 8 * M + 4 * N.
uint32_t EntryAreaOffset(const DictHeader& header);

// The number of ending records the file holds: 675 + M.
int16_t EndingRecordCount(const DictHeader& header);

}  // namespace pelu

#endif  // PELU_DICTFILE_DICTIONARY_H_
