/*
 * Checks the argument parser, the mapping to host paths and the not-found report, mostly with
 * tables of inputs and expected results. The argument tables go through Parse, which supplies the
 * program name, and trace each row's arguments in brackets so that a failure names its row. The
 * length tests carry the parsed result on into HostDataPath, because an over-long directory leaves
 * dataPath empty and survives only through directoryArg. The report tests capture the output in
 * memory, so no data file or terminal is needed.
 */
#include "start/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace pelu {
namespace {

// Puts a program name in front, since parsing starts at argv[1]. The vector is gone when this
// returns, but the result keeps pointers to the argument strings themselves, so those must outlive
// it: literals do, and a std::string has to be a named variable.
CommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "pelu");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// The four colour values stand in the order notice, text, frame, preview, and are compared with
// the fields of the same names in colours.
struct CommandLineCase {
  std::vector<const char*> args;
  const char* dataPath;
  const char* hotKeyText;
  uint8_t noticeMask, textMask, frameAttr, previewMask;
};

// A null lookUpWord alone does not tell a missing option from an option without its word;
// withoutWord separates the two.
struct WholeOptionCase {
  std::vector<const char*> args;
  const char* lookUpWord;  // nullptr: none
  bool withoutWord;
  bool suggest;
  const char* dataPath;
  uint8_t frameAttr;
};

// The word after --look-up is never a drive, a directory or a colour, and the
// first-character options beside it keep their meaning.
TEST(CommandLine, LookUpAndSuggestAreTakenOnlyAsWholeArguments) {
  // The last --look-up decides both fields: "a" followed by a bare --look-up gives no word and
  // withoutWord true, so the earlier word is dropped. An option standing right after --look-up is
  // its word, which is why "--look-up --suggest" leaves suggest false.
  const WholeOptionCase cases[] = {
      // args                                  word      no word suggest dataPath      frame
      {{"--look-up", "dog"}, "dog", false, false, "\\PELU\\PELU.dat", 0x1A},
      {{"--look-up", "dog", "c:mydict"}, "dog", false, false, "c:mydict\\PELU.dat", 0x1A},
      {{"--look-up", "blue"}, "blue", false, false, "\\PELU\\PELU.dat", 0x1A},
      {{"--look-up", "c:x"}, "c:x", false, false, "\\PELU\\PELU.dat", 0x1A},
      {{"--look-up", "\\\\d"}, "\\\\d", false, false, "\\PELU\\PELU.dat", 0x1A},
      {{"t", "--look-up", "a", "--look-up", "b"}, "b", false, false, "\\PELU\\PELU.dat", 0x6E},
      {{"--look-up"}, nullptr, true, false, "\\PELU\\PELU.dat", 0x1A},
      {{"--look-up", "a", "--look-up"}, nullptr, true, false, "\\PELU\\PELU.dat", 0x1A},
      {{"--suggest", "b"}, nullptr, false, true, "\\PELU\\PELU.dat", 0x0E},
      {{"--suggestion", "--look", "-look-up"}, nullptr, false, false, "\\PELU\\PELU.dat", 0x1A},
      {{"--look-up", "--suggest"}, "--suggest", false, false, "\\PELU\\PELU.dat", 0x1A},
  };
  for (const WholeOptionCase& c : cases) {
    std::string label;
    for (const char* a : c.args) label += std::string("[") + a + "]";
    SCOPED_TRACE(label);
    const CommandLine cl = Parse(c.args);
    if (c.lookUpWord == nullptr) {
      EXPECT_EQ(cl.lookUpWord, nullptr);
    } else {
      EXPECT_STREQ(cl.lookUpWord, c.lookUpWord);
    }
    EXPECT_EQ(cl.lookUpWithoutWord, c.withoutWord);
    EXPECT_EQ(cl.suggest, c.suggest);
    EXPECT_STREQ(cl.dataPath, c.dataPath);
    // Shows whether a word leaked into the colour options: "blue" as a look-up word must leave the
    // default 0x1A, where "blue" as an option of its own gives 0x0E.
    EXPECT_EQ(cl.colours.frameAttr, c.frameAttr);
  }
}

TEST(CommandLine, ArgumentTable) {
  // A '\' argument beats a drive argument in either order, while of two arguments of the same kind
  // the later one wins. A ':' in second place is tested before a leading '/', so "/:x" is a
  // directory and leaves the hot key empty. The doubled '\' after "c:\dict\" stays in dataPath;
  // MapDosPath folds it later.
  const CommandLineCase cases[] = {
      // args                          dataPath               hot key   notice text frame preview
      {{}, "\\PELU\\PELU.dat", "", 0x00, 0x00, 0x1A, 0x00},
      {{"c:"}, "c:\\PELU.dat", "", 0x00, 0x00, 0x1A, 0x00},
      {{"b:"}, "b:\\PELU.dat", "", 0x00, 0x00, 0x1A, 0x00},  // a drive, not scheme B
      {{"c:\\dict\\"}, "c:\\dict\\\\PELU.dat", "", 0x00, 0x00, 0x1A, 0x00},
      {{"c:\\dict", "\\other"}, "\\other\\PELU.dat", "", 0x00, 0x00, 0x1A, 0x00},
      {{"\\other", "c:\\dict"}, "\\other\\PELU.dat", "", 0x00, 0x00, 0x1A, 0x00},
      {{"a:", "c:\\x"}, "c:\\x\\PELU.dat", "", 0x00, 0x00, 0x1A, 0x00},
      {{"\\one", "\\two"}, "\\two\\PELU.dat", "", 0x00, 0x00, 0x1A, 0x00},
      {{"b"}, "\\PELU\\PELU.dat", "", 0x10, 0x10, 0x0E, 0x00},
      {{"blue"}, "\\PELU\\PELU.dat", "", 0x10, 0x10, 0x0E, 0x00},
      {{"Red"}, "\\PELU\\PELU.dat", "", 0x5B, 0x50, 0x4E, 0x50},
      {{"t"}, "\\PELU\\PELU.dat", "", 0x77, 0x70, 0x6E, 0x00},
      {{"r", "b"}, "\\PELU\\PELU.dat", "", 0x10, 0x10, 0x0E, 0x50},
      {{"r", "t"}, "\\PELU\\PELU.dat", "", 0x77, 0x70, 0x6E, 0x50},
      {{"b", "r"}, "\\PELU\\PELU.dat", "", 0x5B, 0x50, 0x4E, 0x50},
      {{"/acx", "/l"}, "\\PELU\\PELU.dat", "/l", 0x00, 0x00, 0x1A, 0x00},
      {{"/"}, "\\PELU\\PELU.dat", "/", 0x00, 0x00, 0x1A, 0x00},
      {{"/:x"}, "/:x\\PELU.dat", "", 0x00, 0x00, 0x1A, 0x00},  // second ':' wins
      {{"", "x", "-b", "7", "\xE1"}, "\\PELU\\PELU.dat", "", 0x00, 0x00, 0x1A, 0x00},
      {{"r", "c:\\d", "/ca", "b"}, "c:\\d\\PELU.dat", "/ca", 0x10, 0x10, 0x0E, 0x50},
  };
  for (const CommandLineCase& c : cases) {
    std::string label;
    for (const char* a : c.args) label += std::string("[") + a + "]";
    SCOPED_TRACE(label);
    const CommandLine cl = Parse(c.args);
    EXPECT_FALSE(cl.dataPathTooLong);
    EXPECT_STREQ(cl.dataPath, c.dataPath);
    // Derived instead of listed: a row is the default run when its path is the default one. An
    // argument "\PELU" would build the same path with usesDefault false, so such a row would need
    // a field of its own.
    EXPECT_EQ(cl.usesDefault, c.args.empty() || std::string(c.dataPath) == kDefaultDosPath);
    EXPECT_STREQ(cl.hotKeyText, c.hotKeyText);
    EXPECT_EQ(cl.colours.noticeMask, c.noticeMask);
    EXPECT_EQ(cl.colours.textMask, c.textMask);
    EXPECT_EQ(cl.colours.frameAttr, c.frameAttr);
    // The preview mask outlives a later colour option: "r" sets 0x50, and a following "b" replaces
    // the other three values with 0x10, 0x10 and 0x0E but leaves 0x50 standing.
    EXPECT_EQ(cl.colours.previewMask, c.previewMask);
  }
}

TEST(CommandLine, DirectoryOfTwentySixCharactersFitsAndOneMoreIsRefused) {
  // "c:\" and 23 letters make 26; the nine characters of "\PELU.dat" bring the path to 35, which
  // with the zero byte fills the 36 bytes exactly.
  const std::string fits = "c:\\" + std::string(23, 'd');  // 26 characters
  CommandLine cl = Parse({fits.c_str()});
  EXPECT_FALSE(cl.dataPathTooLong);
  EXPECT_EQ(std::string(cl.dataPath), fits + "\\PELU.dat");
  EXPECT_EQ(std::strlen(cl.dataPath), 35u);

  // With 27 characters nothing is cut to fit: dataPath stays empty, and usesDefault stays false so
  // that the built-in path is not opened instead. HostDataPath then works from directoryArg,
  // dropping "c:" and turning '\' into '/', which leaves '/' and 24 letters before the file name.
  const std::string tooLong = fits + "d";
  cl = Parse({tooLong.c_str()});
  EXPECT_TRUE(cl.dataPathTooLong);
  EXPECT_FALSE(cl.usesDefault);
  EXPECT_STREQ(cl.dataPath, "");
  EXPECT_EQ(HostDataPath(cl, "/unused"), "/" + std::string(24, 'd') + "/PELU.dat");

  // A later short '\' argument replaces the over-long drive argument.
  cl = Parse({tooLong.c_str(), "\\short"});
  // The flag belongs to the argument that won, so a refused one that was replaced leaves no trace.
  EXPECT_FALSE(cl.dataPathTooLong);
  EXPECT_STREQ(cl.dataPath, "\\short\\PELU.dat");
}

TEST(CommandLine, VeryLongArgumentIsRefusedWhole) {
  // The argument has no drive to drop and its one '\' maps to one '/', so the host path keeps all
  // 100001 characters and gains the nine of "/PELU.dat". A fixed buffer anywhere on the way would
  // shorten it.
  const std::string huge = "\\" + std::string(100000, 'x');
  const CommandLine cl = Parse({huge.c_str()});
  EXPECT_TRUE(cl.dataPathTooLong);
  EXPECT_EQ(HostDataPath(cl, "/unused").size(), huge.size() + 9);
}

TEST(HostPath, MapsDriveSeparatorsAndRuns) {
  // Dropping the drive adds no separator, so "c:dict" becomes a path relative to the current
  // directory. A run may mix both separators: "//" and "\/" each give one '/'.
  const struct {
    const char* dos;
    const char* host;
  } cases[] = {
      {"c:\\home\\me\\dict\\PELU.dat", "/home/me/dict/PELU.dat"},
      {"c:\\PELU.dat", "/PELU.dat"},
      {"c:\\dict\\\\PELU.dat", "/dict/PELU.dat"},
      {"\\PELU\\PELU.dat", "/PELU/PELU.dat"},
      {"c:dict\\PELU.dat", "dict/PELU.dat"},
      {"C:./here\\PELU.dat", "./here/PELU.dat"},
      {"c:/usr//share\\/x\\PELU.dat", "/usr/share/x/PELU.dat"},
      {"1:x\\PELU.dat", "1:x/PELU.dat"},  // not a drive letter
      {"", ""},
  };
  for (const auto& c : cases) {
    // Longer than any host path in the table, so the returned length and the written text must
    // agree.
    char out[64];
    EXPECT_EQ(MapDosPath(c.dos, out, sizeof out), std::strlen(c.host)) << c.dos;
    EXPECT_STREQ(out, c.host) << c.dos;
  }
}

TEST(HostPath, CutsAtCapacityAndReportsFullLength) {
  // Room for four characters and the zero byte. The mapped path "/abcdefgh" has 9, so the return
  // value of 9 against a capacity of 5 tells the caller that "/abc" is cut.
  char out[5];
  EXPECT_EQ(MapDosPath("c:\\abcdefgh", out, sizeof out), 9u);
  EXPECT_STREQ(out, "/abc");
}

TEST(HostPath, DefaultAndGivenDirectory) {
  EXPECT_EQ(HostDataPath(Parse({}), "/usr/share/pelu/PELU.dat"), "/usr/share/pelu/PELU.dat");
  // The "/x" must not show up in the result: the default path counts only when no directory was
  // given.
  EXPECT_EQ(HostDataPath(Parse({"c:\\home\\me\\dict"}), "/x"), "/home/me/dict/PELU.dat");
}

// The stream has to be closed before text and size are read, because open_memstream sets them only
// on a flush or close. The buffer is allocated by the library and belongs to the caller, hence the
// free after copying.
std::string NotFoundReport(const char* path) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  ReportNotFound(path, out);
  std::fclose(out);
  std::string report(text, size);
  std::free(text);
  return report;
}

TEST(NotFoundReport, IsThreeLines) {
  EXPECT_EQ(NotFoundReport("/no/such/PELU.dat"),
            "\n *** ERROR- could not find -\n/no/such/PELU.dat\n");
}

// A path from the command line may hold any bytes; a control sequence in it
// must not reach the terminal, while letters beyond ASCII stay readable.
TEST(NotFoundReport, ShowsControlCharactersOfThePathAsOctalEscapes) {
  // Bytes 1Bh, 07h and 7Fh become a backslash and three octal digits, while the two bytes of the
  // accented letter pass unchanged. A backslash already in the path is not doubled, so the shown
  // form cannot be turned back into the path without doubt.
  EXPECT_EQ(
      NotFoundReport("/tmp/\x1b]0;pwned\x07\x7f/caf\xc3\xa9\\x/PELU.dat"),
      "\n *** ERROR- could not find -\n/tmp/\\033]0;pwned\\007\\177/caf\xc3\xa9\\x/PELU.dat\n");
}

}  // namespace
}  // namespace pelu
