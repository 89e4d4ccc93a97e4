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
#include "start/window_suggestions.h"
#include "suggest/form_index.h"
#include "window/main_loop.h"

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
  pelu::WindowOptions options;
  options.lookUpWord = commandLine.lookUpWord;
  static pelu::SuggestIndex suggestions;
  if (commandLine.suggest &&
      pelu::LoadWindowSuggestions(dict, pelu::HostDataPath(commandLine, pelu::DefaultDataPath()),
                                  suggestions, stderr)) {
    options.suggestions = &suggestions;
  }
  if (commandLine.hotKeyText[0] != '\0') {
    return pelu::RunResidentProgram(commandLine, dict, options);
  }
  return pelu::RunInteractive(commandLine.colours, dict, file, stderr, options);
}
