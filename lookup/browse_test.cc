#include "lookup/browse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelu {
namespace {

// One character per slot: 'h' a head slot, a digit a continuation slot.
std::string Buffer(const std::string& pattern) {
  std::string bytes(pattern.size() * 30 + 1, '\0');
  for (size_t i = 0; i < pattern.size(); ++i) bytes[i * 30] = pattern[i] == 'h' ? 'w' : pattern[i];
  return bytes;
}

std::vector<int16_t> Walk(const std::string& pattern, BrowseDirection direction, int steps) {
  const std::string buffer = Buffer(pattern);
  std::vector<int16_t> visited;
  int16_t current = 0;
  for (int i = 0; i < steps; ++i) {
    current = StepEntry(buffer.data(), static_cast<int16_t>(pattern.size()), current, direction);
    visited.push_back(current);
  }
  return visited;
}

TEST(BrowseWalk, OneThreeAndTwoSlotEntriesWrapBothWays) {
  // Entries at slots 0 (one slot), 1 (three slots) and 4 (two slots).
  EXPECT_EQ(Walk("hh25h1", BrowseDirection::Forward, 4), (std::vector<int16_t>{1, 4, 0, 1}));
  EXPECT_EQ(Walk("hh25h1", BrowseDirection::Back, 4), (std::vector<int16_t>{4, 1, 0, 4}));
  EXPECT_EQ(CountEntries(Buffer("hh25h1").data(), 6), 3);
}

TEST(BrowseWalk, SingleEntryStepsToItself) {
  EXPECT_EQ(Walk("h", BrowseDirection::Forward, 2), (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(Walk("h35", BrowseDirection::Back, 2), (std::vector<int16_t>{0, 0}));
}

// Regression: a buffer with no head slot (a bucket whose slots all begin with
// digits) was walked round for ever.
TEST(BrowseWalk, BufferWithoutHeadSlotEndsTheWalk) {
  EXPECT_EQ(Walk("1234", BrowseDirection::Forward, 1), (std::vector<int16_t>{-1}));
  EXPECT_EQ(Walk("1234", BrowseDirection::Back, 1), (std::vector<int16_t>{-1}));
  EXPECT_EQ(StepEntry(Buffer("").data(), 0, 0, BrowseDirection::Forward), -1);
  EXPECT_EQ(CountEntries(Buffer("1234").data(), 4), 0);
}

}  // namespace
}  // namespace pelu
