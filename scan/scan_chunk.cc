#include "scan/scan_chunk.h"

#include "dictfile/entry.h"

namespace pelu {

int16_t ChunkSlotsToScan(const char* chunk, int16_t n, int16_t& stepBack) {
  stepBack = 0;
  if (n < kChunkSlots) return n;
  for (int16_t k = kChunkSlots - 1; k >= 1; --k) {
    if (!IsContinuationSlot(chunk + k * kScanSlotBytes)) {
      stepBack = static_cast<int16_t>(kChunkSlots - k);
      return k;
    }
  }
  return n;
}

}  // namespace pelu
