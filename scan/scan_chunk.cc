/*
 * Reads the entry area through one buffer and finds where a full chunk must end so that its last
 * entry stays whole. The caller moves on by the bytes ReadChunk returned less stepBack slots, so
 * the deferred entry opens the next chunk. A chunk's bytes hold only until the next call.
 */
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

int32_t ReadChunk(ChunkReader& reader, uint64_t position, uint64_t limit, char*& chunk) {
  chunk = reader.buffer;
  // The covered byte may belong to the next chunk in the same block, so it goes back before the
  // buffer is used again.
  if (reader.terminator != nullptr) *reader.terminator = reader.covered;
  reader.terminator = nullptr;
  const uint64_t want = limit - position < kChunkBytes ? limit - position : kChunkBytes;
  const bool held = position >= reader.blockStart &&
                    position + want <= reader.blockStart + static_cast<uint64_t>(reader.blockBytes);
  int32_t bytes = static_cast<int32_t>(want);
  if (!held) {
    // Read from position on, as the file is now.  A chunk that the last read
    // brought only in part, the end of the file included, is read again.
    reader.blockStart = position;
    // After a failed seek or read the block counts as empty, so stale bytes are not handed out.
    reader.blockBytes = 0;
    if (position != reader.fileOffset) {
      reader.fileOffset = UINT64_MAX;
      if (!reader.file->Seek(static_cast<uint32_t>(position))) return 0;
    }
    const uint64_t left = limit - position;
    const int32_t size =
        left < static_cast<uint64_t>(reader.room) ? static_cast<int32_t>(left) : reader.room;
    const int32_t got = reader.file->Read(reader.buffer, size);
    if (got < 0) return -1;
    reader.blockBytes = got;
    reader.fileOffset = position + static_cast<uint64_t>(got);
    if (got < bytes) bytes = got;
  }
  chunk = reader.buffer + (position - reader.blockStart);
  reader.terminator = chunk + bytes / kScanSlotBytes * kScanSlotBytes;
  reader.covered = *reader.terminator;
  *reader.terminator = '\0';
  return bytes;
}

}  // namespace pelu
