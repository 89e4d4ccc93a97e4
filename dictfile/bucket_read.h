// Finding a bucket in the loaded index and reading its slots.
#ifndef PELU_DICTFILE_BUCKET_READ_H_
#define PELU_DICTFILE_BUCKET_READ_H_

#include <cstdint>

#include "dictfile/dictionary.h"

namespace pelu {

// Binary search over the first count index entries (normally N; clamped to
// 0..5660).  Returns the entry's index, 0-based, or -1 when no entry has that
// bucket number.
int16_t LocateBucket(const Dictionary& dict, uint16_t bucketNumber, int16_t count);

// The number of slots of index entry i: up to the next entry's first slot, or
// up to S for the last entry: 0 to 65535; 0 for an out-of-range i, never
// negative.
int32_t BucketSlotCount(const Dictionary& dict, int16_t i);

// Reads `count` slots from slot `firstSlot` on into dest and stores a zero
// byte right after the last whole slot read.  Returns the number of whole
// slots read, which is less than count only when the file has changed or
// failed since loading.  dest holds count * 30 + 1 bytes.
int32_t ReadSlots(const Dictionary& dict, uint16_t firstSlot, int32_t count, char* dest);

// Reads the slots of a bucket into dest, at most room of them (room 0 to 350;
// a negative room counts as 0), and stores a zero byte right after the last
// slot read (with 0 slots, at dest[0]).  A bucket number that is not in the
// index reads 0 slots and leaves dest untouched, zero byte included.  dest
// holds room * 30 + 1 bytes.  Returns the number of slots read.
int16_t ReadBucket(const Dictionary& dict, uint16_t bucketNumber, char* dest, int16_t room);

}  // namespace pelu

#endif  // PELU_DICTFILE_BUCKET_READ_H_
