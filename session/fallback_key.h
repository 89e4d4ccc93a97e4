// The fallback hot key.  Where the terminal reports no held modifiers (no
// kitty keyboard protocol for the host, not the Linux console), F12 holds
// the hot-key combination down in the model until the window opens, and a
// second F12 lets it go; Shift+F12 does as F12 everywhere and asks for the
// word at the child's cursor.  Which keys those are, and the scan codes
// that hold and let go the combination; the resident host plays them
// through the keyboard interrupt.
#ifndef PELU_SESSION_FALLBACK_KEY_H_
#define PELU_SESSION_FALLBACK_KEY_H_

#include <cstdint>
#include <vector>

#include "session/key_report.h"

namespace pelu::session {

// F12 pressed or repeated, without modifiers (the lock keys aside).
bool IsFallbackKey(const KeyReport& key);
// The same with Shift.
bool IsCursorWordKey(const KeyReport& key);

// What a key does to the hot-key hold.
enum class HotKeyStep {
  kNone,         // nothing: the key is the child's or the model's
  kKeep,         // a repeat of the key that holds: the hold stays
  kHold,         // F12: hold the combination down
  kHoldForWord,  // Shift+F12: the same, and look up the word at the cursor
  kRelease,      // pressed again while held: let it go
};
// For key; fallbackActive as FallbackKeyActive says, holding whether the
// combination is held now.
HotKeyStep HotKeyStepFor(const KeyReport& key, bool fallbackActive, bool holding);

// Whether F12 stands in for the hot key: not on the Linux console (its
// shift state is followed), nor where the terminal reports held keys to
// the host (it speaks the kitty protocol and the child asked for none).
bool FallbackKeyActive(bool linuxConsole, bool kittyTerminal, bool childKeyboardFlags);

// The make codes that hold down the keys of the hot-key mask: Insert first
// (the BIOS counts it held only without Ctrl and Alt), then the shift keys,
// the last of which lets the hooks decide.
std::vector<uint8_t> HotKeyHoldCodes(uint16_t mask);

// The break codes that let go what held holds, the last key first, E0h
// before a grey key's.
std::vector<uint8_t> HotKeyReleaseCodes(const std::vector<uint8_t>& held);

// The hold itself: the codes held down, and whether Shift+F12 asked for the
// word at the child's cursor.
class HotKeyHold {
 public:
  bool holding() const { return holding_; }
  // The make codes that hold down the keys of mask.
  std::vector<uint8_t> Begin(uint16_t mask, bool forCursorWord);
  // The break codes that let them go; the word is no longer wanted.
  std::vector<uint8_t> End();
  // Whether the hold that opened the window asked for the word; once.
  bool TakeCursorWordWanted();

 private:
  bool holding_ = false;
  bool cursorWordWanted_ = false;
  std::vector<uint8_t> codes_;
};

}  // namespace pelu::session

#endif  // PELU_SESSION_FALLBACK_KEY_H_
