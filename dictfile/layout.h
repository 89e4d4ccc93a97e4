// The numbers that fix the layout of PELU.dat.  The layout itself (what each
// region holds and why) is written down in doc/datafile.md; every constant here
// is named after the place it describes there.
#ifndef PELU_DICTFILE_LAYOUT_H_
#define PELU_DICTFILE_LAYOUT_H_

#include <cstdint>

namespace pelu {

// doc/datafile.md, "Regions": the leading bytes, then the header.
inline constexpr uint32_t kHeaderOffset = 70;
inline constexpr uint32_t kHeaderSize = 20;

// doc/datafile.md, "Ending table": groups of 225 records of 8 bytes; groups 0
// to 2 are always stored, group 3 holds the header's M records.
inline constexpr int kEndingRecordSize = 8;
inline constexpr int kEndingGroupSize = 225;
inline constexpr int kEndingGroups = 4;
inline constexpr int kStoredEndingRecords = 3 * kEndingGroupSize;           // 675
inline constexpr int kMaxExtraEndings = kEndingGroupSize;                   // M <= 225
inline constexpr int kMaxEndingRecords = kEndingGroups * kEndingGroupSize;  // 900

// doc/datafile.md, "Bucket index": 4 bytes an entry, at most 5660 entries.
inline constexpr int kBucketEntrySize = 4;
inline constexpr int kMaxBuckets = 5660;

// doc/datafile.md, "Slots and entries": the entry area is made of 30-byte slots; an entry
// takes one to three of them.
inline constexpr int kSlotSize = 30;
inline constexpr int kMaxEntrySlots = 3;

// The file offset of the ending table, and of slot 0 when M and N are 0:
// 90 + 8 * 675.
inline constexpr uint32_t kEndingTableOffset = kHeaderOffset + kHeaderSize;
inline constexpr uint32_t kEntryAreaBase =
    kEndingTableOffset + kEndingRecordSize * kStoredEndingRecords;
static_assert(kEndingTableOffset == 90);
static_assert(kEntryAreaBase == 5490);

// File offsets in a file of m extra ending records and n buckets: header
// word `word` (0-based), bucket index entry i, and slot `slot` of the entry
// area.
inline constexpr uint32_t HeaderWordOffset(int word) {
  return kHeaderOffset + 2 * static_cast<uint32_t>(word);
}
inline constexpr uint32_t BucketEntryOffset(int m, int i) {
  return kEndingTableOffset + kEndingRecordSize * static_cast<uint32_t>(kStoredEndingRecords + m) +
         kBucketEntrySize * static_cast<uint32_t>(i);
}
inline constexpr uint32_t SlotOffset(int m, int n, int slot) {
  return BucketEntryOffset(m, n) + kSlotSize * static_cast<uint32_t>(slot);
}
static_assert(SlotOffset(0, 0, 0) == kEntryAreaBase);

// doc/datafile.md, "Marker list": byte classes after the definition.
inline constexpr uint8_t kFirstMarker = 0xE1;      // E1h and above are markers
inline constexpr uint8_t kLastGroupMarker = 0xF8;  // E1h to F8h: group markers
inline constexpr uint8_t kSplitMarker = 0xF9;
inline constexpr uint8_t kFirstCapitalMarker = 0xFC;  // FCh, FDh, FEh
inline constexpr uint8_t kEndOfMarkers = 0xFF;
inline constexpr uint8_t kTildeByte = 0x7E;  // optional byte after the headword

// doc/datafile.md, "Definition text": at most 101 characters once expanded.
inline constexpr int kMaxDefinitionLength = 101;
inline constexpr int kDefinitionBufferSize = kMaxDefinitionLength + 1;  // 102

// doc/datafile.md, "Headwords": at most 20 characters once the prefix code is
// expanded.
inline constexpr int kMaxHeadwordLength = 20;

// What the window shows of an entry, and so what a file must keep to be shown
// whole: the look-up's list of word forms (the headword and every form, each
// with its zero byte) and each line of a definition, drawn in the window's 50
// columns.
inline constexpr int kMaxFormListBytes = 500;
inline constexpr int kDefinitionLineWidth = 50;

}  // namespace pelu

#endif  // PELU_DICTFILE_LAYOUT_H_
