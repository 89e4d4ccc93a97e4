// A data file longer than 4 GiB: the scan's 32-bit file offset used to wrap
// round there, so that the step back after a full chunk sought to the file's
// start and the pass read the file again for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "dictfile/dictionary.h"
#include "dictfile/layout.h"
#include "scan/scan_chunk.h"
#include "scan/scan_pass.h"

namespace pelu {
namespace {

constexpr uint64_t kFourGiB = uint64_t{1} << 32;

// A file of no buckets and no slots (every header word zero) followed by
// entries up to just past 4 GiB, made up as they are read.  Every 348th slot
// is an entry's head slot, the others continue it, so that every full chunk
// steps back by two slots.  A seek further back than one chunk means the pass
// went back over the file; the file then ends at once.
class LongFile : public DataFile {
 public:
  bool Seek(uint32_t offset) override {
    if (offset + static_cast<uint64_t>(kChunkBytes) < highest) wentBack = true;
    offset_ = offset;
    return true;
  }
  int32_t Read(void* dest, int32_t size) override {
    if (wentBack || offset_ >= kSize) return 0;
    const uint64_t end = std::min<uint64_t>(offset_ + static_cast<uint64_t>(size), kSize);
    char* out = static_cast<char*>(dest);
    for (uint64_t at = offset_; at < end;) {
      const uint64_t piece = Fill(at, end, out);
      out += piece;
      at += piece;
    }
    const auto got = static_cast<int32_t>(end - offset_);
    offset_ = end;
    highest = std::max(highest, end);
    return got;
  }
  int64_t Size() override { return static_cast<int64_t>(kSize); }
  void Close() override {}

  static constexpr uint64_t kSize = kFourGiB + 60000;
  bool wentBack = false;
  uint64_t highest = 0;

 private:
  // Writes the bytes from at up to the end of at's slot (or to end).
  static uint64_t Fill(uint64_t at, uint64_t end, char* out) {
    if (at < kEntryAreaBase) {
      const uint64_t piece = std::min<uint64_t>(end, kEntryAreaBase) - at;
      std::memset(out, 0, piece);
      return piece;
    }
    const uint64_t slot = (at - kEntryAreaBase) / kSlotSize;
    const uint64_t within = (at - kEntryAreaBase) % kSlotSize;
    char bytes[kSlotSize] = {};
    if (slot % 348 == 0) {
      std::memcpy(bytes, "w\0text", 6);
    } else {
      bytes[0] = '9';
    }
    const uint64_t piece = std::min<uint64_t>(kSlotSize - within, end - at);
    std::memcpy(out, bytes + within, piece);
    return piece;
  }

  uint64_t offset_ = 0;
};

class CountingListener : public ScanListener {
 public:
  void ShowHit(const char*, DefinitionBuffer&) override { ++hits; }
  bool AbortAfterEntry() override { return false; }
  int64_t hits = 0;
};

TEST(ScanPassFileOver4GiB, EndsAtFourGiBInsteadOfWrappingRound) {
  LongFile file;
  Dictionary dict;
  ASSERT_EQ(LoadDictionary(file, dict), LoadResult::Loaded);
  static char chunk[kChunkBytes + 1];
  char currentWord[22] = {};
  DefinitionBuffer def;
  ScanBuffers buffers{chunk, currentWord, sizeof currentWord, def};
  CountingListener listener;
  EXPECT_EQ(ScanPass(dict, buffers, "text", false, listener), ScanEnd::kEndOfFile);
  EXPECT_FALSE(file.wentBack);
  EXPECT_EQ(file.highest, kFourGiB);
  // Every head slot that starts below 4 GiB, once.
  EXPECT_EQ(listener.hits, static_cast<int64_t>((kFourGiB - kEntryAreaBase) / kSlotSize / 348 + 1));
}

}  // namespace
}  // namespace pelu
