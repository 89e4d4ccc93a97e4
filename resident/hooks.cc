/*
 * Chains each hooked interrupt to its previous handler and decides when the hot key may open a
 * pop-up. VideoHook and DiskHook keep counts in the shared ResidentState while a BIOS call runs;
 * KeyboardHook and IdleHook test those counts after their own previous handler returns, and
 * PopUpActive lets one check at a time through to EnterPopUp.
 */
#include "resident/hooks.h"

#include "pc/bios_data.h"
#include "pc/interrupts.h"
#include "resident/pop_up.h"
#include "resident/resident_state.h"

namespace pelu {
namespace {

ResidentState& State(void* context) { return *static_cast<ResidentState*>(context); }

// Claims the check: PopUpActive is tested and set as one step with
// interrupts off, so that neither hook can start a pop-up inside another.
bool Claim(pc::Machine& machine, ResidentState& state) {
  machine.cpu.interruptsEnabled = false;
  if (state.PopUpActive != 0) return false;
  state.PopUpActive = 1;
  machine.cpu.interruptsEnabled = true;
  return true;
}

// Flags outside the mask are ignored, so mask 0006h matches 0026h but not 0004h; a mask of 0 would
// match at every check.
bool HotKeyHeld(const pc::Machine& machine, const ResidentState& state) {
  return (ReadShiftFlags(machine) & state.hotKeyMask) == state.hotKeyMask;
}

bool InDos(const pc::Machine& machine, const ResidentState& state) {
  return machine.memory.Read8(state.inDosAddress.segment, state.inDosAddress.offset) != 0;
}

// What both hooks do once the previous handler has run.
void CheckAndPopUp(pc::Machine& machine, ResidentState& state, bool testInDos) {
  if (!Claim(machine, state)) return;
  if (HotKeyHeld(machine, state) && state.VideoBusy == 0 && state.DiskBusy == 0 &&
      !(testInDos && InDos(machine, state))) {
    // PopUpActive stays 1 until EnterPopUp returns, so a check made during the pop-up fails in
    // Claim.
    EnterPopUp(machine, state);
  }
  state.PopUpActive = 0;
}

}  // namespace

uint16_t ReadShiftFlags(const pc::Machine& machine) {
  return machine.memory.Read16(pc::kBiosDataSegment, pc::kKeyboardFlags);
}

void KeyboardHook(pc::Machine& machine, pc::Registers& regs, void* context) {
  ResidentState& state = State(context);
  // The previous handler has to run first, because it brings the shift flags up to date for
  // HotKeyHeld.
  pc::CallHandler(machine, state.previousKeyboard, regs);
  CheckAndPopUp(machine, state, /*testInDos=*/true);
}

void IdleHook(pc::Machine& machine, pc::Registers& regs, void* context) {
  ResidentState& state = State(context);
  pc::CallHandler(machine, state.previousIdle, regs);
  CheckAndPopUp(machine, state, /*testInDos=*/false);
}

void VideoHook(pc::Machine& machine, pc::Registers& regs, void* context) {
  ResidentState& state = State(context);
  // A count rather than a flag: when one video call raises another, the inner return leaves 1 and
  // pop-ups stay blocked until the outer call ends.
  ++state.VideoBusy;
  pc::CallHandler(machine, state.previousVideo, regs);
  --state.VideoBusy;
}

void DiskHook(pc::Machine& machine, pc::Registers& regs, void* context) {
  ResidentState& state = State(context);
  ++state.DiskBusy;
  pc::CallHandler(machine, state.previousDisk, regs);
  --state.DiskBusy;
}

void BreakIgnore(pc::Machine&, pc::Registers&, void*) {}

void CriticalErrorIgnore(pc::Machine&, pc::Registers& regs, void*) { regs.ax = 0; }

}  // namespace pelu
