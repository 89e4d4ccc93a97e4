// The resident host's work on every byte the child writes, besides passing
// it on: the tracker's scan and the screen model, for plain text, coloured
// text and the wide characters of an East Asian text.
#include <benchmark/benchmark.h>

#include <string>

#include "session/output_tracker.h"
#include "session/screen_model.h"

namespace pelu::session {
namespace {

std::string Output(int kind) {
  std::string line;
  switch (kind) {
    case 0:
      line = "drwxr-xr-x  2 user user  4096 Dec 22 15:00 some-directory-name\r\n";
      break;
    case 1:
      line =
          "\x1b[1;34mdir\x1b[0m  \x1b[32mscript.sh\x1b[0m  \x1b[38;5;208mnotes\x1b[0m "
          "\x1b[48;2;10;20;30mmarked\x1b[0m plain text follows here\r\n";
      break;
    default:
      line =
          "\xe6\xbc\xa2\xe5\xad\x97\xe3\x81\xae\xe6\x96\x87\xe7\xab\xa0 "
          "\xe6\xbc\xa2\xe5\xad\x97\xe3\x81\xae\xe6\x96\x87\xe7\xab\xa0\r\n";
      break;
  }
  std::string out;
  while (out.size() < (1u << 20)) out += line;
  return out;
}

void BM_ChildOutput(benchmark::State& state) {
  const std::string output = Output(static_cast<int>(state.range(0)));
  ScreenModel model(24, 80);
  OutputTracker tracker;
  for (auto _ : state) {
    // In reads of 4 KiB, as they come from the pseudo-terminal.
    for (size_t at = 0; at < output.size(); at += 4096) {
      const char* p = output.data() + at;
      const size_t n = std::min<size_t>(4096, output.size() - at);
      tracker.Scan(p, n);
      size_t begin = 0, end = 0;
      const bool glyph = tracker.LastGlyph(begin, end);
      model.FeedNotingWrap(p, n, glyph, begin, end);
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(output.size()));
}
BENCHMARK(BM_ChildOutput)->Arg(0)->Arg(1)->Arg(2)->ArgName("plain_coloured_wide");

}  // namespace
}  // namespace pelu::session
