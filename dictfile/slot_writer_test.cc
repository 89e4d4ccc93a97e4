/*
 * Checks the slot layout: where entry bytes land around the continuation headers, which digits the
 * headers carry, and which requests are refused. Letters makes filler whose neighbours differ, so
 * that a byte shifted or dropped at a slot border shows up.
 */
#include "dictfile/slot_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "dictfile/entry.h"
#include "dictfile/layout.h"

namespace pelu {
namespace {

// Bytes 0..n-1 of an entry as the letters a, b, c, ... round the alphabet.
std::string Letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

TEST(WriteEntrySlots, BytesRunPastEachContinuationHeader) {
  // Fills the head slot and the second, and puts 5 bytes in the third, so both headers are
  // crossed.
  const std::string bytes = Letters(30 + 28 + 5);
  std::string out;
  ASSERT_TRUE(WriteEntrySlots(bytes, 3, 0, out));
  ASSERT_EQ(out.size(), 90u);
  EXPECT_EQ(out.substr(0, 30), bytes.substr(0, 30));
  // The length is given because the literal holds a zero byte, where the constructor would
  // otherwise stop.
  EXPECT_EQ(out.substr(30, 2), std::string("9\0", 2));
  EXPECT_EQ(out.substr(32, 28), bytes.substr(30, 28));
  EXPECT_EQ(out.substr(60, 2), std::string("0\0", 2));
  EXPECT_EQ(out.substr(62, 5), bytes.substr(58, 5));
  EXPECT_EQ(out.substr(67), std::string(23, '\0'));
  EXPECT_TRUE(IsContinuationSlot(out.data() + 30));
  EXPECT_TRUE(IsContinuationSlot(out.data() + 60));
}

TEST(WriteEntrySlots, DigitsForSlotsAndSplit) {
  struct Case {
    int slots;
    int split;
    const char* digits;  // the first byte of each continuation slot
  };
  const Case cases[] = {
      {1, 0, ""}, {2, 0, "1"}, {3, 0, "90"}, {3, 7, "07"}, {3, 23, "23"}, {3, 89, "89"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.split);
    std::string out;
    ASSERT_TRUE(WriteEntrySlots("cat", c.slots, c.split, out));
    std::string digits;
    // Starts at 1: the head slot has no header, so a one-slot entry gives no digits.
    for (int slot = 1; slot < c.slots; ++slot) digits += out[kSlotSize * slot];
    EXPECT_EQ(digits, c.digits);
  }
}

TEST(WriteEntrySlots, RefusesWhatTheSlotsCannotHold) {
  std::string out = "untouched";
  EXPECT_FALSE(WriteEntrySlots("cat", 0, 0, out));
  EXPECT_FALSE(WriteEntrySlots("cat", 4, 0, out));
  EXPECT_FALSE(WriteEntrySlots("cat", 2, 7, out));   // a split needs three slots
  EXPECT_FALSE(WriteEntrySlots("cat", 3, 15, out));  // "1" would mean two slots
  EXPECT_FALSE(WriteEntrySlots("cat", 3, 90, out));
  EXPECT_FALSE(WriteEntrySlots(Letters(31), 1, 0, out));
  // The last of 87 bytes, index 86, maps to 86 + 2 * (1 + 56 / 28) = 92, past the 90 bytes; index
  // 85 maps to 89 and just fits.
  EXPECT_FALSE(WriteEntrySlots(Letters(30 + 28 + 28 + 1), 3, 0, out));
  EXPECT_EQ(out, "untouched");
  EXPECT_TRUE(WriteEntrySlots(Letters(30 + 28 + 28), 3, 0, out));
}

}  // namespace
}  // namespace pelu
