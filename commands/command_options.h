// The options of the pelu-query commands that take words or files (define,
// suggest, lookup, spell): flags such as --json, options that take the next
// argument (--data FILE, -n N), --help and -h, and "--", after which every
// argument is a word.  Without "--", an argument that begins with "-" and is
// longer than that is an option; any other is a word.
//
//   bool json = false;
//   const char* data = nullptr;
//   const CommandOption options[] = {FlagOption("--json", json),
//                                    FileOption("--data", data)};
//   std::vector<const char*> words;
//   int status = 0;
//   if (!ParseCommandOptions(argc, argv, kDefineCommand, options, words, status))
//     return status;
#ifndef PELU_COMMANDS_COMMAND_OPTIONS_H_
#define PELU_COMMANDS_COMMAND_OPTIONS_H_

#include <initializer_list>
#include <vector>

#include "commands/command_table.h"

namespace pelu {

struct CommandOption {
  const char* name;              // "--json", "-n"
  bool* flag = nullptr;          // a flag, set when given (nullptr: ignored)
  const char** value = nullptr;  // an option's argument, for a file
  int* count = nullptr;          // or for a number from minCount to maxCount
  int minCount = 0, maxCount = 0;
};

inline CommandOption FlagOption(const char* name, bool& flag) { return {name, &flag}; }
// A flag that is still accepted and now changes nothing.
inline CommandOption IgnoredOption(const char* name) { return {name}; }
inline CommandOption FileOption(const char* name, const char*& value) {
  return {name, nullptr, &value};
}
inline CommandOption CountOption(const char* name, int& count, int minCount, int maxCount) {
  return {name, nullptr, nullptr, &count, minCount, maxCount};
}

// Reads argv[1] to argv[argc - 1] (argv[0] is the command name) into the
// options' targets and words, in order.  True when the command is to run;
// otherwise false and status is the exit status: 0 after printing the
// command's usage and help (--help or -h), 2 after one line "pelu-query
// NAME: ERROR" on standard error ("unknown option -x", "--data needs a
// file", "-n needs a number", "-n takes 1 to 100, not 0"; the arguments
// shown as QuotedText shows them).
bool ParseCommandOptions(int argc, char** argv, const QueryCommand& command,
                         std::initializer_list<CommandOption> options,
                         std::vector<const char*>& words, int& status);

}  // namespace pelu

#endif  // PELU_COMMANDS_COMMAND_OPTIONS_H_
