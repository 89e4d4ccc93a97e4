#include "start/open_dictionary.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "dictfile/default_path.h"

namespace pelu {
namespace {

// Why a data file that is there was refused: "pelu: PATH: WHY" on err.
void SayWhy(const std::string& path, const char* why, std::FILE* err) {
  std::fputs("pelu: ", err);
  WriteDisplayedPath(path.c_str(), err);
  std::fprintf(err, ": %s\n", why);
}

}  // namespace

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
    // Only an absent file is not found and nothing more: one that is there
    // but cannot be opened (no permission, a loop of links) says why.
    const int error = errno;
    ReportNotFound(path.c_str(), out);
    // A FIFO or a device is reported as not found too; why is told on the
    // error stream.
    if (file.RefusedAsNotRegular()) {
      SayWhy(path, file.OpenError(), err);
    } else if (error != ENOENT) {
      SayWhy(path, std::strerror(error), err);
    }
    return false;
  }
  const LoadResult result = LoadDictionary(file, dict);
  if (result != LoadResult::Loaded) {
    file.Close();
    ReportNotFound(path.c_str(), out);
    struct stat status;
    const bool directory = stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    SayWhy(path, directory ? std::strerror(EISDIR) : LoadResultMessage(result), err);
    return false;
  }
  return true;
}

}  // namespace pelu
