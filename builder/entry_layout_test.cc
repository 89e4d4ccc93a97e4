/*
 * Checks the slot layout by building entries, having LayOutEntry write them for a chosen slot
 * count, and comparing bytes at fixed offsets or expecting a refusal. Continuation slots open with
 * a two-byte header, so offsets 30 and 60 hold digits, not text. SlotsNeeded is checked against
 * the same entries.
 */
#include "builder/entry_layout.h"

#include <gtest/gtest.h>

namespace pelu {
namespace {

TEST(LayOutEntry, OneSlotWithMarkers) {
  EntryContent entry{"cat", "pet", {0xE1, 0x00}, 0};
  std::string bytes;
  ASSERT_TRUE(LayOutEntry(entry, 1, bytes));
  EXPECT_EQ(bytes.size(), 30u);
  // The explicit length keeps the embedded zeros; 10 bytes end short of 28, so 0xFF follows.
  EXPECT_EQ(bytes.substr(0, 11), std::string("cat\0pet\0\xE1\x00\xFF", 11));
  EXPECT_EQ(SlotsNeeded(entry), 1);
}

TEST(LayOutEntry, TextRunsOverTheContinuationHeader) {
  std::string def(40, 'x');
  EntryContent entry{"dog", def, {}, 0};
  std::string bytes;
  // One slot leaves 30 - 4 - 1 = 25 bytes for text, two leave 53.
  EXPECT_FALSE(LayOutEntry(entry, 1, bytes));
  ASSERT_TRUE(LayOutEntry(entry, 2, bytes));
  EXPECT_EQ(bytes[30], '1');
  EXPECT_EQ(bytes[31], '\0');
  EXPECT_EQ(bytes.substr(4, 26), std::string(26, 'x'));
  EXPECT_EQ(bytes.substr(32, 14), std::string(14, 'x'));
  EXPECT_EQ(bytes[46], '\0');
}

TEST(LayOutEntry, MarkersStayBeforeTheContentEnd) {
  // One slot: headword 3 + 1, text 22 + 1 fills 27 bytes; one marker byte
  // reaches the content end at 28 and needs no end byte, two do not fit.
  EntryContent entry{"cat", std::string(22, 'y'), {0xFD}, 0};
  std::string bytes;
  ASSERT_TRUE(LayOutEntry(entry, 1, bytes));
  EXPECT_EQ(static_cast<uint8_t>(bytes[27]), 0xFD);
  EXPECT_EQ(bytes[28], '\0');
  entry.markers = {0xE1, 0x00};
  // A second marker cuts the text room from 22 to 21.
  EXPECT_FALSE(LayOutEntry(entry, 1, bytes));
  // Without markers the text may use the whole slot.
  entry = {"cat", std::string(25, 'y'), {}, 0};
  EXPECT_TRUE(LayOutEntry(entry, 1, bytes));
}

TEST(LayOutEntry, ThreeSlotDigitsCarryTheSplit) {
  struct Case {
    int split;
    bool ok;
    char first, second;
  };
  // Digits 9 and 0 mean no split, so 90 cannot be stored.
  const Case cases[] = {{0, true, '9', '0'}, {7, true, '0', '7'},  {35, true, '3', '5'},
                        {15, false, 0, 0},   {89, true, '8', '9'}, {90, false, 0, 0}};
  for (const Case& c : cases) {
    // Three slots have room for 80, so only the split decides.
    EntryContent entry{"word", std::string(70, 'z'), {}, c.split};
    std::string bytes;
    ASSERT_EQ(LayOutEntry(entry, 3, bytes), c.ok) << c.split;
    if (!c.ok) continue;
    EXPECT_EQ(bytes[30], c.first);
    EXPECT_EQ(bytes[60], c.second);
  }
  EntryContent two{"word", "short", {}, 35};
  std::string bytes;
  EXPECT_FALSE(LayOutEntry(two, 2, bytes));
  // A nonzero split starts the search at three slots, however short the text.
  EXPECT_EQ(SlotsNeeded(two), 3);
}

}  // namespace
}  // namespace pelu
