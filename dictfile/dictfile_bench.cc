// Loading a full-size data file, reading buckets, and copying out and
// expanding definitions, over a file of 5660 buckets made in memory.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dictfile/bucket_read.h"
#include "dictfile/definition.h"
#include "dictfile/entry.h"
#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// 5660 buckets of 9 slots each: one-, two- and three-slot entries with coded
// definition text.
const std::vector<uint8_t>& FullSizeFile() {
  // Built on the first call and then shared. The benchmarks call this before their timed loops, so
  // building the file stays out of the figures.
  static const std::vector<uint8_t> bytes = [] {
    TestDictionary d;
    d.extraEndings = 225;
    // A hex escape takes every hex digit after it, so "\x3Cdomestic" would swallow the d. Ending
    // the literal after the escape prevents that.
    const std::string shortText =
        "a \x3C"
        "domestic cat";
    const std::string longText =
        "\x7D"
        "act"
        "\x40"
        "looking"
        "\x5B"
        "listening"
        "\x02"
        "a place"
        "\x5F"
        "others";
    const std::string longestText = longText +
                                    "\x5C"
                                    "seeing"
                                    "\x06"
                                    "night"
                                    "\x5B"
                                    "day";
    // Nine slots in each of 5660 buckets make 50940, which still fits the header's 16-bit slot
    // count.
    for (int b = 0; b < 5660; ++b) {
      const int32_t number = 400 + 4 * b;
      for (int e = 0; e < 2; ++e) {
        d.entries.push_back({.headword = "word", .definition = shortText, .bucket = number});
        d.entries.push_back({.headword = "word", .definition = longText, .bucket = number});
      }
      d.entries.push_back(
          {.headword = "word", .definition = longestText, .split = 40, .bucket = number});
    }
    return BuildDictFile(d);
  }();
  return bytes;
}

void BM_LoadDictionary(benchmark::State& state) {
  MemoryDataFile file(FullSizeFile());
  auto dict = std::make_unique<Dictionary>();
  // Each pass also pays for clearing the dictionary, because LoadDictionary starts by resetting
  // it.
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadDictionary(file, *dict));
  }
}
BENCHMARK(BM_LoadDictionary);

void BM_ReadBucket(benchmark::State& state) {
  auto t = LoadTestBytes(FullSizeFile());
  static char buffer[350 * 30 + 1];
  int b = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadBucket(t->dict, static_cast<uint16_t>(400 + 4 * b), buffer, 350));
    // Steps through bucket numbers 400, 404 and so on up to 23036, then wraps, so successive reads
    // ask for different buckets.
    b = (b + 1) % 5660;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadBucket);

void BM_SplitAndExpandBucket(benchmark::State& state) {
  auto t = LoadTestBytes(FullSizeFile());
  static char buffer[350 * 30 + 1];
  // Read once, outside the timed loop, so that only splitting and expanding are measured.
  const int16_t n = ReadBucket(t->dict, 400, buffer, 350);
  DefinitionBuffer def;
  int64_t entries = 0;
  for (auto _ : state) {
    // Moves on by the length of the entry just handled: 1 + 2 + 1 + 2 + 3 slots cover the bucket's
    // nine.
    for (int s = 0; s < n; s += EntrySlots(buffer + 30 * s, static_cast<int16_t>(n - s))) {
      SplitEntry(buffer + 30 * s, static_cast<int16_t>(n - s), def);
      ExpandDefinition(def);
      benchmark::DoNotOptimize(def.text[0]);
      ++entries;
    }
  }
  // Counts entries, not passes, since one pass handles a whole bucket.
  state.SetItemsProcessed(entries);
}
BENCHMARK(BM_SplitAndExpandBucket);

}  // namespace
}  // namespace pelu
