// How the scan walks the entry area: chunks of whole slots, and the entries
// that begin in a chunk.  A chunk is zero-terminated behind its last slot.
#ifndef PELU_SCAN_SCAN_CHUNK_H_
#define PELU_SCAN_SCAN_CHUNK_H_

#include <cstdint>

#include "dictfile/data_file.h"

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

// Hands out the chunks of one pass as if each were read from the file on its
// own, into a buffer of room bytes (room >= kChunkBytes) and one more for the
// zero byte behind a chunk.  With room for more than one chunk, one read of
// the file brings several chunks, and each is used where it lies in the
// buffer: a system call per chunk costs more than the scan of its bytes.
struct ChunkReader {
  DataFile* file;
  char* buffer;
  int32_t room;
  uint64_t blockStart = 0;           // the file offset of buffer[0]
  int32_t blockBytes = 0;            // how many bytes the last read brought
  uint64_t fileOffset = UINT64_MAX;  // where the file's next read starts; unknown at first
  char* terminator = nullptr;        // where the last chunk's zero byte went
  char covered = 0;                  // the byte it replaced
};

// The chunk that starts at file offset position: up to kChunkBytes bytes, and
// no bytes at or past limit.  Sets chunk to its first byte and returns how
// many bytes it has (fewer than kChunkBytes only at the end of the file or on
// an error, -1 when a read failed).  The byte behind its last whole slot is
// set to zero, until the next call.
int32_t ReadChunk(ChunkReader& reader, uint64_t position, uint64_t limit, char*& chunk);

}  // namespace pelu

#endif  // PELU_SCAN_SCAN_CHUNK_H_
