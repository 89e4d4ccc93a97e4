/*
 * Each operation fills a fresh register set and raises interrupt 10h on the console's machine; the
 * queries then read the answer from the same registers. No position or shape is cached here.
 */
#include "console/cursor.h"

#include "pc/interrupts.h"

namespace pelu {

void GetCursorPos(Console& console, int16_t page, int16_t& row, int16_t& column) {
  pc::Registers regs;
  regs.set_ah(0x03);
  regs.set_bh(static_cast<uint8_t>(page));
  pc::Interrupt(console.machine, 0x10, regs);
  row = regs.dh();
  column = regs.dl();
}

// Arguments are cut to their low byte, so a row of -1 reaches the BIOS as 255.
void SetCursorPos(Console& console, int16_t row, int16_t column, int16_t page) {
  pc::Registers regs;
  regs.set_ah(0x02);
  regs.set_bh(static_cast<uint8_t>(page));
  regs.set_dh(static_cast<uint8_t>(row));
  regs.set_dl(static_cast<uint8_t>(column));
  pc::Interrupt(console.machine, 0x10, regs);
}

void GetCursorShape(Console& console, int16_t& start_line, int16_t& end_line) {
  pc::Registers regs;
  regs.set_ah(0x03);
  regs.set_bh(0);
  pc::Interrupt(console.machine, 0x10, regs);
  // Service 03h answers with position and shape together; the shape is in CX.
  start_line = regs.ch();
  end_line = regs.cl();
}

void SetCursorShape(Console& console, int16_t start_line, int16_t end_line) {
  pc::Registers regs;
  regs.set_ah(0x01);
  regs.set_ch(static_cast<uint8_t>(start_line));
  regs.set_cl(static_cast<uint8_t>(end_line));
  pc::Interrupt(console.machine, 0x10, regs);
}

}  // namespace pelu
