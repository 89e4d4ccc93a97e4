/*
 * Walks the arguments once, left to right, and stops at the first bad one or at a request for
 * help, so which of two mistakes is reported depends on their order. Words are stored as the argv
 * pointers themselves and option values go straight to their targets, so both may be partly filled
 * when the parse returns false. status is written only on a false return.
 */
#include "commands/command_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dictfile/displayed_text.h"

namespace pelu {
namespace {

bool ParseCount(const char* text, int minCount, int maxCount, int& count) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // In "5x" end stops on the x, and in an empty text it stays at the start; both are refused. The
  // range is checked while the value is still a long, before it is narrowed to int.
  if (end == text || *end != 0 || value < minCount || value > maxCount) return false;
  count = static_cast<int>(value);
  return true;
}

bool Refuse(const QueryCommand& command, const std::string& error, int& status) {
  std::fprintf(stderr, "pelu-query %s: %s\n", command.name, error.c_str());
  status = 2;
  return false;
}

}  // namespace

bool ParseCommandOptions(int argc, char** argv, const QueryCommand& command,
                         std::initializer_list<CommandOption> options,
                         std::vector<const char*>& words, int& status) {
  bool onlyWords = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (onlyWords || a[0] != '-' || a[1] == 0) {
      words.push_back(a);
      continue;
    }
    if (std::strcmp(a, "--") == 0) {
      onlyWords = true;
      continue;
    }
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      std::printf("usage: pelu-query %s\n%s\n", command.usage, command.help);
      status = 0;
      return false;
    }
    const CommandOption* option = nullptr;
    for (const CommandOption& o : options)
      if (std::strcmp(a, o.name) == 0) option = &o;
    if (option == nullptr) return Refuse(command, "unknown option " + QuotedText(a), status);
    if (option->value == nullptr && option->count == nullptr) {
      if (option->flag != nullptr) *option->flag = true;
      continue;
    }
    const std::string name = option->name;
    // The next argument is the value whatever it looks like: in "-n -1" the -1 reaches the range
    // check and is not read as an option.
    if (++i == argc)
      return Refuse(command, name + (option->count ? " needs a number" : " needs a file"), status);
    if (option->value != nullptr) {
      *option->value = argv[i];
    } else if (!ParseCount(argv[i], option->minCount, option->maxCount, *option->count)) {
      return Refuse(command,
                    name + " takes " + std::to_string(option->minCount) + " to " +
                        std::to_string(option->maxCount) + ", not " + QuotedText(argv[i]),
                    status);
    }
  }
  return true;
}

}  // namespace pelu
