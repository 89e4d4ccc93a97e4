// A PC with DOS and a program that installs itself resident, for the tests
// of the installer, the hooks and the pop-up.  Header only: it is included by
// the test files alone.
#ifndef PELU_RESIDENT_RESIDENT_TEST_SUPPORT_H_
#define PELU_RESIDENT_RESIDENT_TEST_SUPPORT_H_

#include <cstdint>
#include <functional>
#include <vector>

#include "pc/bios_data.h"
#include "pc/dos.h"
#include "pc/interrupts.h"
#include "pc/keyboard_bios.h"
#include "pc/machine.h"
#include "pc/scan_codes.h"
#include "resident/install.h"
#include "resident/resident_state.h"

namespace pelu {

// The program that goes resident: its PSP and the top of its stack, 76006
// bytes above the PSP as the program itself sets them, so that the resident
// size the tests see is the program's.
inline constexpr uint16_t kOwnPsp = 0x0A00;
inline constexpr pc::FarPtr kOwnStackTop{0x1B8F, 0x0FF6};  // linear A000h + 76006
// The program that is running when the hot key comes.
inline constexpr uint16_t kOtherPsp = 0x3000;
inline constexpr pc::FarPtr kOtherStack{0x3100, 0x0FFE};
inline constexpr pc::FarPtr kOtherDta{0x3000, 0x0200};

inline constexpr uint16_t kCtrlLeftShift = pc::kCtrlHeld | pc::kLeftShiftHeld;

// What a pop-up routine saw, and what it should do while it runs.
struct PopUpProbe {
  int runs = 0;
  pc::FarPtr stack;
  pc::FarPtr dta;
  uint16_t psp = 0;
  bool interruptsEnabled = false;
  pc::FarPtr vector09, vector1B, vector23, vector24;
  std::function<void()> action;
};

// A handler of the interrupted program, counting its calls.
struct CountingHandler {
  int calls = 0;
};

inline void CountCall(pc::Machine&, pc::Registers&, void* context) {
  ++static_cast<CountingHandler*>(context)->calls;
}

struct ResidentMachine {
  pc::Machine machine;
  pc::Dos dos;
  ResidentState state;
  PopUpProbe probe;

  ResidentMachine() {
    StartDos(machine, dos);
    StartProgram(machine, dos, kOwnPsp, kOwnStackTop);
  }

  uint16_t Install(uint16_t mask = kCtrlLeftShift) {
    return InstallResident(machine, state, ProgramStart{kOwnPsp, kOwnStackTop}, Probe, this, mask,
                           ResidentMarker);
  }

  // After the resident copy has ended: DOS starts another program, which
  // sets its own DTA.
  void StartOther() {
    StartProgram(machine, dos, kOtherPsp, kOtherStack);
    machine.memory.WriteFar(pc::kDosDataSegment, pc::kCurrentDtaOffset, kOtherDta);
  }

  void Keys(const std::vector<uint8_t>& codes) {
    for (uint8_t c : codes) pc::RaiseKeyboardInterrupt(machine, c);
  }

  void Idle() {
    pc::Registers regs;
    pc::Interrupt(machine, 0x28, regs);
  }

  uint16_t VectorWord(uint8_t v) const { return pc::GetVector(machine, v).segment; }

  static void Probe(void* context) {
    auto* self = static_cast<ResidentMachine*>(context);
    PopUpProbe& p = self->probe;
    pc::Machine& m = self->machine;
    ++p.runs;
    p.stack = m.cpu.stack;
    p.dta = pc::CurrentDta(m);
    p.psp = pc::CurrentPsp(m, self->dos);
    p.interruptsEnabled = m.cpu.interruptsEnabled;
    p.vector09 = pc::GetVector(m, 0x09);
    p.vector1B = pc::GetVector(m, 0x1B);
    p.vector23 = pc::GetVector(m, 0x23);
    p.vector24 = pc::GetVector(m, 0x24);
    if (p.action) p.action();
  }
};

}  // namespace pelu

#endif  // PELU_RESIDENT_RESIDENT_TEST_SUPPORT_H_
