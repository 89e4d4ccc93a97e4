/*
 * Checks each stage from kernel bits to scan codes: bits to held keys, two held sets to codes, and
 * a follower that remembers the last set between calls. The state bytes are made up here, so the
 * tests need no console.
 */
#include "session/console_shift.h"

#include <gtest/gtest.h>
#include <linux/keyboard.h>

#include <vector>

namespace pelu::session {
namespace {

TEST(ConsoleShift, KernelBitsAsHeldKeys) {
  struct Case {
    int state;
    uint8_t held;
  };
  const Case cases[] = {
      {0, 0},
      {1 << KG_SHIFT, kHeldLeftShift},  // the default keymap
      {(1 << KG_SHIFT) | (1 << KG_SHIFTR), kHeldRightShift},
      {(1 << KG_SHIFTL) | (1 << KG_SHIFTR), kHeldLeftShift | kHeldRightShift},
      {1 << KG_CTRL, kHeldLeftCtrl},
      {(1 << KG_CTRL) | (1 << KG_CTRLR), kHeldRightCtrl},
      {(1 << KG_CTRL) | (1 << KG_SHIFT), kHeldLeftCtrl | kHeldLeftShift},
      {1 << KG_ALT, kHeldLeftAlt},
      {1 << KG_ALTGR, kHeldRightAlt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeldKeysFromShiftState(static_cast<uint8_t>(c.state)), c.held) << c.state;
  }
}

TEST(ConsoleShift, ChangesBecomeMakeAndBreakCodes) {
  uint8_t out[24];
  // Codes follow the key table, so Shift's 2Ah comes before Ctrl's 1Dh although the mask names
  // Ctrl first.
  int n = ScanCodesForChange(0, kHeldLeftCtrl | kHeldLeftShift, out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + n), (std::vector<uint8_t>{0x2A, 0x1D}));
  n = ScanCodesForChange(kHeldLeftCtrl | kHeldLeftShift, kHeldRightCtrl, out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + n), (std::vector<uint8_t>{0xAA, 0x9D, 0xE0, 0x1D}));
  n = ScanCodesForChange(kHeldRightAlt, kHeldRightAlt, out);
  EXPECT_EQ(n, 0);
  // All six keys go up: one byte each, plus E0h for right Ctrl and right Alt, makes 8.
  n = ScanCodesForChange(0x3F, 0, out);
  EXPECT_EQ(n, 8);
}

TEST(ConsoleShift, TheFollowerPlaysOnlyWhatChanged) {
  ConsoleShiftFollower follower;
  uint8_t codes[24];
  // A value no count can have, to show that Follow leaves it alone when it returns false.
  int n = -1;
  EXPECT_FALSE(follower.Follow(0, codes, n));  // nothing held yet, nothing to play
  EXPECT_EQ(n, -1);
  ASSERT_TRUE(follower.Follow(1 << KG_SHIFT, codes, n));
  ASSERT_EQ(n, 1);
  EXPECT_EQ(codes[0], 0x2A);
  EXPECT_FALSE(follower.Follow(1 << KG_SHIFT, codes, n));
  ASSERT_TRUE(follower.Follow(0, codes, n));
  ASSERT_EQ(n, 1);
  EXPECT_EQ(codes[0], 0xAA);
}

}  // namespace
}  // namespace pelu::session
