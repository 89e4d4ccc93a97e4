// What a frame costs: a full repaint, a typed character, and an unchanged
// page (the poll during a long scan presents often).
#include <benchmark/benchmark.h>

#include <string>

#include "term/presenter.h"

namespace pelu::term {
namespace {

// Characters run from 0xB0 to 0xCF and the attribute steps from 0x1A to 0x1D every 20 columns, so
// neighbouring cells always differ in character while each row holds just four runs of one
// attribute.
pc::TextPage BusyPage() {
  pc::TextPage page;
  for (int r = 0; r < pc::kTextRows; ++r) {
    for (int c = 0; c < pc::kTextColumns; ++c) {
      page.cells[r][c] = {static_cast<uint8_t>(0xB0 + (r + c) % 32),
                          static_cast<uint8_t>(0x1A + (c / 20))};
    }
  }
  return page;
}

void BM_FullRepaint(benchmark::State& state) {
  Presenter presenter(static_cast<ColourMode>(state.range(0)));
  const pc::TextPage page = BusyPage();
  std::string out;
  for (auto _ : state) {
    // Without this the second pass would find the page already shown and append nothing.
    presenter.Invalidate();
    out.clear();
    presenter.Render(page, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
// The argument is cast straight to ColourMode, so the range has to stay within that enum's values.
BENCHMARK(BM_FullRepaint)->DenseRange(0, 3);

void BM_OneCellChanged(benchmark::State& state) {
  Presenter presenter(ColourMode::k256);
  pc::TextPage page = BusyPage();
  std::string out;
  presenter.Render(page, out);
  uint8_t c = 'a';
  for (auto _ : state) {
    // Stepping the letter, with z wrapping to a, makes each pass differ from the last in exactly
    // one cell.
    page.cells[4][14].character = c = static_cast<uint8_t>(c == 'z' ? 'a' : c + 1);
    out.clear();
    presenter.Render(page, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_OneCellChanged);

void BM_Unchanged(benchmark::State& state) {
  Presenter presenter(ColourMode::k256);
  const pc::TextPage page = BusyPage();
  std::string out;
  presenter.Render(page, out);
  for (auto _ : state) {
    out.clear();
    presenter.Render(page, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Unchanged);

}  // namespace
}  // namespace pelu::term
