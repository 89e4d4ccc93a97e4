// Places in the BIOS data area (segment 0040h) that the model keeps, as on a
// PC.  Programs and the resident hooks read them straight from memory.
#ifndef PELU_PC_BIOS_DATA_H_
#define PELU_PC_BIOS_DATA_H_

#include <cstdint>

namespace pelu::pc {

inline constexpr uint16_t kBiosDataSegment = 0x0040;

// offset                                     width  contents
inline constexpr uint16_t kKeyboardFlags = 0x17;    // word   shift flags (low), extended (high)
inline constexpr uint16_t kKeyBufferHead = 0x1A;    // word   offset of the oldest key
inline constexpr uint16_t kKeyBufferTail = 0x1C;    // word   offset where the next key goes
inline constexpr uint16_t kKeyBufferArea = 0x1E;    // 16 words, the default key buffer
inline constexpr uint16_t kVideoMode = 0x49;        // byte   current video mode
inline constexpr uint16_t kScreenColumns = 0x4A;    // word   80
inline constexpr uint16_t kVideoPageSize = 0x4C;    // word   bytes per display page
inline constexpr uint16_t kVideoPageStart = 0x4E;   // word   offset of the active page
inline constexpr uint16_t kCursorPositions = 0x50;  // 8 words, one per page: column low, row high
inline constexpr uint16_t kCursorShape = 0x60;      // word   end line low, start line high
inline constexpr uint16_t kActivePage = 0x62;       // byte
inline constexpr uint16_t kKeyBufferStart = 0x80;   // word   first offset of the key buffer
inline constexpr uint16_t kKeyBufferEnd = 0x82;     // word   offset just past it
inline constexpr uint16_t kScreenRowsMinusOne = 0x84;  // byte  24
inline constexpr uint16_t kKeyboardStatus = 0x96;      // byte   enhanced-keyboard state

// The keyboard flag word at 0040:0017.
inline constexpr uint16_t kRightShiftHeld = 0x0001;
inline constexpr uint16_t kLeftShiftHeld = 0x0002;
inline constexpr uint16_t kCtrlHeld = 0x0004;  // either Ctrl key
inline constexpr uint16_t kAltHeld = 0x0008;   // either Alt key
inline constexpr uint16_t kScrollLockOn = 0x0010;
inline constexpr uint16_t kNumLockOn = 0x0020;
inline constexpr uint16_t kCapsLockOn = 0x0040;
inline constexpr uint16_t kInsertOn = 0x0080;
inline constexpr uint16_t kLeftCtrlHeld = 0x0100;
inline constexpr uint16_t kLeftAltHeld = 0x0200;
inline constexpr uint16_t kScrollLockHeld = 0x1000;
inline constexpr uint16_t kNumLockHeld = 0x2000;
inline constexpr uint16_t kCapsLockHeld = 0x4000;
inline constexpr uint16_t kInsertHeld = 0x8000;

// The enhanced-keyboard status byte at 0040:0096.
inline constexpr uint8_t kLastCodeWasE0 = 0x02;
inline constexpr uint8_t kRightCtrlHeld = 0x04;
inline constexpr uint8_t kRightAltHeld = 0x08;
inline constexpr uint8_t kEnhancedKeyboard = 0x10;

}  // namespace pelu::pc

#endif  // PELU_PC_BIOS_DATA_H_
