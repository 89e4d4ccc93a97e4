// Where the programs find their own dictionary when no data file is named:
// the build tree's copy when the running executable lies in the build tree,
// else the copy installed beside the executable (an install moved to another
// prefix keeps working), else the one in the configured install directory.
// Every program and tool takes its default from DefaultDataPath.
#ifndef PELU_DICTFILE_DEFAULT_PATH_H_
#define PELU_DICTFILE_DEFAULT_PATH_H_

#include <cstdio>

namespace pelu {

// The directories a build was configured with.
struct DataDirectories {
  const char* buildDir;      // the build tree
  const char* buildDataDir;  // where the build tree keeps PELU.dat
  // The installed data directory relative to the installed programs'
  // directory ("../share/pelu"), or an absolute directory.
  const char* dataDirFromBin;
  const char* installDataDir;  // the configured installed data directory
};

// The data path for an executable at exePath (an absolute path with symbolic
// links resolved, or nullptr when unknown):
//   buildDataDir/PELU.dat when exePath lies inside buildDir;
//   else <exePath's directory>/dataDirFromBin/PELU.dat when that file exists;
//   else installDataDir/PELU.dat when that file exists;
//   else the first of these two that was tried, for the not-found report.
// ".." steps in dataDirFromBin are taken off the directory, so the path reads
// "/opt/pelu/share/pelu/PELU.dat", not "/opt/pelu/bin/../share/...".  Returns
// static storage, valid until the next call.
const char* DataPathFor(const char* exePath, const DataDirectories& dirs);

// Writes path to out as a message shows it (WriteDisplayedText).
void WriteDisplayedPath(const char* path, std::FILE* out);

// DataPathFor the running executable (/proc/self/exe) with the directories
// this build was configured with.
const char* DefaultDataPath();

}  // namespace pelu

#endif  // PELU_DICTFILE_DEFAULT_PATH_H_
