// Interrupt vectors and their dispatch.
//
// A vector (0000:vector*4) holds a far pointer.  A handler is a C++ function
// registered at a far address; an interrupt reads the vector and runs the
// handler registered at the address found there.  A hook is installed the DOS
// way: read the old vector, register the hook at an address of its own, point
// the vector there, and call the old address with CallHandler to pass the call
// on.
#ifndef PELU_PC_INTERRUPTS_H_
#define PELU_PC_INTERRUPTS_H_

#include <cstdint>

#include "pc/machine.h"

namespace pelu::pc {

FarPtr GetVector(const Machine& machine, uint8_t vector);
void SetVector(Machine& machine, uint8_t vector, FarPtr handler);

// Registers handler at address (replacing one already there).  False when
// the table of kMaxHandlers is full.
bool RegisterHandler(Machine& machine, FarPtr address, InterruptHandler handler, void* context,
                     const char* name);
const HandlerEntry* FindHandler(const Machine& machine, FarPtr address);

// INT vector: runs the handler the vector points at.
void Interrupt(Machine& machine, uint8_t vector, Registers& regs);

// PUSHF + CALL FAR address: runs the handler at address as an interrupt.
// Interrupts are disabled on entry and the caller's interrupt-enable state is
// back on return.  An address without a handler returns at once (as an IRET
// would) and counts in machine.unhandledCalls.
void CallHandler(Machine& machine, FarPtr address, Registers& regs);

}  // namespace pelu::pc

#endif  // PELU_PC_INTERRUPTS_H_
