/*
 * Decides what F12 and Shift+F12 do to a held key combination, and builds the scan codes that
 * press it and let it go. HotKeyStepFor picks the step from the key report and the present hold.
 * HotKeyHold stores the codes Begin hands out, and End derives the break codes from those, so both
 * always concern the same keys.
 */
#include "session/fallback_key.h"

#include "pc/bios_data.h"
#include "pc/scan_codes.h"
#include "term/key_modifiers.h"

namespace pelu::session {
namespace {

// The modifiers of a key report, the lock keys left out.
int HeldModifiers(const KeyReport& key) {
  return key.modifiers & ~(term::kModCapsLock | term::kModNumLock);
}

}  // namespace

bool IsFallbackKey(const KeyReport& key) {
  return key.code == kCodeF12 && HeldModifiers(key) == 0 && key.type != KeyReportType::kRelease;
}

bool IsCursorWordKey(const KeyReport& key) {
  // Compared for equality, not bit by bit, so Ctrl+Shift+F12 does not match.
  return key.code == kCodeF12 && HeldModifiers(key) == term::kModShift &&
         key.type != KeyReportType::kRelease;
}

HotKeyStep HotKeyStepFor(const KeyReport& key, bool fallbackActive, bool holding) {
  // Shift+F12 works also where held keys are seen; F12 only where they are
  // not.  A repeat reported as such is the same press still held.
  const bool cursorWord = IsCursorWordKey(key);
  // A release of either key fails both tests and ends here, so letting go of F12 does not end the
  // hold.
  if (!cursorWord && !(fallbackActive && IsFallbackKey(key))) return HotKeyStep::kNone;
  if (holding) return key.type == KeyReportType::kRepeat ? HotKeyStep::kKeep : HotKeyStep::kRelease;
  return cursorWord ? HotKeyStep::kHoldForWord : HotKeyStep::kHold;
}

bool FallbackKeyActive(bool linuxConsole, bool kittyTerminal, bool childKeyboardFlags) {
  if (linuxConsole) return false;
  return !(kittyTerminal && !childKeyboardFlags);
}

std::vector<uint8_t> HotKeyHoldCodes(uint16_t mask) {
  std::vector<uint8_t> codes;
  if (mask & pc::kInsertHeld) {
    codes.push_back(pc::kExtendedPrefix);
    codes.push_back(pc::kScanInsert);
  }
  if (mask & pc::kRightShiftHeld) codes.push_back(pc::kScanRightShift);
  if (mask & pc::kLeftShiftHeld) codes.push_back(pc::kScanLeftShift);
  if (mask & pc::kCtrlHeld) codes.push_back(pc::kScanCtrl);
  if (mask & pc::kAltHeld) codes.push_back(pc::kScanAlt);
  return codes;
}

std::vector<uint8_t> HotKeyReleaseCodes(const std::vector<uint8_t>& held) {
  std::vector<uint8_t> codes;
  for (size_t i = held.size(); i-- > 0;) {
    const uint8_t code = held[i];
    // Read from the back, a grey key turns up before its prefix. The prefix is therefore written
    // along with its key below and skipped when its own turn comes.
    if (code == pc::kExtendedPrefix) continue;
    const bool grey = i > 0 && held[i - 1] == pc::kExtendedPrefix;
    if (grey) codes.push_back(pc::kExtendedPrefix);
    codes.push_back(static_cast<uint8_t>(code | pc::kBreakBit));
  }
  return codes;
}

std::vector<uint8_t> HotKeyHold::Begin(uint16_t mask, bool forCursorWord) {
  // Overwrites the stored codes, so End has to come before another Begin, or the first hold's
  // break codes are lost.
  codes_ = HotKeyHoldCodes(mask);
  holding_ = true;
  cursorWordWanted_ = forCursorWord;
  return codes_;
}

std::vector<uint8_t> HotKeyHold::End() {
  holding_ = false;
  cursorWordWanted_ = false;
  std::vector<uint8_t> release = HotKeyReleaseCodes(codes_);
  // Left empty, so a second End returns no codes.
  codes_.clear();
  return release;
}

bool HotKeyHold::TakeCursorWordWanted() {
  const bool wanted = cursorWordWanted_;
  cursorWordWanted_ = false;
  return wanted;
}

}  // namespace pelu::session
