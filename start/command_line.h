// The program's command line: the data directory, the hot-key option and the
// colour options, read into a plain struct.  Nothing here touches a file or
// the screen.
#ifndef PELU_START_COMMAND_LINE_H_
#define PELU_START_COMMAND_LINE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "console/colour_scheme.h"

namespace pelu {

// The data path holds 35 characters and the zero byte: a directory argument
// of at most 26 characters followed by "\PELU.dat".
inline constexpr int kDataPathCapacity = 36;
inline constexpr char kDataFileName[] = "\\PELU.dat";
inline constexpr char kDefaultDosPath[] = "\\PELU\\PELU.dat";
// The longest directory argument the data path holds: 26 characters.
inline constexpr int kMaxDirectoryArgument =
    kDataPathCapacity - static_cast<int>(sizeof kDataFileName);

struct CommandLine {
  // The path in the program's own (drive and backslash) form, exactly as the
  // arguments built it: "\PELU\PELU.dat" when no directory was given.  Empty
  // when the directory argument was too long for it.
  char dataPath[kDataPathCapacity] = {};
  // True when no directory argument was given: the built-in dictionary is used.
  bool usesDefault = true;
  // The argument that named the directory (a drive argument or one beginning
  // with '\'), or nullptr.  Kept so that an over-long one can be reported.
  const char* directoryArg = nullptr;
  // True when directoryArg and the file name do not fit dataPath.
  bool dataPathTooLong = false;
  // The whole last argument beginning with '/', the '/' included; points
  // into argv.  Empty when there was none: the interactive run.
  const char* hotKeyText = "";
  // From the defaults by the colour options, in argument order.
  ColourScheme colours;
  // The word after a whole argument "--look-up" (the last such), which the
  // window opens with looked up; points into argv.  nullptr when none.
  const char* lookUpWord = nullptr;
  // "--look-up" was the last argument, with no word after it: the window
  // opens with the empty field, so that a binding that passes an empty word
  // still opens it.
  bool lookUpWithoutWord = false;
  // A whole argument "--suggest": a look-up below exact shows the entry of
  // the suggestions' first candidate.
  bool suggest = false;
};

inline constexpr char kLookUpOption[] = "--look-up";
inline constexpr char kSuggestOption[] = "--suggest";

// argv[0] is the program's name and is not examined; argv is not changed.
// "--look-up" with the word after it and "--suggest" count only as whole
// arguments and are taken out before the first-character rules, so the word
// is never a drive, a directory or a colour option.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// Turns a path of the program's own form into a host path: a leading drive
// letter and colon are dropped, '\' becomes '/', and a run of separators ('\'
// or '/') counts as one.  Writes at most capacity - 1 characters and the
// zero byte (capacity > 0); returns the length of the whole host path, so a
// result >= capacity means the output was cut.
size_t MapDosPath(const char* dosPath, char* out, size_t capacity);

// The host path to open: defaultHostPath when no directory was given, else
// the mapped data path.  For an over-long directory argument it is the mapped
// form of that argument followed by the file name, which is only reported.
std::string HostDataPath(const CommandLine& commandLine, const char* defaultHostPath);

// Writes, on out, an empty line, " *** ERROR- could not find -" and the path,
// each as a line.
void ReportNotFound(const char* hostPath, std::FILE* out);

}  // namespace pelu

#endif  // PELU_START_COMMAND_LINE_H_
