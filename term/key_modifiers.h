// The modifier bits of a key, one set for the whole terminal edge: those
// of the xterm and kitty modifier parameter, which is 1 + these bits.  The
// key reader's events carry Shift, Alt and Ctrl; the session's key reports
// carry them all.
#ifndef PELU_TERM_KEY_MODIFIERS_H_
#define PELU_TERM_KEY_MODIFIERS_H_

#include <cstdint>

namespace pelu::term {

inline constexpr uint8_t kModShift = 1;
inline constexpr uint8_t kModAlt = 2;
inline constexpr uint8_t kModCtrl = 4;
inline constexpr uint8_t kModSuper = 8;
inline constexpr uint8_t kModHyper = 16;
inline constexpr uint8_t kModMeta = 32;
inline constexpr uint8_t kModCapsLock = 64;
inline constexpr uint8_t kModNumLock = 128;

}  // namespace pelu::term

#endif  // PELU_TERM_KEY_MODIFIERS_H_
