// The Linux console's shift state (TIOCLINUX, subcode 6): which Shift, Ctrl
// and Alt keys are held, the one place outside the kitty keyboard protocol
// where a terminal program can know it.
#ifndef PELU_SESSION_CONSOLE_SHIFT_H_
#define PELU_SESSION_CONSOLE_SHIFT_H_

#include <cstdint>

namespace pelu::session {

// The modifier keys of a PC keyboard, as bits.
inline constexpr uint8_t kHeldLeftShift = 0x01;
inline constexpr uint8_t kHeldRightShift = 0x02;
inline constexpr uint8_t kHeldLeftCtrl = 0x04;
inline constexpr uint8_t kHeldRightCtrl = 0x08;
inline constexpr uint8_t kHeldLeftAlt = 0x10;
inline constexpr uint8_t kHeldRightAlt = 0x20;

// False when fd is not a Linux virtual console.
bool ReadConsoleShiftState(int fd, uint8_t& state);

// The kernel's shift state as held keys.  The default keymap gives both
// Shift keys the plain Shift bit; that counts as the left one.
uint8_t HeldKeysFromShiftState(uint8_t state);

// Make or break codes (E0h-prefixed for the right Ctrl and Alt) that take
// the keyboard from `from` to `to`; at most 24 bytes; the count written.
int ScanCodesForChange(uint8_t from, uint8_t to, uint8_t out[24]);

// The console's held keys as the model last got them.
class ConsoleShiftFollower {
 public:
  // The codes (at most 24, the count in count) that take the model's keys
  // to the kernel's shift state; false when nothing changed.
  bool Follow(uint8_t shiftState, uint8_t codes[24], int& count);
  // The same for the state read from fd; false also when fd is no console.
  bool Poll(int fd, uint8_t codes[24], int& count);

 private:
  uint8_t held_ = 0;
};

}  // namespace pelu::session

#endif  // PELU_SESSION_CONSOLE_SHIFT_H_
