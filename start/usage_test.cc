/*
 * Checks the argument scans against small command lines, and the printers by letting them write
 * into a memory buffer through fmemopen. The buffers start zeroed and the stream is given one byte
 * less than their size, so what is read back is a terminated string.
 */
#include "start/usage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pelu {
namespace {

TEST(Usage, AskedForOnlyByHelpArguments) {
  struct Case {
    std::vector<const char*> argv;
    bool wanted;
  };
  const Case cases[] = {
      {{"pelu"}, false},           {{"pelu", "--help"}, true},
      {{"pelu", "r", "-h"}, true}, {{"pelu", "/cl", "--helpme"}, false},
      {{"pelu", "-x"}, false},     {{"--help"}, false},  // the program's own name is not examined
  };
  for (const Case& c : cases) {
    // The vectors have no null pointer at the end as a real argv does; the scan goes by the count
    // alone.
    EXPECT_EQ(WantsUsage(static_cast<int>(c.argv.size()), c.argv.data()), c.wanted)
        << c.argv.back();
  }
}

TEST(Usage, VersionAskedForOnlyByItsOwnArgument) {
  struct Case {
    std::vector<const char*> argv;
    bool wanted;
  };
  // Every other argument keeps its meaning: "v" and "-v" are ignored as
  // before, "/version" is a hot-key option.
  const Case cases[] = {
      {{"pelu", "--version"}, true}, {{"pelu", "r", "--version"}, true}, {{"pelu", "-v"}, false},
      {{"pelu", "v"}, false},        {{"pelu", "/version"}, false},      {{"--version"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WantsVersion(static_cast<int>(c.argv.size()), c.argv.data()), c.wanted)
        << c.argv.back();
  }
  char buffer[128] = {};
  std::FILE* out = fmemopen(buffer, sizeof buffer - 1, "w");
  ASSERT_NE(out, nullptr);
  PrintVersion(out);
  // Closing flushes the stream; before that the buffer may still be empty.
  std::fclose(out);
  // The version is written out here, so a new one has to be entered in this line too.
  EXPECT_EQ(std::string(buffer), "pelu (Pelu) V. A1.1\n");
}

TEST(Usage, NamesEveryOptionAndTheFallbackKey) {
  char buffer[4096] = {};
  std::FILE* out = fmemopen(buffer, sizeof buffer - 1, "w");
  ASSERT_NE(out, nullptr);
  PrintUsage(out);
  std::fclose(out);
  const std::string text = buffer;
  // The parts are matched literally, line break included, so rewrapping the exit status text can
  // fail this test. "F12" and "Shift+F12" are found only through kResidentHelp.
  for (const char* part : {"x:DIR", "\\DIR", "B, R, T", "/LETTERS", "F12", "Esc", "--version",
                           "Exit status: 0", "the\nshell's status", "1 when", "--look-up WORD",
                           "--suggest", "Shift+F12", "Tab", "PELU.sug"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace pelu
