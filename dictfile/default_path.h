// Where the program finds its own dictionary when no directory is given: the
// build tree's copy when the running executable lies in the build tree, else
// the installed one.
#ifndef PELU_DICTFILE_DEFAULT_PATH_H_
#define PELU_DICTFILE_DEFAULT_PATH_H_

#include <cstdio>

namespace pelu {

// The data path for an executable at exePath (an absolute path with symbolic
// links resolved): buildDataDir + "/PELU.dat" when exePath lies inside
// buildDir, else installDataDir + "/PELU.dat".  Returns one of the two given
// texts joined into static storage; valid until the next call.
const char* DataPathFor(const char* exePath, const char* buildDir, const char* buildDataDir,
                        const char* installDataDir);

// Writes path to out as a message shows it (WriteDisplayedText).
void WriteDisplayedPath(const char* path, std::FILE* out);

// DataPathFor the running executable (/proc/self/exe) with the directories
// this build was configured with.
const char* DefaultDataPath();

}  // namespace pelu

#endif  // PELU_DICTFILE_DEFAULT_PATH_H_
