/*
 * Wraps single DOS functions as typed calls: Function puts the number in AH, the wrapper adds its
 * arguments, and Call raises interrupt 21h on a copy of the registers and hands back the changed
 * copy. Far pointers go in through DS:DX and come back in ES:BX.
 */
#include "resident/dos_calls.h"

#include "pc/interrupts.h"

namespace pelu {
namespace {

pc::Registers Call(pc::Machine& machine, pc::Registers regs) {
  pc::Interrupt(machine, 0x21, regs);
  return regs;
}

pc::Registers Function(uint8_t ah) {
  pc::Registers regs;
  regs.set_ah(ah);
  return regs;
}

}  // namespace

pc::FarPtr DosGetVector(pc::Machine& machine, uint8_t vector) {
  pc::Registers regs = Function(0x35);
  regs.set_al(vector);
  regs = Call(machine, regs);
  return pc::FarPtr{regs.es, regs.bx};
}

void DosSetVector(pc::Machine& machine, uint8_t vector, pc::FarPtr handler) {
  pc::Registers regs = Function(0x25);
  regs.set_al(vector);
  regs.ds = handler.segment;
  regs.dx = handler.offset;
  Call(machine, regs);
}

pc::FarPtr DosGetDta(pc::Machine& machine) {
  const pc::Registers regs = Call(machine, Function(0x2F));
  return pc::FarPtr{regs.es, regs.bx};
}

void DosSetDta(pc::Machine& machine, pc::FarPtr dta) {
  pc::Registers regs = Function(0x1A);
  regs.ds = dta.segment;
  regs.dx = dta.offset;
  Call(machine, regs);
}

// Function 30h answers with the major number in AL and the minor in AH, so DOS 3.30 gives 3 here.
uint8_t DosMajorVersion(pc::Machine& machine) {
  // DOS 1 knows no function 30h and leaves AL 0.
  pc::Registers regs = Function(0x30);
  return Call(machine, regs).al();
}

pc::FarPtr DosInDosAddress(pc::Machine& machine) {
  const pc::Registers regs = Call(machine, Function(0x34));
  return pc::FarPtr{regs.es, regs.bx};
}

// The word just before the returned address holds the segment of the first memory control block;
// FindPspPlaces reads it at offset - 2.
pc::FarPtr DosListOfLists(pc::Machine& machine) {
  const pc::Registers regs = Call(machine, Function(0x52));
  return pc::FarPtr{regs.es, regs.bx};
}

void DosSetPsp(pc::Machine& machine, uint16_t psp) {
  pc::Registers regs = Function(0x50);
  regs.bx = psp;
  Call(machine, regs);
}

// paragraphs counts 16-byte units from the start of the PSP.
void DosStayResident(pc::Machine& machine, uint8_t exitCode, uint16_t paragraphs) {
  pc::Registers regs = Function(0x31);
  regs.set_al(exitCode);
  regs.dx = paragraphs;
  Call(machine, regs);
}

}  // namespace pelu
