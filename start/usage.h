// `pelu --help`: a summary of the command line on standard output.  Arguments
// beginning with '-' mean nothing else to the program, so taking "--help" and
// "-h" for this changes no other option.
#ifndef PELU_START_USAGE_H_
#define PELU_START_USAGE_H_

#include <cstdio>

namespace pelu {

// True when an argument after the program's name is "--help" or "-h".
bool WantsUsage(int argc, const char* const* argv);

void PrintUsage(std::FILE* out);

}  // namespace pelu

#endif  // PELU_START_USAGE_H_
