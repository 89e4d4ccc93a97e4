// pelu-mkdict's command line for a data file (every form but --lexicon):
// the options read into one struct, and checked against each other.
#ifndef PELU_TOOLS_MKDICT_BUILD_OPTIONS_H_
#define PELU_TOOLS_MKDICT_BUILD_OPTIONS_H_

#include <string>
#include <vector>

#include "builder/dictionary_builder.h"
#include "builder/word_levels.h"

namespace pelu {

struct MkdictOptions {
  std::string output;
  std::string wordnetDir = "/usr/share/wordnet";
  std::string textPath, dumpPath, addPath, vocabularyPath, sourceName, frequencyPath, targetsPath;
  std::vector<WordListFile> lists;
  BuildOptions build;
  bool verify = false, quiet = false, accuracy = false, skipBad = false, entriesGiven = false,
       sourceGiven = false;
  MkdictOptions() {
    build.threeSlotTop = 4000;
    build.maxEntries = 32000;
  }
};

// What ParseMkdictOptions returns when the build is to go on; anything else
// is the exit status (0 after --help or --version, 2 for bad arguments,
// said on standard error).
inline constexpr int kBuildGoesOn = -1;

int ParseMkdictOptions(int argc, char** argv, MkdictOptions& options);

}  // namespace pelu

#endif  // PELU_TOOLS_MKDICT_BUILD_OPTIONS_H_
