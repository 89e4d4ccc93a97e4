// The 8086 registers as an interrupt handler sees them.
#ifndef PELU_PC_REGISTERS_H_
#define PELU_PC_REGISTERS_H_

#include <cstdint>

namespace pelu::pc {

// Bits of the flags register.  The interrupt-enable flag is kept by the
// machine (Cpu::interruptsEnabled), not here.
inline constexpr uint16_t kCarryFlag = 0x0001;
inline constexpr uint16_t kZeroFlag = 0x0040;

// Only the 16-bit words are stored. The byte registers are views computed from them, so a word and
// its halves cannot disagree.
struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint16_t si = 0, di = 0, bp = 0;
  uint16_t ds = 0, es = 0;
  uint16_t flags = 0;

  uint8_t al() const { return static_cast<uint8_t>(ax); }
  uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
  uint8_t bl() const { return static_cast<uint8_t>(bx); }
  uint8_t bh() const { return static_cast<uint8_t>(bx >> 8); }
  uint8_t cl() const { return static_cast<uint8_t>(cx); }
  uint8_t ch() const { return static_cast<uint8_t>(cx >> 8); }
  uint8_t dl() const { return static_cast<uint8_t>(dx); }
  uint8_t dh() const { return static_cast<uint8_t>(dx >> 8); }

  // Each byte setter replaces one half and keeps the other: with AX = 1234h, set_al(0x56) gives
  // 1256h and set_ah(0x56) gives 5634h.
  void set_al(uint8_t v) { ax = Low(ax, v); }
  void set_ah(uint8_t v) { ax = High(ax, v); }
  void set_bl(uint8_t v) { bx = Low(bx, v); }
  void set_bh(uint8_t v) { bx = High(bx, v); }
  void set_cl(uint8_t v) { cx = Low(cx, v); }
  void set_ch(uint8_t v) { cx = High(cx, v); }
  void set_dl(uint8_t v) { dx = Low(dx, v); }
  void set_dh(uint8_t v) { dx = High(dx, v); }

  bool zero() const { return (flags & kZeroFlag) != 0; }
  void set_zero(bool on) { flags = Flag(on, kZeroFlag); }
  bool carry() const { return (flags & kCarryFlag) != 0; }
  void set_carry(bool on) { flags = Flag(on, kCarryFlag); }

 private:
  uint16_t Flag(bool on, uint16_t bit) const {
    // Changes the given bit alone, so setting zero leaves carry as it was. The operators work in
    // int, hence the cast back to 16 bits.
    return static_cast<uint16_t>(on ? (flags | bit) : (flags & ~bit));
  }
  static uint16_t Low(uint16_t r, uint8_t v) { return static_cast<uint16_t>((r & 0xFF00) | v); }
  static uint16_t High(uint16_t r, uint8_t v) {
    // The mask clears the old high byte first; without it the OR would mix old and new bits.
    return static_cast<uint16_t>((r & 0x00FF) | (v << 8));
  }
};

}  // namespace pelu::pc

#endif  // PELU_PC_REGISTERS_H_
