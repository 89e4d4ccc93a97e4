#include "scan/scan_chunk.h"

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

int16_t ScanEntrySlots(const char* chunk, int16_t i, int16_t n) {
  if (i + 1 >= n) return 1;
  const char* second = chunk + (i + 1) * kScanSlotBytes;
  if (!IsContinuationSlot(second)) return 1;
  if (second[0] == '1' || i + 2 >= n) return 2;
  return 3;
}

}  // namespace pelu
