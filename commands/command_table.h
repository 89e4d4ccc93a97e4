// pelu-query's commands.  Each command lives in its own file and defines its
// QueryCommand there; the table in command_table.cc lists them all, so a new
// command is one file and one line of that table.
#ifndef PELU_COMMANDS_COMMAND_TABLE_H_
#define PELU_COMMANDS_COMMAND_TABLE_H_

namespace pelu {

struct QueryCommand {
  const char* name;   // the word after pelu-query
  const char* usage;  // one line: "key [--raw] [--json] WORD..."
  const char* help;   // a few lines for --help
  // argv[0] is the command name; returns the exit status.
  int (*run)(int argc, char** argv);
};

// Defined in the commands' own files.
extern const QueryCommand kCheckCommand;    // query_check.cc
extern const QueryCommand kDefineCommand;   // query_define.cc
extern const QueryCommand kKeyCommand;      // query_key.cc
extern const QueryCommand kLookUpCommand;   // query_lookup.cc
extern const QueryCommand kPipeCommand;     // query_pipe.cc ("-a")
extern const QueryCommand kRespellCommand;  // query_respell.cc
extern const QueryCommand kScanCommand;     // query_scan.cc
extern const QueryCommand kSpellCommand;    // query_spell.cc
extern const QueryCommand kSuggestCommand;  // query_suggest.cc

// The commands, sorted by name; count receives their number.
const QueryCommand* const* QueryCommands(int& count);

// The command of that name, or nullptr.
const QueryCommand* FindQueryCommand(const char* name);

}  // namespace pelu

#endif  // PELU_COMMANDS_COMMAND_TABLE_H_
