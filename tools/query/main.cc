// pelu-query: the dictionary's look-up, scan, key and file checks from the
// command line, for scripts.  The commands are listed in command_table.h.
#include <cstdio>
#include <cstring>

#include "commands/command_table.h"
#include "commands/spell_text.h"
#include "dictfile/displayed_text.h"

namespace {

void PrintHelp(std::FILE* out) {
  std::fprintf(out,
               "usage: pelu-query COMMAND [OPTIONS] [ARGS...]\n"
               "       pelu-query --help | --version\n\n"
               "Each command states its exit status; 2 is always bad arguments.\n\n"
               "commands:\n");
  int count = 0;
  const pelu::QueryCommand* const* commands = pelu::QueryCommands(count);
  for (int i = 0; i < count; ++i) {
    std::fprintf(out, "\n  pelu-query %s\n%s\n", commands[i]->usage, commands[i]->help);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "pelu-query: no command given (see pelu-query --help)\n");
    return 2;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
      std::strcmp(argv[1], "help") == 0) {
    PrintHelp(stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("pelu-query (Pelu) %s\n", PELU_VERSION_TEXT);
    return 0;
  }
  // As ispell answers -v and -vv (editors read the pipe's version so).
  if (std::strcmp(argv[1], "-v") == 0 || std::strcmp(argv[1], "-vv") == 0) {
    std::printf("%s\n", pelu::PipeVersionLine().c_str());
    return 0;
  }
  // The pipe also when its options come before -a (pelu-query -d en -a).
  if (argv[1][0] == '-') {
    for (int i = 2; i < argc; ++i) {
      if (std::strcmp(argv[i], "-a") == 0) return pelu::kPipeCommand.run(argc - 1, argv + 1);
    }
  }
  const pelu::QueryCommand* command = pelu::FindQueryCommand(argv[1]);
  if (command == nullptr) {
    std::fprintf(stderr, "pelu-query: unknown command '%s' (see pelu-query --help)\n",
                 pelu::QuotedText(argv[1]).c_str());
    return 2;
  }
  return command->run(argc - 1, argv + 1);
}
