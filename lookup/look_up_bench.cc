// Look-ups per second on the WordNet dictionary, over typed words of three
// kinds: WordNet lemmas as they stand, inflected ones and misspelt ones; and
// the whole-process time of one pelu-query lookup.  Skipped when the built
// dictionary is missing (PELU_DATA names another file).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dictfile/data_file.h"
#include "dictfile/dictionary.h"
#include "lookup/look_up.h"

extern char** environ;

namespace pelu {
namespace {

std::string DataPath() {
  const char* path = std::getenv("PELU_DATA");
  return path != nullptr ? path : PELU_BUILD_DATA_DIR "/PELU.dat";
}

struct Loaded {
  PosixDataFile file;
  Dictionary dict;
  bool ok = false;
};

const Loaded& Data() {
  static const std::unique_ptr<Loaded> loaded = [] {
    auto l = std::make_unique<Loaded>();
    l->ok =
        l->file.Open(DataPath().c_str()) && LoadDictionary(l->file, l->dict) == LoadResult::Loaded;
    return l;
  }();
  return *loaded;
}

// Every 40th one-word lemma of 3 to 12 letters from WordNet's noun, verb and
// adjective indexes.
std::vector<std::string> Lemmas() {
  std::vector<std::string> words;
  const char* const files[] = {"/usr/share/wordnet/index.noun", "/usr/share/wordnet/index.verb",
                               "/usr/share/wordnet/index.adj"};
  int n = 0;
  for (const char* path : files) {
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) continue;
    char line[4096];
    while (std::fgets(line, sizeof line, file) != nullptr) {
      const size_t length = std::strcspn(line, " \n");
      bool letters = length >= 3 && length <= 12;
      for (size_t i = 0; letters && i < length; ++i) letters = line[i] >= 'a' && line[i] <= 'z';
      if (letters && n++ % 40 == 0) words.emplace_back(line, length);
    }
    std::fclose(file);
  }
  return words;
}

// The lemmas as typed, with a regular ending, and with one slip of the
// fingers (a letter dropped, two swapped, or one doubled), in turn.
const std::vector<std::string>& TypedWords() {
  static const std::vector<std::string> typed = [] {
    std::vector<std::string> out;
    const char* const endings[] = {"s", "ed", "ing", "er"};
    int i = 0;
    for (const std::string& w : Lemmas()) {
      out.push_back(w);
      out.push_back(w + endings[i % 4]);
      std::string slip = w;
      const size_t at = 1 + i % (w.size() - 1);
      switch (i % 3) {
        case 0:
          slip.erase(at, 1);
          break;
        case 1:
          std::swap(slip[at - 1], slip[at]);
          break;
        default:
          slip.insert(at, 1, slip[at]);
          break;
      }
      out.push_back(slip.substr(0, kTypedWordLength));
      ++i;
    }
    return out;
  }();
  return typed;
}

void BM_LookUp(benchmark::State& state) {
  const Loaded& data = Data();
  if (!data.ok) {
    state.SkipWithError(("no dictionary at " + DataPath()).c_str());
    return;
  }
  const std::vector<std::string>& words = TypedWords();
  if (words.empty()) {
    state.SkipWithError("WordNet index files not found under /usr/share/wordnet");
    return;
  }
  auto s = std::make_unique<LookUpState>();
  size_t next = 0;
  int64_t found = 0;
  for (auto _ : state) {
    const std::string& w = words[next];
    next = (next + 1) % words.size();
    std::memcpy(s->TypedWord, w.c_str(), w.size() + 1);
    LookUp(data.dict, *s);
    found += s->MatchGrade != kGradeNone;
    benchmark::DoNotOptimize(s->MatchGrade);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["lookups_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["found_pct"] =
      100.0 * static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["words"] = static_cast<double>(words.size());
}
BENCHMARK(BM_LookUp);

// One pelu-query lookup process, from spawn to exit.
void BM_QueryProcess(benchmark::State& state) {
  const std::string tool = PELU_BUILD_DIR "/tools/pelu-query";
  const std::string data = DataPath();
  if (access(tool.c_str(), X_OK) != 0 || access(data.c_str(), R_OK) != 0) {
    state.SkipWithError(("needs " + tool + " and " + data).c_str());
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string args[] = {tool, "lookup", "--data", data, "knight"};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(),
                  args[3].data(), args[4].data(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("spawn failed");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_QueryProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelu
