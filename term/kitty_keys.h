// The kitty keyboard protocol's numbers for keys that type no character, in
// Unicode's private use area (the keys with a character report its code
// point: Esc 27, Enter 13, Tab 9, Backspace 127).
#ifndef PELU_TERM_KITTY_KEYS_H_
#define PELU_TERM_KITTY_KEYS_H_

#include <cstdint>

namespace pelu::term {

// number                                               key
inline constexpr uint32_t kKittyEscape = 57344;           // ESCAPE
inline constexpr uint32_t kKittyEnter = 57345;            // ENTER
inline constexpr uint32_t kKittyTab = 57346;              // TAB
inline constexpr uint32_t kKittyBackspace = 57347;        // BACKSPACE
inline constexpr uint32_t kKittyInsert = 57348;           // INSERT
inline constexpr uint32_t kKittyDelete = 57349;           // DELETE
inline constexpr uint32_t kKittyLeft = 57350;             // LEFT
inline constexpr uint32_t kKittyRight = 57351;            // RIGHT
inline constexpr uint32_t kKittyUp = 57352;               // UP
inline constexpr uint32_t kKittyDown = 57353;             // DOWN
inline constexpr uint32_t kKittyPageUp = 57354;           // PAGE_UP
inline constexpr uint32_t kKittyPageDown = 57355;         // PAGE_DOWN
inline constexpr uint32_t kKittyHome = 57356;             // HOME
inline constexpr uint32_t kKittyEnd = 57357;              // END
inline constexpr uint32_t kKittyCapsLock = 57358;         // CAPS_LOCK
inline constexpr uint32_t kKittyScrollLock = 57359;       // SCROLL_LOCK
inline constexpr uint32_t kKittyNumLock = 57360;          // NUM_LOCK
inline constexpr uint32_t kKittyKeypad0 = 57399;          // KP_0, to KP_9 at 57408
inline constexpr uint32_t kKittyKeypadDecimal = 57409;    // KP_DECIMAL
inline constexpr uint32_t kKittyKeypadDivide = 57410;     // KP_DIVIDE
inline constexpr uint32_t kKittyKeypadMultiply = 57411;   // KP_MULTIPLY
inline constexpr uint32_t kKittyKeypadSubtract = 57412;   // KP_SUBTRACT
inline constexpr uint32_t kKittyKeypadAdd = 57413;        // KP_ADD
inline constexpr uint32_t kKittyKeypadEnter = 57414;      // KP_ENTER
inline constexpr uint32_t kKittyKeypadEqual = 57415;      // KP_EQUAL
inline constexpr uint32_t kKittyKeypadSeparator = 57416;  // KP_SEPARATOR
inline constexpr uint32_t kKittyKeypadLeft = 57417;       // KP_LEFT
inline constexpr uint32_t kKittyKeypadRight = 57418;      // KP_RIGHT
inline constexpr uint32_t kKittyKeypadUp = 57419;         // KP_UP
inline constexpr uint32_t kKittyKeypadDown = 57420;       // KP_DOWN
inline constexpr uint32_t kKittyKeypadPageUp = 57421;     // KP_PAGE_UP
inline constexpr uint32_t kKittyKeypadPageDown = 57422;   // KP_PAGE_DOWN
inline constexpr uint32_t kKittyKeypadHome = 57423;       // KP_HOME
inline constexpr uint32_t kKittyKeypadEnd = 57424;        // KP_END
inline constexpr uint32_t kKittyKeypadInsert = 57425;     // KP_INSERT
inline constexpr uint32_t kKittyKeypadDelete = 57426;     // KP_DELETE
inline constexpr uint32_t kKittyKeypadBegin = 57427;      // KP_BEGIN
inline constexpr uint32_t kKittyLeftShift = 57441;        // LEFT_SHIFT
inline constexpr uint32_t kKittyLeftControl = 57442;      // LEFT_CONTROL
inline constexpr uint32_t kKittyLeftAlt = 57443;          // LEFT_ALT
inline constexpr uint32_t kKittyRightShift = 57447;       // RIGHT_SHIFT
inline constexpr uint32_t kKittyRightControl = 57448;     // RIGHT_CONTROL
inline constexpr uint32_t kKittyRightAlt = 57449;         // RIGHT_ALT
inline constexpr uint32_t kKittyIsoLevel3Shift = 57453;   // ISO_LEVEL3_SHIFT
inline constexpr uint32_t kKittyIsoLevel5Shift = 57454;   // ISO_LEVEL5_SHIFT

}  // namespace pelu::term

#endif  // PELU_TERM_KITTY_KEYS_H_
