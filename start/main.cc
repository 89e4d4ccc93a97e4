// pelu: the dictionary window.  Reads the command line, opens and loads the
// data file, and runs the window once, or stays resident with a hot-key
// option.
#include <cstdio>

#include "dictfile/data_file.h"
#include "dictfile/default_path.h"
#include "dictfile/dictionary.h"
#include "start/command_line.h"
#include "start/interactive_run.h"
#include "start/open_dictionary.h"
#include "start/resident_program.h"
#include "start/usage.h"

int main(int argc, char** argv) {
  if (pelu::WantsUsage(argc, argv)) {
    pelu::PrintUsage(stdout);
    return 0;
  }
  if (pelu::WantsVersion(argc, argv)) {
    pelu::PrintVersion(stdout);
    return 0;
  }
  const pelu::CommandLine commandLine = pelu::ParseCommandLine(argc, argv);
  // The file is opened before the run mode is chosen, so a missing one is
  // reported whatever the options.
  static pelu::PosixDataFile file;
  static pelu::Dictionary dict;
  if (!pelu::OpenDictionary(commandLine, pelu::DefaultDataPath(), file, dict, stdout, stderr)) {
    return 1;
  }
  if (commandLine.hotKeyText[0] != '\0') return pelu::RunResidentProgram(commandLine, dict);
  return pelu::RunInteractive(commandLine.colours, dict, file, stderr);
}
