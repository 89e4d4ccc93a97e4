#include "session/fallback_key.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/bios_data.h"
#include "pc/scan_codes.h"

namespace pelu::session {
namespace {

KeyReport Key(uint32_t code, int modifiers, KeyReportType type = KeyReportType::kPress) {
  KeyReport key;
  key.code = code;
  key.modifiers = modifiers;
  key.type = type;
  return key;
}

TEST(FallbackKey, F12AndShiftF12) {
  struct Case {
    KeyReport key;
    bool fallback, cursorWord;
  };
  const Case cases[] = {
      {Key(kCodeF12, 0), true, false},
      {Key(kCodeF12, term::kModNumLock | term::kModCapsLock), true, false},
      {Key(kCodeF12, 0, KeyReportType::kRepeat), true, false},
      {Key(kCodeF12, 0, KeyReportType::kRelease), false, false},
      {Key(kCodeF12, term::kModShift), false, true},
      {Key(kCodeF12, term::kModShift, KeyReportType::kRelease), false, false},
      {Key(kCodeF12, term::kModCtrl), false, false},
      {Key(kCodeF12 - 1, 0), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFallbackKey(c.key), c.fallback) << c.key.modifiers;
    EXPECT_EQ(IsCursorWordKey(c.key), c.cursorWord) << c.key.modifiers;
  }
}

TEST(FallbackKey, ActiveWhereNoHeldKeysAreReported) {
  EXPECT_TRUE(FallbackKeyActive(false, false, false));
  EXPECT_TRUE(FallbackKeyActive(false, true, true));  // the child took the protocol
  EXPECT_FALSE(FallbackKeyActive(false, true, false));
  EXPECT_FALSE(FallbackKeyActive(true, false, false));
}

TEST(FallbackKey, HoldsInsertFirstAndLetsGoInReverse) {
  const std::vector<uint8_t> hold = HotKeyHoldCodes(
      pc::kInsertHeld | pc::kRightShiftHeld | pc::kLeftShiftHeld | pc::kCtrlHeld | pc::kAltHeld);
  const std::vector<uint8_t> expectedHold = {pc::kExtendedPrefix, pc::kScanInsert,
                                             pc::kScanRightShift, pc::kScanLeftShift,
                                             pc::kScanCtrl,       pc::kScanAlt};
  EXPECT_EQ(hold, expectedHold);
  const auto up = [](uint8_t code) { return static_cast<uint8_t>(code | pc::kBreakBit); };
  const std::vector<uint8_t> expectedRelease = {up(pc::kScanAlt),       up(pc::kScanCtrl),
                                                up(pc::kScanLeftShift), up(pc::kScanRightShift),
                                                pc::kExtendedPrefix,    up(pc::kScanInsert)};
  EXPECT_EQ(HotKeyReleaseCodes(hold), expectedRelease);

  const std::vector<uint8_t> ctrlShift = {pc::kScanLeftShift, pc::kScanCtrl};
  EXPECT_EQ(HotKeyHoldCodes(pc::kLeftShiftHeld | pc::kCtrlHeld), ctrlShift);
  EXPECT_TRUE(HotKeyReleaseCodes({}).empty());
}

}  // namespace
}  // namespace pelu::session
