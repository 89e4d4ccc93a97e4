/*
 * Turns the program's arguments into a CommandLine and then into the path of the data file on the
 * host. ParseCommandLine builds a DOS path from the chosen directory, or takes the default;
 * HostDataPath passes a given one through MapDosPath, while the default becomes the caller's host
 * path unmapped. The directory stays a pointer into argv, so argv must outlive the CommandLine.
 */
#include "start/command_line.h"

#include <cstring>
#include <vector>

#include "dictfile/default_path.h"

namespace pelu {
namespace {

// Any first character will do, not just a letter. An empty argument stops the test before arg[1]
// is read.
bool IsDriveArgument(const char* arg) { return arg[0] != '\0' && arg[1] == ':'; }

bool IsAsciiLetter(char c) {
  const uint8_t b = static_cast<uint8_t>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

char UpperCased(char c) {
  const uint8_t b = static_cast<uint8_t>(c);
  return (b >= 'a' && b <= 'z') ? static_cast<char>(b - 'a' + 'A') : c;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine cl;
  // The whole-argument options first; what they take counts as blank below.
  std::vector<bool> blanked(argc > 0 ? static_cast<size_t>(argc) : 0);
  auto isBlank = [&](int i) { return blanked[static_cast<size_t>(i)]; };
  auto blank = [&](int i) { blanked[static_cast<size_t>(i)] = true; };
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], kSuggestOption) == 0) {
      cl.suggest = true;
      blank(i);
    } else if (std::strcmp(argv[i], kLookUpOption) == 0) {
      blank(i);
      if (i + 1 < argc) {
        cl.lookUpWord = argv[i + 1];
        cl.lookUpWithoutWord = false;
        // Stepping over the word takes it whatever it looks like, even when it is spelt like an
        // option or a drive.
        blank(++i);
      } else {
        cl.lookUpWord = nullptr;  // the last one counts
        cl.lookUpWithoutWord = true;
      }
    }
  }
  // Drive arguments next, so that a '\' argument wins whatever the order.
  for (int i = 1; i < argc; ++i) {
    if (!isBlank(i) && IsDriveArgument(argv[i])) cl.directoryArg = argv[i];
  }
  // Runs after the drive pass so that it can overwrite it: with "\DICT C:\X" the directory is
  // "\DICT". Among arguments of the same sort the last one wins.
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (isBlank(i) || IsDriveArgument(arg)) continue;  // taken above
    const char option = UpperCased(arg[0]);
    if (option == '/') {
      cl.hotKeyText = arg;
    } else if (option == '\\') {
      cl.directoryArg = arg;
    } else {
      ApplyColourOption(cl.colours, option);  // B, R, T; others are ignored
    }
  }
  if (cl.directoryArg == nullptr) {
    std::memcpy(cl.dataPath, kDefaultDosPath, sizeof kDefaultDosPath);
    return cl;
  }
  cl.usesDefault = false;
  const size_t length = std::strlen(cl.directoryArg);
  // sizeof counts the name's terminator, so a path that fills the buffer exactly still fits. On
  // overflow dataPath is not filled, and HostDataPath joins the pieces itself.
  if (length + sizeof kDataFileName > sizeof cl.dataPath) {
    cl.dataPathTooLong = true;
    return cl;
  }
  std::memcpy(cl.dataPath, cl.directoryArg, length);
  std::memcpy(cl.dataPath + length, kDataFileName, sizeof kDataFileName);
  return cl;
}

// Drops a drive prefix, turns backslashes into slashes and merges runs of separators: "C:\\A/B"
// with two backslashes gives "/A/B" and returns 4. The result is the full length even when out was
// too small, so a return of capacity or more means truncation. capacity must be at least 1 for the
// terminator.
size_t MapDosPath(const char* dosPath, char* out, size_t capacity) {
  const char* p = dosPath;
  if (IsAsciiLetter(p[0]) && p[1] == ':') p += 2;
  size_t length = 0;
  bool lastWasSeparator = false;
  for (; *p != '\0'; ++p) {
    const bool separator = *p == '\\' || *p == '/';
    if (separator && lastWasSeparator) continue;
    lastWasSeparator = separator;
    if (length + 1 < capacity) out[length] = separator ? '/' : *p;
    ++length;
  }
  out[length < capacity ? length : capacity - 1] = '\0';
  return length;
}

std::string HostDataPath(const CommandLine& cl, const char* defaultHostPath) {
  if (cl.usesDefault) return defaultHostPath;
  std::string dos =
      cl.dataPathTooLong ? std::string(cl.directoryArg) + kDataFileName : std::string(cl.dataPath);
  std::string host(dos.size() + 1, '\0');  // mapping never lengthens a path
  // Cuts the string to the mapped length, removing the terminator and whatever the mapping saved.
  host.resize(MapDosPath(dos.c_str(), host.data(), host.size()));
  return host;
}

void ReportNotFound(const char* hostPath, std::FILE* out) {
  std::fputs("\n *** ERROR- could not find -\n", out);
  WriteDisplayedPath(hostPath, out);
  std::fputc('\n', out);
  std::fflush(out);
}

}  // namespace pelu
