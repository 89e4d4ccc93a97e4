// What the resident hooks cost a program that is not popping up: a key
// through the keyboard interrupt with and without the resident copy, and a
// BIOS video call through VideoHook.
#include <benchmark/benchmark.h>

#include "pc/bios_data.h"
#include "pc/dos.h"
#include "pc/interrupts.h"
#include "pc/keyboard_bios.h"
#include "resident/install.h"

namespace pelu {
namespace {

void NoPopUp(void*) {}

struct Setup {
  pc::Machine machine;
  pc::Dos dos;
  ResidentState state;
  explicit Setup(bool resident) {
    pc::StartDos(machine, dos);
    pc::StartProgram(machine, dos, 0x0A00, pc::FarPtr{0x1B8F, 0x0FF6});
    if (resident) {
      InstallResident(machine, state, ProgramStart{0x0A00, {0x1B8F, 0x0FF6}}, NoPopUp, nullptr,
                      pc::kLeftShiftHeld | pc::kCtrlHeld, ResidentMarker);
    }
  }
};

void BM_KeyPressAndRelease(benchmark::State& state) {
  Setup s(state.range(0) != 0);
  for (auto _ : state) {
    pc::RaiseKeyboardInterrupt(s.machine, 0x1E);
    pc::RaiseKeyboardInterrupt(s.machine, 0x9E);
    // Keep the buffer from filling.
    s.machine.memory.Write16(0x40, 0x1A, s.machine.memory.Read16(0x40, 0x1C));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeyPressAndRelease)->Arg(0)->Arg(1)->ArgName("resident");

void BM_VideoCall(benchmark::State& state) {
  Setup s(state.range(0) != 0);
  for (auto _ : state) {
    pc::Registers regs;
    regs.set_ah(0x03);  // read the cursor
    pc::Interrupt(s.machine, 0x10, regs);
    benchmark::DoNotOptimize(regs.dx);
  }
}
BENCHMARK(BM_VideoCall)->Arg(0)->Arg(1)->ArgName("resident");

}  // namespace
}  // namespace pelu
