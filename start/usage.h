// `pelu --help`: a summary of the command line on standard output, and
// `pelu --version`.  Arguments beginning with '-' mean nothing else to the
// program, so taking "--help", "-h" and "--version" for this changes no other
// option.
#ifndef PELU_START_USAGE_H_
#define PELU_START_USAGE_H_

#include <cstdio>

namespace pelu {

// True when an argument after the program's name is "--help" or "-h".
bool WantsUsage(int argc, const char* const* argv);
// True when an argument after the program's name is "--version".
bool WantsVersion(int argc, const char* const* argv);

void PrintUsage(std::FILE* out);
// One line: the program's name and the version its main screen shows.
void PrintVersion(std::FILE* out);

}  // namespace pelu

#endif  // PELU_START_USAGE_H_
