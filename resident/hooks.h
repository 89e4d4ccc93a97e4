// The handlers a resident copy puts into the interrupt vectors.  Each takes
// the ResidentState as its context; the platform calls them, the rest of the
// program never does.
#ifndef PELU_RESIDENT_HOOKS_H_
#define PELU_RESIDENT_HOOKS_H_

#include <cstdint>

#include "pc/machine.h"

namespace pelu {

// 09h: passes the key on first, then pops up when every bit of the hot-key
// mask is held and no video call, disk call or DOS function is in progress.
void KeyboardHook(pc::Machine& machine, pc::Registers& regs, void* state);
// 28h: the same after the previous idle handler, without the InDOS test:
// DOS raises 28h from inside its wait for console input.
void IdleHook(pc::Machine& machine, pc::Registers& regs, void* state);
// 10h and 13h: count the call in VideoBusy or DiskBusy around the previous
// handler, whose registers and flags the caller gets.
void VideoHook(pc::Machine& machine, pc::Registers& regs, void* state);
void DiskHook(pc::Machine& machine, pc::Registers& regs, void* state);
// 1Bh and 23h during a pop-up: Ctrl-Break and Ctrl-C do nothing.
void BreakIgnore(pc::Machine& machine, pc::Registers& regs, void* state);
// 24h during a pop-up: AX = 0, the answer "ignore", without asking the user.
void CriticalErrorIgnore(pc::Machine& machine, pc::Registers& regs, void* state);

// The keyboard flag word at 0040:0017.
uint16_t ReadShiftFlags(const pc::Machine& machine);

}  // namespace pelu

#endif  // PELU_RESIDENT_HOOKS_H_
