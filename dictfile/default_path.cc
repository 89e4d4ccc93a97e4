#include "dictfile/default_path.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "dictfile/displayed_text.h"

namespace pelu {
namespace {

constexpr char kDataFileName[] = "/PELU.dat";

// True when path is dir itself or lies below it ("/a/build" does not contain
// "/a/build-asan/x").
bool Inside(const char* path, const char* dir) {
  size_t n = std::strlen(dir);
  while (n > 1 && dir[n - 1] == '/') --n;
  if (std::strncmp(path, dir, n) != 0) return false;
  return path[n] == '/' || path[n] == 0;
}

}  // namespace

const char* DataPathFor(const char* exePath, const char* buildDir, const char* buildDataDir,
                        const char* installDataDir) {
  static char path[PATH_MAX + sizeof(kDataFileName)];
  // The configured build directory may itself be reached through a link.
  char resolved[PATH_MAX];
  const char* dir = realpath(buildDir, resolved) != nullptr ? resolved : buildDir;
  const bool inBuild = exePath != nullptr && (Inside(exePath, dir) || Inside(exePath, buildDir));
  std::snprintf(path, sizeof(path), "%s%s", inBuild ? buildDataDir : installDataDir, kDataFileName);
  return path;
}

void WriteDisplayedPath(const char* path, std::FILE* out) { WriteDisplayedText(path, out); }

const char* DefaultDataPath() {
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  const char* exePath = nullptr;
  if (n > 0) {
    exe[n] = 0;
    exePath = exe;
  }
  return DataPathFor(exePath, PELU_BUILD_DIR, PELU_BUILD_DATA_DIR, PELU_INSTALL_DATA_DIR);
}

}  // namespace pelu
