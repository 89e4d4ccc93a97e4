// The presenter copies the text page out of the model for every frame.
#include <benchmark/benchmark.h>

#include "pc/video_bios.h"

namespace pelu::pc {
namespace {

void BM_ReadTextPage(benchmark::State& state) {
  Machine m;
  TextPage page;
  for (auto _ : state) {
    ReadTextPage(m, page);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_ReadTextPage);

}  // namespace
}  // namespace pelu::pc
