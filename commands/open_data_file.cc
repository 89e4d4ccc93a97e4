/*
 * Turns a failed open into one line on standard error, with the reason taken from the file object
 * that failed.
 */
#include "commands/open_data_file.h"

#include <cstdio>

#include "dictfile/default_path.h"

namespace pelu {

bool OpenDataFileFor(const char* command, const char* path, PosixDataFile& file) {
  if (file.Open(path)) return true;
  std::fprintf(stderr, "pelu-query %s: cannot open ", command);
  WriteDisplayedPath(path, stderr);
  std::fprintf(stderr, ": %s\n", file.OpenError());
  return false;
}

}  // namespace pelu
