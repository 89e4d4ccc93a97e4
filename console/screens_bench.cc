// Drawing the fixed screens through the PC model (every PutText character is
// two BIOS calls).
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "console/screens.h"
#include "pc/machine.h"

namespace pelu {
namespace {

void BM_DrawScreen(benchmark::State& state) {
  pc::Machine machine;
  Console console(machine);
  const auto type = static_cast<ScreenType>(state.range(0));
  for (auto _ : state) DrawScreen(console, type);
}
BENCHMARK(BM_DrawScreen)->Arg(0)->Arg(4);

void BM_ClearResultArea(benchmark::State& state) {
  pc::Machine machine;
  Console console(machine);
  for (auto _ : state) ClearArea(console, 3, 23, 4, 3);
}
BENCHMARK(BM_ClearResultArea);

}  // namespace
}  // namespace pelu
