// How the scan walks the entry area: chunks of whole slots, and the entries
// that begin in a chunk.  A chunk is zero-terminated behind its last slot.
#ifndef PELU_SCAN_SCAN_CHUNK_H_
#define PELU_SCAN_SCAN_CHUNK_H_

#include <cstdint>

namespace pelu {

inline constexpr int16_t kChunkSlots = 350;
inline constexpr int kScanSlotBytes = 30;
inline constexpr int kChunkBytes = kChunkSlots * kScanSlotBytes;  // 10,500

// For a chunk of n slots: how many of its slots to work through, and how many
// slots to read again at the start of the next chunk.  A full chunk ends
// before its last head slot k (k >= 1), so that no entry is split between two
// chunks; stepBack is then 350 - k.  A full chunk with no head slot after
// slot 0 cannot come from a sound file; stepping back there would read the
// same chunk for ever, so it is taken whole (stepBack 0) and its continuation
// slots are passed over as damage.  A short chunk is the end of the file and
// is taken whole.
int16_t ChunkSlotsToScan(const char* chunk, int16_t n, int16_t& stepBack);

}  // namespace pelu

#endif  // PELU_SCAN_SCAN_CHUNK_H_
