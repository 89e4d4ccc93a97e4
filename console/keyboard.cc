/*
 * Both calls go through BIOS interrupt 16h: AX brings back the key word, the zero flag an empty
 * buffer.
 */
#include "console/keyboard.h"

#include "pc/interrupts.h"

namespace pelu {

uint16_t ReadKey(Console& console) {
  pc::Registers regs;
  regs.set_ah(0x00);
  pc::Interrupt(console.machine, 0x16, regs);
  return regs.ax;
}

bool KeyWaiting(Console& console) {
  pc::Registers regs;
  regs.set_ah(0x01);
  pc::Interrupt(console.machine, 0x16, regs);
  return !regs.zero();
}

}  // namespace pelu
