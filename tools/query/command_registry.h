// pelu-query's commands.  Each command lives in its own file and registers
// itself at start-up, so adding a command touches no other file.
#ifndef PELU_TOOLS_QUERY_COMMAND_REGISTRY_H_
#define PELU_TOOLS_QUERY_COMMAND_REGISTRY_H_

namespace pelu {

struct QueryCommand {
  const char* name;   // the word after pelu-query
  const char* usage;  // one line: "key [--raw] [--json] WORD..."
  const char* help;   // a few lines for --help
  // argv[0] is the command name; returns the exit status.
  int (*run)(int argc, char** argv);
};

inline constexpr int kMaxQueryCommands = 16;

// Called from a static initialiser in each command's file.  Returns true so
// that the call can initialise a constant.
bool RegisterQueryCommand(const QueryCommand& command);

// The registered commands, sorted by name; count receives their number.
const QueryCommand* QueryCommands(int& count);

const QueryCommand* FindQueryCommand(const char* name);

}  // namespace pelu

#endif  // PELU_TOOLS_QUERY_COMMAND_REGISTRY_H_
