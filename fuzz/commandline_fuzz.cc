// Command lines of arbitrary bytes: the program's own (data directory, hot
// keys, colours) and pelu-query's word arguments.  The input is split at zero
// bytes into at most 16 arguments, each in a heap buffer of its exact size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/output.h"
#include "fuzz/check.h"
#include "soundkey/sound_key.h"
#include "start/command_line.h"

namespace pelu {
namespace {

// Cuts the input into an argument vector shaped like the one main receives, then gives that same
// vector to the program's own parser and twice to the word-argument parser, without and with raw
// words allowed. The limit counts the program name in slot 0, so at most 15 arguments come from
// the input and bytes beyond them are ignored.
constexpr size_t kMaxArguments = 16;

void ProgramCommandLine(int argc, char** argv) {
  const CommandLine cl = ParseCommandLine(argc, argv);
  Check(strnlen(cl.dataPath, sizeof cl.dataPath) < sizeof cl.dataPath, "data path not terminated");
  Check(cl.usesDefault == (cl.directoryArg == nullptr), "default path and directory disagree");
  const std::string host = HostDataPath(cl, "/usr/share/pelu/PELU.dat");
  Check(host.find('\\') == std::string::npos, "a backslash left in the host path");
  char small[8];
  const size_t length = MapDosPath(host.c_str(), small, sizeof small);
  // The returned length is that of the whole mapped path, even when the copy is cut: a length of
  // 20 must leave 7 characters and the terminator.
  Check(strnlen(small, sizeof small) == (length < sizeof small ? length : sizeof small - 1),
        "cut host path of the wrong length");
}

void QueryWords(int argc, char** argv, bool allowRaw) {
  WordArguments arguments;
  std::string error;
  if (ParseWordArguments(argc, argv, allowRaw, arguments, error) != ParseResult::kWords) return;
  for (const char* word : arguments.words) {
    Check(std::strlen(word) <= static_cast<size_t>(kMaxWordArgument), "over-long word taken");
    // Exactly the longest accepted word and its terminator, so the coded form has no spare room to
    // grow into.
    std::unique_ptr<char[]> coded(new char[kMaxWordArgument + 1]);
    PrepareWord(word, arguments.raw, coded.get());
    const std::string json = JsonString(coded.get());
    Check(json.size() >= 2 && json.front() == '"' && json.back() == '"', "JSON string not quoted");
    // Results are dropped; these calls only have to survive whatever coding produced.
    ReadableWord(coded.get());
    ReadableKey(coded.get());
  }
}

int FuzzCommandLine(const uint8_t* data, size_t size) {
  std::vector<std::unique_ptr<char[]>> storage;
  std::vector<char*> argv;
  storage.emplace_back(new char[5]);
  std::memcpy(storage.back().get(), "pelu", 5);
  argv.push_back(storage.back().get());
  size_t at = 0;
  // With at equal to size one more, empty argument is made, so empty input gives one and so does a
  // trailing zero byte.
  while (at <= size && argv.size() < kMaxArguments) {
    const size_t length = strnlen(reinterpret_cast<const char*>(data) + at, size - at);
    storage.emplace_back(new char[length + 1]);
    std::memcpy(storage.back().get(), data + at, length);
    storage.back()[length] = '\0';
    argv.push_back(storage.back().get());
    at += length + 1;
  }
  const int argc = static_cast<int>(argv.size());
  // Added after argc is taken, so argv[argc] is null and not counted.
  argv.push_back(nullptr);
  ProgramCommandLine(argc, argv.data());
  QueryWords(argc, argv.data(), false);
  QueryWords(argc, argv.data(), true);
  return 0;
}

}  // namespace
}  // namespace pelu

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pelu::FuzzCommandLine(data, size);
}
