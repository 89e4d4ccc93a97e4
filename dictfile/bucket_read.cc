/*
 * Looks up a bucket number in the loaded index, sizes the bucket from the gap between neighbouring
 * first slots, and reads its slots into the caller's buffer. ReadBucket runs the other three
 * functions in that order, and each of them bounds its own arguments because it can also be called
 * alone. The search needs the bucket numbers in ascending order.
 */
#include "dictfile/bucket_read.h"

namespace pelu {

int16_t LocateBucket(const Dictionary& dict, uint16_t bucketNumber, int16_t count) {
  if (count > kMaxBuckets) count = kMaxBuckets;
  int lo = 0;
  int hi = count - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const uint16_t here = dict.index.entries[mid].bucketNumber;
    if (bucketNumber < here) {
      hi = mid - 1;
    } else if (bucketNumber > here) {
      lo = mid + 1;
    } else {
      return static_cast<int16_t>(mid);
    }
  }
  return -1;
}

int32_t BucketSlotCount(const Dictionary& dict, int16_t i) {
  const int n = dict.header.bucketCount <= kMaxBuckets ? dict.header.bucketCount : kMaxBuckets;
  if (i < 0 || i >= n) return 0;
  const int32_t first = dict.index.entries[i].firstSlot;
  const int32_t end = i < n - 1 ? dict.index.entries[i + 1].firstSlot : dict.header.slotCount;
  // A loaded index never gives a negative count; a hand-made one may.
  return end > first ? end - first : 0;
}

int32_t ReadSlots(const Dictionary& dict, uint16_t firstSlot, int32_t count, char* dest) {
  if (count < 0) count = 0;
  int32_t got = 0;
  if (count > 0 && dict.file != nullptr) {
    const uint32_t offset =
        EntryAreaOffset(dict.header) + static_cast<uint32_t>(kSlotSize) * firstSlot;
    if (dict.file->Seek(offset)) got = dict.file->Read(dest, count * kSlotSize);
    if (got < 0) got = 0;
  }
  // Whole slots only: 47 bytes read give 47 / 30 = 1 slot, and the zero byte then overwrites the
  // first of the 17 bytes left over.
  const int32_t slots = got / kSlotSize;
  dest[slots * kSlotSize] = 0;
  return slots;
}

int16_t ReadBucket(const Dictionary& dict, uint16_t bucketNumber, char* dest, int16_t room) {
  const int n = dict.header.bucketCount <= kMaxBuckets ? dict.header.bucketCount : kMaxBuckets;
  const int16_t i = LocateBucket(dict, bucketNumber, static_cast<int16_t>(n));
  if (i < 0) return 0;
  int32_t count = BucketSlotCount(dict, i);
  if (room < 0) room = 0;
  // Cutting to room before the read keeps ReadSlots within room * 30 + 1 bytes of dest.
  if (count > room) count = room;
  return static_cast<int16_t>(ReadSlots(dict, dict.index.entries[i].firstSlot, count, dest));
}

}  // namespace pelu
