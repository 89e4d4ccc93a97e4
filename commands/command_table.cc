#include "commands/command_table.h"

#include <cstring>
#include <iterator>

namespace pelu {
namespace {

// Sorted by name, as --help lists them.
constexpr const QueryCommand* kCommands[] = {
    &kPipeCommand,     // -a
    &kCheckCommand,    // check
    &kDefineCommand,   // define
    &kKeyCommand,      // key
    &kLookUpCommand,   // lookup
    &kRespellCommand,  // respell
    &kScanCommand,     // scan
    &kSpellCommand,    // spell
    &kSuggestCommand,  // suggest
};

}  // namespace

const QueryCommand* const* QueryCommands(int& count) {
  count = static_cast<int>(std::size(kCommands));
  return kCommands;
}

const QueryCommand* FindQueryCommand(const char* name) {
  for (const QueryCommand* command : kCommands) {
    if (std::strcmp(command->name, name) == 0) return command;
  }
  return nullptr;
}

}  // namespace pelu
