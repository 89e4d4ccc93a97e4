// Reading keys through the BIOS keyboard service.  A key word has the scan
// code in its high byte and the character in its low byte (0 for keys
// without one, such as the arrows).
#ifndef PELU_CONSOLE_KEYBOARD_H_
#define PELU_CONSOLE_KEYBOARD_H_

#include <cstdint>

#include "console/console.h"

namespace pelu {

// The key words the editor tests whole.
inline constexpr uint16_t kKeyEsc = 0x011B;
inline constexpr uint16_t kKeyBackspace = 0x0E08;
inline constexpr uint16_t kKeyEnter = 0x1C0D;
inline constexpr uint16_t kKeyUp = 0x4800;
inline constexpr uint16_t kKeyLeft = 0x4B00;
inline constexpr uint16_t kKeyRight = 0x4D00;
inline constexpr uint16_t kKeyDown = 0x5000;

// Waits for a key and takes it out of the key buffer.  On the real terminal
// the wait shows the page and blocks on input; on the headless console it
// takes the next scripted key (see testsupport/headless_console.h).
uint16_t ReadKey(Console& console);

// Whether a key waits in the buffer (it stays there).
bool KeyWaiting(Console& console);

}  // namespace pelu

#endif  // PELU_CONSOLE_KEYBOARD_H_
