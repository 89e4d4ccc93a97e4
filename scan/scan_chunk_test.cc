#include "scan/scan_chunk.h"

#include <gtest/gtest.h>

#include <string>

namespace pelu {
namespace {

// A chunk from a pattern: one character per slot, 'h' a head slot, a digit a
// continuation slot with that digit.
std::string Chunk(const std::string& pattern) {
  std::string bytes(pattern.size() * kScanSlotBytes + 1, '\0');
  for (size_t i = 0; i < pattern.size(); ++i) {
    bytes[i * kScanSlotBytes] = pattern[i] == 'h' ? 'w' : pattern[i];
  }
  return bytes;
}

TEST(ScanChunk, FullChunkDefersItsLastEntry) {
  std::string pattern(kChunkSlots, 'h');
  pattern[348] = '2';
  pattern[349] = '1';
  pattern[347] = 'h';
  int16_t stepBack = -1;
  EXPECT_EQ(ChunkSlotsToScan(Chunk(pattern).data(), kChunkSlots, stepBack), 347);
  EXPECT_EQ(stepBack, 3);

  pattern.assign(kChunkSlots, 'h');
  EXPECT_EQ(ChunkSlotsToScan(Chunk(pattern).data(), kChunkSlots, stepBack), 349);
  EXPECT_EQ(stepBack, 1);
}

TEST(ScanChunk, ShortChunkIsTakenWhole) {
  int16_t stepBack = -1;
  EXPECT_EQ(ChunkSlotsToScan(Chunk("h1hh").data(), 4, stepBack), 4);
  EXPECT_EQ(stepBack, 0);
  EXPECT_EQ(ChunkSlotsToScan(Chunk("").data(), 0, stepBack), 0);
}

// Regression: a full chunk whose slots after the first all begin with a digit
// made the scan step back by the whole chunk and read it again for ever.
TEST(ScanChunk, FullChunkOfContinuationSlotsIsTakenWholeWithoutSteppingBack) {
  for (char first : {'h', '5'}) {
    std::string pattern(kChunkSlots, '7');
    pattern[0] = first;
    int16_t stepBack = -1;
    EXPECT_EQ(ChunkSlotsToScan(Chunk(pattern).data(), kChunkSlots, stepBack), kChunkSlots);
    EXPECT_EQ(stepBack, 0);
  }
}

}  // namespace
}  // namespace pelu
