/*
 * Checks the choice of key, the step it leads to and the scan codes of the hold, first as free
 * functions and then through HotKeyHold. Expected codes are built from the named scan-code
 * constants, so the tests pin down order and prefixes, not the numbers themselves.
 */
#include "session/fallback_key.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/bios_data.h"
#include "pc/scan_codes.h"

namespace pelu::session {
namespace {

// Sets the three fields that the functions under test read.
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
  // The lock keys must not matter, a repeat counts like a press, a release matches neither key,
  // and Ctrl+F12 is not taken for either.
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
    // Both functions run on every case, so a report accepted by the wrong one fails as well.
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

TEST(FallbackKey, StepsOfTheHold) {
  using S = HotKeyStep;
  const KeyReport f12 = Key(kCodeF12, 0);
  const KeyReport f12Repeat = Key(kCodeF12, 0, KeyReportType::kRepeat);
  const KeyReport shiftF12 = Key(kCodeF12, term::kModShift);
  const KeyReport shiftF12Repeat = Key(kCodeF12, term::kModShift, KeyReportType::kRepeat);
  const KeyReport f11 = Key(kCodeF12 - 1, 0);
  struct Case {
    KeyReport key;
    bool fallbackActive, holding;
    HotKeyStep step;
  };
  // Plain F12 depends on fallbackActive even during a hold: with it false the step is kNone.
  // Shift+F12 ignores that flag, so in the same state it gives kRelease. While holding, only the
  // report type separates kKeep from kRelease.
  const Case cases[] = {
      {f12, true, false, S::kHold},
      {f12Repeat, true, false, S::kHold},  // the press itself was not seen
      {f12, true, true, S::kRelease},
      {f12Repeat, true, true, S::kKeep},
      {f12, false, false, S::kNone},  // held keys are seen: F12 is the child's
      {f12, false, true, S::kNone},
      {shiftF12, false, false, S::kHoldForWord},
      {shiftF12, true, false, S::kHoldForWord},
      {shiftF12, false, true, S::kRelease},
      {shiftF12Repeat, false, true, S::kKeep},
      {f11, true, false, S::kNone},
      {Key(kCodeF12, 0, KeyReportType::kRelease), true, true, S::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HotKeyStepFor(c.key, c.fallbackActive, c.holding), c.step)
        << c.key.modifiers << " " << static_cast<int>(c.key.type) << " " << c.fallbackActive << " "
        << c.holding;
  }
}

TEST(FallbackKey, HoldsInsertFirstAndLetsGoInReverse) {
  // With all five keys in the mask, the result shows the fixed order of the codes, Insert and its
  // prefix at the front.
  const std::vector<uint8_t> hold = HotKeyHoldCodes(
      pc::kInsertHeld | pc::kRightShiftHeld | pc::kLeftShiftHeld | pc::kCtrlHeld | pc::kAltHeld);
  const std::vector<uint8_t> expectedHold = {pc::kExtendedPrefix, pc::kScanInsert,
                                             pc::kScanRightShift, pc::kScanLeftShift,
                                             pc::kScanCtrl,       pc::kScanAlt};
  EXPECT_EQ(hold, expectedHold);
  const auto up = [](uint8_t code) { return static_cast<uint8_t>(code | pc::kBreakBit); };
  // The order is reversed by key, not by byte: Insert comes last, but its prefix still stands
  // before it and carries no break bit.
  const std::vector<uint8_t> expectedRelease = {up(pc::kScanAlt),       up(pc::kScanCtrl),
                                                up(pc::kScanLeftShift), up(pc::kScanRightShift),
                                                pc::kExtendedPrefix,    up(pc::kScanInsert)};
  EXPECT_EQ(HotKeyReleaseCodes(hold), expectedRelease);

  const std::vector<uint8_t> ctrlShift = {pc::kScanLeftShift, pc::kScanCtrl};
  // Without Insert in the mask there is no prefix, and Shift still comes before Ctrl.
  EXPECT_EQ(HotKeyHoldCodes(pc::kLeftShiftHeld | pc::kCtrlHeld), ctrlShift);
  EXPECT_TRUE(HotKeyReleaseCodes({}).empty());
}

TEST(FallbackKey, HoldLetsGoWhatItHeldAndAsksForTheWordOnce) {
  HotKeyHold hold;
  EXPECT_FALSE(hold.holding());
  const uint16_t mask = pc::kLeftShiftHeld | pc::kCtrlHeld;
  EXPECT_EQ(hold.Begin(mask, /*forCursorWord=*/true), HotKeyHoldCodes(mask));
  EXPECT_TRUE(hold.holding());
  EXPECT_TRUE(hold.TakeCursorWordWanted());
  EXPECT_FALSE(hold.TakeCursorWordWanted());
  // Taking the word in between must not touch the stored codes, so End still lets go of every key
  // that Begin pressed.
  EXPECT_EQ(hold.End(), HotKeyReleaseCodes(HotKeyHoldCodes(mask)));
  EXPECT_FALSE(hold.holding());
  EXPECT_TRUE(hold.End().empty());  // nothing is held twice over

  // A second hold on the same object, which End has to leave ready for another Begin.
  hold.Begin(mask, /*forCursorWord=*/true);
  hold.End();  // let go before the window took the word
  EXPECT_FALSE(hold.TakeCursorWordWanted());
}

}  // namespace
}  // namespace pelu::session
