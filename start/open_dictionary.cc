#include "start/open_dictionary.h"

#include <string>

#include "dictfile/default_path.h"

namespace pelu {

bool OpenDictionary(const CommandLine& commandLine, const char* defaultHostPath,
                    PosixDataFile& file, Dictionary& dict, std::FILE* out, std::FILE* err) {
  const std::string path = HostDataPath(commandLine, defaultHostPath);
  if (commandLine.dataPathTooLong) {
    // The report is the not-found one, as for a missing file; why is told
    // on the error stream.
    ReportNotFound(path.c_str(), out);
    std::fputs("pelu: ", err);
    WriteDisplayedPath(commandLine.directoryArg, err);
    std::fprintf(err, ": the directory argument is too long (at most %d characters)\n",
                 kMaxDirectoryArgument);
    return false;
  }
  if (!file.Open(path.c_str())) {
    ReportNotFound(path.c_str(), out);
    // A FIFO or a device is reported as not found too; why is told on the
    // error stream.
    if (file.RefusedAsNotRegular()) {
      std::fputs("pelu: ", err);
      WriteDisplayedPath(path.c_str(), err);
      std::fprintf(err, ": %s\n", file.OpenError());
    }
    return false;
  }
  const LoadResult result = LoadDictionary(file, dict);
  if (result != LoadResult::Loaded) {
    file.Close();
    ReportNotFound(path.c_str(), out);
    std::fputs("pelu: ", err);
    WriteDisplayedPath(path.c_str(), err);
    std::fprintf(err, ": %s\n", LoadResultMessage(result));
    return false;
  }
  return true;
}

}  // namespace pelu
