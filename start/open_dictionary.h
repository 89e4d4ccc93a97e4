// Opening and loading the data file the command line names, with the one
// report that can stop the program before its window opens.
#ifndef PELU_START_OPEN_DICTIONARY_H_
#define PELU_START_OPEN_DICTIONARY_H_

#include <cstdio>

#include "dictfile/data_file.h"
#include "dictfile/dictionary.h"
#include "start/command_line.h"

namespace pelu {

// Opens and loads the data file: defaultHostPath when the command line names
// no directory, else the mapped data path.  A path too long for the data path,
// a file that cannot be opened and a file that LoadDictionary refuses are all
// reported as not found on out, naming the host path.  Only an absent file
// gets nothing more; for a file that is there but refused, err says why: the
// system's reason it cannot be opened, that it is a directory, or which rule
// of the layout it broke.  Returns false after such a report.
bool OpenDictionary(const CommandLine& commandLine, const char* defaultHostPath,
                    PosixDataFile& file, Dictionary& dict, std::FILE* out, std::FILE* err);

}  // namespace pelu

#endif  // PELU_START_OPEN_DICTIONARY_H_
