/*
 * Puts characters on the PC text screen by two routes. PutText and ClearWindow load registers and
 * raise interrupt 10h, while PokeText stores bytes in the text page itself. None of them checks
 * positions against the screen's edges.
 */
#include "console/text_output.h"

#include "console/cursor.h"
#include "pc/interrupts.h"

namespace pelu {

void PutText(Console& console, const char* text, uint8_t attribute, int16_t row, int16_t column) {
  for (; *text != 0; ++text, ++column) {
    // Function 09h writes at the cursor without advancing it, so the cursor must be placed anew
    // for each character.
    SetCursorPos(console, row, column, 0);
    pc::Registers regs;
    regs.set_ah(0x09);
    regs.set_al(static_cast<uint8_t>(*text));
    regs.set_bl(attribute);
    regs.set_bh(0);
    regs.cx = 1;
    pc::Interrupt(console.machine, 0x10, regs);
  }
}

void PokeText(Console& console, const char* text, uint8_t attribute, int16_t row, int16_t column) {
  pc::Memory& memory = console.machine.memory;
  const uint16_t segment = pc::TextPageSegment(console.machine);
  // A row is 80 two-byte cells: row 24, column 77 gives 3840 + 154 = 3994.
  uint16_t offset = static_cast<uint16_t>(row * 160 + column * 2);
  for (; *text != 0; ++text) {
    memory.Write8(segment, offset, static_cast<uint8_t>(*text));
    memory.Write8(segment, static_cast<uint16_t>(offset + 1), attribute);
    offset = static_cast<uint16_t>(offset + 2);
  }
}

void ClearWindow(Console& console, int16_t top, int16_t left, int16_t bottom, int16_t right,
                 uint8_t attribute) {
  pc::Registers regs;
  regs.set_ah(0x06);
  regs.set_al(0);
  regs.set_bh(attribute);
  regs.set_ch(static_cast<uint8_t>(top));
  regs.set_cl(static_cast<uint8_t>(left));
  regs.set_dh(static_cast<uint8_t>(bottom));
  regs.set_dl(static_cast<uint8_t>(right));
  pc::Interrupt(console.machine, 0x10, regs);
}

}  // namespace pelu
