/*
 * Keeps the registered commands in one fixed array, sorted again by name after each registration,
 * so the order in which static initialisers run does not show.
 */
#include "tools/query/command_registry.h"

#include <algorithm>
#include <cstring>

namespace pelu {
namespace {

struct Registry {
  QueryCommand commands[kMaxQueryCommands];
  int count = 0;
};

// Function-local so that it exists before any other file's initialiser runs.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

bool RegisterQueryCommand(const QueryCommand& command) {
  Registry& registry = TheRegistry();
  // A full table refuses the command and leaves the others as they were.
  if (registry.count == kMaxQueryCommands) return false;
  registry.commands[registry.count++] = command;
  std::sort(
      registry.commands, registry.commands + registry.count,
      [](const QueryCommand& a, const QueryCommand& b) { return std::strcmp(a.name, b.name) < 0; });
  return true;
}

// The pointer leads into the live array: a later registration may move another command into the
// same place.
const QueryCommand* QueryCommands(int& count) {
  count = TheRegistry().count;
  return TheRegistry().commands;
}

const QueryCommand* FindQueryCommand(const char* name) {
  int count = 0;
  const QueryCommand* commands = QueryCommands(count);
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(commands[i].name, name) == 0) return &commands[i];
  }
  return nullptr;
}

}  // namespace pelu
