/*
 * Turns the console's shift-state byte into held-key bits, and the difference between two sets of
 * such bits into scan codes. Poll reads the byte and hands it to Follow, which compares the keys
 * it stands for with the set kept from the last change and stores the new set once the codes are
 * written.
 */
#include "session/console_shift.h"

#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>

namespace pelu::session {
namespace {

struct HeldKey {
  uint8_t bit;
  uint8_t scan;
  bool grey;
};

// clang-format off
constexpr HeldKey kHeldKeys[] = {
    // bit              scan  grey
    {kHeldLeftShift,   0x2A, false},
    {kHeldRightShift,  0x36, false},
    {kHeldLeftCtrl,    0x1D, false},
    {kHeldRightCtrl,   0x1D, true},
    {kHeldLeftAlt,     0x38, false},
    {kHeldRightAlt,    0x38, true},
};
// clang-format on

}  // namespace

bool ReadConsoleShiftState(int fd, uint8_t& state) {
  // One byte serves as request and reply: the kernel reads the subcode from it and writes the
  // shift state over it.
  char arg = TIOCL_GETSHIFTSTATE;
  if (ioctl(fd, TIOCLINUX, &arg) != 0) return false;
  state = static_cast<uint8_t>(arg);
  return true;
}

uint8_t HeldKeysFromShiftState(uint8_t state) {
  auto on = [state](int bit) { return (state & (1 << bit)) != 0; };
  uint8_t held = 0;
  // The plain bit counts as the left key only while the right key's own bit is clear.
  if (on(KG_SHIFTL) || (on(KG_SHIFT) && !on(KG_SHIFTR))) held |= kHeldLeftShift;
  if (on(KG_SHIFTR)) held |= kHeldRightShift;
  if (on(KG_CTRLL) || (on(KG_CTRL) && !on(KG_CTRLR))) held |= kHeldLeftCtrl;
  if (on(KG_CTRLR)) held |= kHeldRightCtrl;
  if (on(KG_ALT)) held |= kHeldLeftAlt;
  if (on(KG_ALTGR)) held |= kHeldRightAlt;
  return held;
}

int ScanCodesForChange(uint8_t from, uint8_t to, uint8_t out[24]) {
  int n = 0;
  for (const HeldKey& k : kHeldKeys) {
    const bool was = (from & k.bit) != 0, is = (to & k.bit) != 0;
    if (was == is) continue;
    if (k.grey) out[n++] = 0xE0;
    // A key going up sends its make code with the top bit set: 2Ah becomes AAh.
    out[n++] = is ? k.scan : static_cast<uint8_t>(k.scan | 0x80);
  }
  return n;
}

bool ConsoleShiftFollower::Follow(uint8_t shiftState, uint8_t codes[24], int& count) {
  const uint8_t held = HeldKeysFromShiftState(shiftState);
  if (held == held_) return false;
  count = ScanCodesForChange(held_, held, codes);
  held_ = held;
  return true;
}

bool ConsoleShiftFollower::Poll(int fd, uint8_t codes[24], int& count) {
  uint8_t state = 0;
  return ReadConsoleShiftState(fd, state) && Follow(state, codes, count);
}

}  // namespace pelu::session
