// One pop-up, from the hook that decided on it back to the interrupted
// program: the stack switch (EnterPopUp) around the DOS context switch
// (RunPopUp) around the pop-up routine.  Each saves on the way in what it
// puts back on the way out, in reverse order, side by side in pop_up.cc.
#ifndef PELU_RESIDENT_POP_UP_H_
#define PELU_RESIDENT_POP_UP_H_

#include "pc/machine.h"
#include "resident/resident_state.h"

namespace pelu {

// Runs RunPopUp on the own stack; the interrupted stack is back afterwards.
void EnterPopUp(pc::Machine& machine, ResidentState& state);

// Puts BreakIgnore on 23h and 1Bh, CriticalErrorIgnore on 24h and the
// pre-installation keyboard handler on 09h, makes the own DTA and PSP
// current, runs the pop-up routine, then restores the PSP, the DTA and the
// four vectors as they were.
void RunPopUp(pc::Machine& machine, ResidentState& state);

}  // namespace pelu

#endif  // PELU_RESIDENT_POP_UP_H_
