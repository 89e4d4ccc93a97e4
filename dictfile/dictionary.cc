/*
 * Loads the tables of a data file into memory and refuses a file whose counts, index or length do
 * not agree. LoadDictionary clears the target, lets Load do the reading and checking, and clears
 * it again on a refusal, so callers see a complete dictionary or an empty one. Load seeks once, to
 * the header, and then reads header, ending table and index one after the other, so the order of
 * these reads must match the file. Counts are checked before they size a read into the fixed
 * tables.
 */
#include "dictfile/dictionary.h"

#include <cstring>

namespace pelu {
namespace {

// Low byte first whatever the host's byte order: 0x34 0x12 gives 0x1234.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A short read counts as a failure, just like an error return.
bool ReadExactly(DataFile& file, void* dest, int32_t size) { return file.Read(dest, size) == size; }

// Leaves the file just past the header, where the ending table starts; Load depends on that
// position.
LoadResult ReadHeader(DataFile& file, DictHeader& header) {
  uint8_t raw[kHeaderSize];
  if (!file.Seek(kHeaderOffset) || !ReadExactly(file, raw, kHeaderSize)) {
    return LoadResult::Unreadable;
  }
  uint16_t words[kHeaderSize / 2];
  for (uint32_t i = 0; i < kHeaderSize / 2; ++i) words[i] = Word(raw + 2 * i);
  // The copy relies on the struct being ten 16-bit fields without padding, so that word 5 lands in
  // extraEndingCount.
  static_assert(sizeof(words) == sizeof(header));
  std::memcpy(&header, words, sizeof(header));
  return LoadResult::Loaded;
}

// The file must stand at the start of the index, and n must already be checked against
// kMaxBuckets, because the read fills the table directly.
LoadResult ReadIndex(DataFile& file, int n, BucketIndex& index) {
  // One read straight into the table, then each entry decoded in place: an
  // entry takes as many bytes in memory as in the file, and a read per piece
  // would cost a start-up a system call for every few dozen buckets.
  static_assert(sizeof(BucketEntry) == kBucketEntrySize);
  uint8_t* raw = reinterpret_cast<uint8_t*>(index.entries);
  if (!ReadExactly(file, raw, n * kBucketEntrySize)) return LoadResult::Unreadable;
  for (int i = 0; i < n; ++i) {
    const uint8_t* p = raw + kBucketEntrySize * i;
    // Both words are decoded before the store, since p points into the very entry being
    // overwritten.
    const BucketEntry entry{Word(p), Word(p + 2)};
    index.entries[i] = entry;
  }
  return LoadResult::Loaded;
}

LoadResult CheckIndex(const Dictionary& dict, int32_t& badEntry) {
  const int n = dict.header.bucketCount;
  const BucketEntry* e = dict.index.entries;
  for (int i = 0; i < n; ++i) {
    // Set before the checks so that any return below names the entry at fault; reset to -1 once
    // all have passed.
    badEntry = i;
    if (i > 0 && e[i].bucketNumber <= e[i - 1].bucketNumber) return LoadResult::BucketsOutOfOrder;
    if (i > 0 && e[i].firstSlot < e[i - 1].firstSlot) return LoadResult::FirstSlotsDecrease;
    // A first slot equal to the slot count passes: it is where a bucket without slots at the end
    // of the area would start.
    if (e[i].firstSlot > dict.header.slotCount) return LoadResult::FirstSlotAboveTotal;
  }
  badEntry = -1;
  return LoadResult::Loaded;
}

LoadResult Load(DataFile& file, Dictionary& dict, int32_t& badEntry) {
  const int64_t size = file.Size();
  // Tested first, or an unknown size of -1 would be reported as a short header.
  if (size < 0) return LoadResult::Unreadable;
  if (size < static_cast<int64_t>(kHeaderOffset + kHeaderSize)) return LoadResult::ShortHeader;
  LoadResult result = ReadHeader(file, dict.header);
  if (result != LoadResult::Loaded) return result;

  const int n = dict.header.bucketCount;
  const int m = dict.header.extraEndingCount;
  // These limits keep the reads below inside their arrays: at most 8 * (675 + 225) = 7200 bytes of
  // endings.
  if (n > kMaxBuckets) return LoadResult::TooManyBuckets;
  if (m > kMaxExtraEndings) return LoadResult::TooManyEndings;
  if (size < static_cast<int64_t>(EntryAreaOffset(dict.header))) return LoadResult::ShortTables;

  const int32_t endingBytes = kEndingRecordSize * (kStoredEndingRecords + m);
  if (!ReadExactly(file, dict.endings.records, endingBytes)) return LoadResult::Unreadable;
  result = ReadIndex(file, n, dict.index);
  if (result != LoadResult::Loaded) return result;
  result = CheckIndex(dict, badEntry);
  if (result != LoadResult::Loaded) return result;

  // With M = 2, N = 3 and S = 4 this is 5518 + 30 * 4 = 5638 bytes. A longer file is accepted.
  const int64_t needed = static_cast<int64_t>(EntryAreaOffset(dict.header)) +
                         static_cast<int64_t>(kSlotSize) * dict.header.slotCount;
  if (size < needed) return LoadResult::ShortEntryArea;
  return LoadResult::Loaded;
}

}  // namespace

const char* LoadResultMessage(LoadResult result) {
  switch (result) {
    case LoadResult::Loaded:
      return "the file was loaded";
    case LoadResult::Unreadable:
      return "the file could not be read";
    case LoadResult::ShortHeader:
      return "the file ends before the end of its header";
    case LoadResult::TooManyBuckets:
      return "the header gives more than 5660 buckets";
    case LoadResult::TooManyEndings:
      return "the header gives more than 225 extra ending records";
    case LoadResult::ShortTables:
      return "the file ends inside its ending table or bucket index";
    case LoadResult::BucketsOutOfOrder:
      return "the bucket index is not sorted by bucket number, or holds a bucket number twice";
    case LoadResult::FirstSlotsDecrease:
      return "the first slots of the bucket index decrease";
    case LoadResult::FirstSlotAboveTotal:
      return "a bucket's first slot lies beyond the header's slot count";
    case LoadResult::ShortEntryArea:
      return "the file ends before the last of the slots its header counts";
  }
  return "unknown load result";
}

LoadResult LoadDictionary(DataFile& file, Dictionary& dict, int32_t* badEntry) {
  // Besides dropping an earlier load, this zeroes the ending records beyond M, which the read does
  // not touch.
  dict = Dictionary{};
  int32_t bad = -1;
  const LoadResult result = Load(file, dict, bad);
  if (result == LoadResult::Loaded) {
    dict.file = &file;
    // Runs after the tables are read, so it cannot disturb their sequential reads, and it has no
    // say in the result.
    ReadSourceName(file, dict.sourceName);
  } else {
    dict = Dictionary{};
  }
  if (badEntry != nullptr) *badEntry = result == LoadResult::Loaded ? -1 : bad;
  return result;
}

uint32_t EntryAreaOffset(const DictHeader& header) {
  return kEntryAreaBase + static_cast<uint32_t>(kEndingRecordSize) * header.extraEndingCount +
         static_cast<uint32_t>(kBucketEntrySize) * header.bucketCount;
}

int16_t EndingRecordCount(const DictHeader& header) {
  return static_cast<int16_t>(kStoredEndingRecords + header.extraEndingCount);
}

}  // namespace pelu
