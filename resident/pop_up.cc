/*
 * Runs a pop-up as a guest inside whatever was interrupted. EnterPopUp changes to the program's
 * own stack, and RunPopUp swaps vectors, DTA and current PSP around the pop-up routine, then puts
 * them back. The saved values sit in single fields of ResidentState, so a second pop-up started
 * inside the first would overwrite them; callers must hold the PopUpActive claim.
 */
#include "resident/pop_up.h"

#include "resident/dos_calls.h"
#include "resident/install.h"

namespace pelu {

void EnterPopUp(pc::Machine& machine, ResidentState& state) {
  // Interrupts are off during the swap so that no handler runs between saving the old stack and
  // taking the new one.
  machine.cpu.interruptsEnabled = false;
  state.interruptedStack = machine.cpu.stack;
  machine.cpu.stack = state.ownStackTop;
  machine.cpu.interruptsEnabled = true;

  RunPopUp(machine, state);

  machine.cpu.interruptsEnabled = false;
  machine.cpu.stack = state.interruptedStack;
  machine.cpu.interruptsEnabled = true;
}

void RunPopUp(pc::Machine& machine, ResidentState& state) {
  state.interruptedCtrlC = DosGetVector(machine, 0x23);
  state.interruptedCriticalError = DosGetVector(machine, 0x24);
  state.interruptedCtrlBreak = DosGetVector(machine, 0x1B);
  state.interruptedKeyboard = DosGetVector(machine, 0x09);
  DosSetVector(machine, 0x23, HookAddress(state.ownPsp, kBreakIgnoreAt));
  DosSetVector(machine, 0x24, HookAddress(state.ownPsp, kCriticalErrorIgnoreAt));
  DosSetVector(machine, 0x1B, HookAddress(state.ownPsp, kBreakIgnoreAt));
  // Keys reach the BIOS without KeyboardHook: the hot key cannot start a
  // second pop-up.
  DosSetVector(machine, 0x09, state.previousKeyboard);
  state.interruptedDta = DosGetDta(machine);
  DosSetDta(machine, state.ownDta);
  // With no place found the current PSP is left alone.
  const bool switchPsp = state.pspPlaceCount > 0;
  const uint16_t interruptedPsp = switchPsp ? ReadCurrentPsp(machine, state) : 0;
  if (switchPsp) WriteCurrentPsp(machine, state, state.ownPsp);

  // Counted even when no routine is set.
  ++state.popUps;
  if (state.popUpRoutine != nullptr) state.popUpRoutine(state.popUpContext);

  if (switchPsp) WriteCurrentPsp(machine, state, interruptedPsp);
  DosSetDta(machine, state.interruptedDta);
  DosSetVector(machine, 0x23, state.interruptedCtrlC);
  DosSetVector(machine, 0x24, state.interruptedCriticalError);
  DosSetVector(machine, 0x1B, state.interruptedCtrlBreak);
  // The saved vector is used rather than KeyboardHook's address, because a program loaded after
  // the installation may have hooked 09h in front of it.
  DosSetVector(machine, 0x09, state.interruptedKeyboard);
}

}  // namespace pelu
