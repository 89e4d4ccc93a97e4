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

constexpr char kDataFileName[] = "PELU.dat";

// True when path is dir itself or lies below it ("/a/build" does not contain
// "/a/build-asan/x").
bool Inside(const char* path, const char* dir) {
  size_t n = std::strlen(dir);
  while (n > 1 && dir[n - 1] == '/') --n;
  if (std::strncmp(path, dir, n) != 0) return false;
  return path[n] == '/' || path[n] == 0;
}

// Appends relative to the directory in dir (length n, no trailing '/'; ""
// is the root), one component at a time: "." is skipped and ".." takes off
// the last component.  False when the result does not fit.
bool AppendRelative(char* dir, size_t n, size_t capacity, const char* relative) {
  const char* p = relative;
  while (*p != 0) {
    while (*p == '/') ++p;
    const char* end = p;
    while (*end != 0 && *end != '/') ++end;
    const size_t length = static_cast<size_t>(end - p);
    if (length == 2 && p[0] == '.' && p[1] == '.') {
      while (n > 0 && dir[n - 1] != '/') --n;
      if (n > 0) --n;
    } else if (length > 0 && !(length == 1 && p[0] == '.')) {
      if (n + 1 + length >= capacity) return false;
      dir[n++] = '/';
      std::memcpy(dir + n, p, length);
      n += length;
    }
    p = end;
  }
  dir[n] = 0;
  return true;
}

// dir + "/PELU.dat" into out; false when it does not fit.
bool JoinFileName(char* out, size_t capacity, const char* dir) {
  size_t n = std::strlen(dir);
  while (n > 0 && dir[n - 1] == '/') --n;
  const int written =
      std::snprintf(out, capacity, "%.*s/%s", static_cast<int>(n), dir, kDataFileName);
  return written > 0 && static_cast<size_t>(written) < capacity;
}

// The installed copy beside the executable: dataDirFromBin taken from the
// executable's directory (or on its own when absolute), then the file name.
bool BesideExecutable(char* out, size_t capacity, const char* exePath, const char* dataDirFromBin) {
  if (exePath == nullptr || exePath[0] != '/') return false;
  char dir[PATH_MAX];
  size_t n = 0;
  if (dataDirFromBin[0] != '/') {
    n = static_cast<size_t>(std::strrchr(exePath, '/') - exePath);
    if (n >= sizeof dir) return false;
    std::memcpy(dir, exePath, n);
  }
  return AppendRelative(dir, n, sizeof dir, dataDirFromBin) && JoinFileName(out, capacity, dir);
}

bool Exists(const char* path) { return access(path, F_OK) == 0; }

}  // namespace

const char* DataPathFor(const char* exePath, const DataDirectories& dirs) {
  static char path[PATH_MAX + sizeof(kDataFileName) + 1];
  // The configured build directory may itself be reached through a link;
  // resolved only when the name as given does not already match (a path
  // resolved costs a call per component, on every start).
  char resolved[PATH_MAX];
  if (exePath != nullptr &&
      (Inside(exePath, dirs.buildDir) ||
       (realpath(dirs.buildDir, resolved) != nullptr && Inside(exePath, resolved)))) {
    JoinFileName(path, sizeof path, dirs.buildDataDir);
    return path;
  }
  char configured[sizeof path];
  JoinFileName(configured, sizeof configured, dirs.installDataDir);
  if (BesideExecutable(path, sizeof path, exePath, dirs.dataDirFromBin)) {
    if (Exists(path) || !Exists(configured)) return path;
  }
  std::memcpy(path, configured, sizeof path);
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
  return DataPathFor(exePath, {.buildDir = PELU_BUILD_DIR,
                               .buildDataDir = PELU_BUILD_DATA_DIR,
                               .dataDirFromBin = PELU_DATA_DIR_FROM_BIN,
                               .installDataDir = PELU_INSTALL_DATA_DIR});
}

}  // namespace pelu
