/*
 * Runs OpenDictionary against real files in a temporary directory and compares both output streams
 * word for word. Each test puts something, or nothing, in the place of PELU.dat and calls the
 * fixture's Open, which parses a command line naming the directory and captures the two streams.
 * The tests then check the return value and, in several cases, whether the file was left open. The
 * directory's name is part of the arithmetic, since the data path limits the argument to 26
 * characters.
 */
#include "start/open_dictionary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// GoogleTest builds a new fixture object for each test, so file_ starts closed and dict_ unloaded
// every time.
class OpenDictionaryTest : public testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the six X's in place. The 21 characters of this
    // name matter: with "c:" and "\no" they make exactly 26, so a longer name would push the
    // missing-file test over the limit.
    char dir[] = "/tmp/pelu-open-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  // rmdir removes only an empty directory, so a test may leave nothing behind except PELU.dat; the
  // remove simply fails when that is absent.
  void TearDown() override {
    std::remove((dir_ + "/PELU.dat").c_str());
    rmdir(dir_.c_str());
  }
  void Write(const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen((dir_ + "/PELU.dat").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // Opens with the directory given as a drive argument; returns what was
  // written on standard output and on the error stream.
  bool Open(const std::string& arg, std::string& out, std::string& err) {
    // The directory begins with '/', which alone would be read as a hot-key option. The drive in
    // front makes it a directory argument, and the mapping to a host path drops it again.
    const std::string full = "c:" + arg;
    const char* argv[] = {"pelu", full.c_str()};
    const CommandLine cl = ParseCommandLine(2, argv);
    char *outText = nullptr, *errText = nullptr;
    size_t outSize = 0, errSize = 0;
    std::FILE* o = open_memstream(&outText, &outSize);
    std::FILE* e = open_memstream(&errText, &errSize);
    const bool ok = OpenDictionary(cl, "/unused", file_, dict_, o, e);
    // Both streams are closed before their buffers are read, since only a flush or close brings
    // text and size up to date.
    std::fclose(o);
    std::fclose(e);
    out.assign(outText, outSize);
    err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return ok;
  }
  std::string dir_;
  PosixDataFile file_;
  Dictionary dict_;
};

TEST_F(OpenDictionaryTest, SoundFileLoads) {
  TestDictionary d;
  d.entries = {{.headword = "cat", .definition = "a feline"}};
  Write(BuildDictFile(d));
  std::string out, err;
  EXPECT_TRUE(Open(dir_, out, err));
  EXPECT_EQ(out, "");
  EXPECT_EQ(dict_.header.slotCount, 1);
  EXPECT_TRUE(file_.IsOpen());
}

TEST_F(OpenDictionaryTest, MissingFileIsReportedWithTheHostPath) {
  std::string out, err;
  EXPECT_FALSE(Open(dir_ + "\\no", out, err));  // 26 characters: it fits
  EXPECT_EQ(out, "\n *** ERROR- could not find -\n" + dir_ + "/no/PELU.dat\n");
  // Nothing on the error stream proves two things: the argument was not over the limit, and the
  // system's reason was ENOENT.
  EXPECT_EQ(err, "");
}

TEST_F(OpenDictionaryTest, OverLongDirectoryIsReportedAsNotFoundNamingTheLimit) {
  // The expected message below spells out 26, and the slash count relies on it too.
  static_assert(kMaxDirectoryArgument == 26);
  // "c:" and 24 more characters fit; one more does not, even though the
  // directory exists and holds a sound file (the run of slashes is one).
  TestDictionary d;
  d.entries = {{.headword = "cat", .definition = "a feline"}};
  Write(BuildDictFile(d));
  // Pads the 21 characters to 25 with four slashes, 27 with "c:". The mapping folds the slashes,
  // so the report names the plain directory although the message on err shows the argument as
  // given.
  const std::string tooLong = dir_ + std::string(25 - dir_.size(), '/');
  ASSERT_EQ(("c:" + tooLong).size(), 27u);
  std::string out, err;
  EXPECT_FALSE(Open(tooLong, out, err));
  EXPECT_EQ(out, "\n *** ERROR- could not find -\n" + dir_ + "/PELU.dat\n");
  EXPECT_EQ(
      err, "pelu: c:" + tooLong + ": the directory argument is too long (at most 26 characters)\n");
  // The length is checked before any attempt to open, so the sound file is not touched.
  EXPECT_FALSE(file_.IsOpen());

  // One character shorter opens it.
  EXPECT_TRUE(Open(tooLong.substr(0, 24), out, err));
  // With 24 characters and "c:" the argument is at the limit of 26, and the same file loads
  // without a word.
  EXPECT_EQ(out + err, "");
}

// A FIFO in the file's place is not waited on: it is not found, and the
// error stream says why.
TEST_F(OpenDictionaryTest, AFifoIsReportedAsNotFoundAtOnce) {
  ASSERT_EQ(mkfifo((dir_ + "/PELU.dat").c_str(), 0600), 0);
  // The open runs in a child process, so that one that waits for a writer is ended by the alarm
  // signal after five seconds and fails the test instead of hanging it. The child's findings reach
  // the parent only through its exit status, so all the checks are joined into 0 or 1. _Exit skips
  // the fixture's clean-up, leaving the directory to the parent.
  EXPECT_EXIT(
      {
        alarm(5);
        std::string out;
        std::string err;
        const bool opened = Open(dir_, out, err);
        const bool reported = out == "\n *** ERROR- could not find -\n" + dir_ + "/PELU.dat\n" &&
                              err == "pelu: " + dir_ + "/PELU.dat: not a regular file\n";
        std::_Exit(!opened && reported && !file_.IsOpen() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(OpenDictionaryTest, RefusedFileIsReportedAsNotFoundNamingTheRule) {
  TestDictionary d;
  d.entries = {{.headword = "cat", .definition = "a feline"}};
  std::vector<uint8_t> bytes = BuildDictFile(d);
  // Changes one word of an otherwise sound file, so that only this rule can be the one refused.
  PutWord(bytes, HeaderWordOffset(5), 300);  // M above 225
  Write(bytes);
  std::string out, err;
  EXPECT_FALSE(Open(dir_, out, err));
  EXPECT_EQ(out, "\n *** ERROR- could not find -\n" + dir_ + "/PELU.dat\n");
  EXPECT_EQ(err,
            "pelu: " + dir_ + "/PELU.dat: " + LoadResultMessage(LoadResult::TooManyEndings) + "\n");
  // Here the open itself succeeded, so this checks that OpenDictionary closes the file again after
  // the loader refuses it.
  EXPECT_FALSE(file_.IsOpen());
}

TEST_F(OpenDictionaryTest, AFileThatIsThereButCannotBeReadSaysWhy) {
  const std::string file = dir_ + "/PELU.dat";
  struct Case {
    const char* what;
    bool directory;  // else a link to itself
    // The link's reason is the system's text for the open error; the directory's comes from the
    // file object, which refuses anything but a regular file.
    const char* why;
  } const cases[] = {{"a link to itself", false, "Too many levels of symbolic links"},
                     {"a directory", true, "not a regular file"}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.directory ? mkdir(file.c_str(), 0700) : symlink(file.c_str(), file.c_str()), 0);
    std::string out, err;
    EXPECT_FALSE(Open(dir_, out, err)) << c.what;
    EXPECT_EQ(out, "\n *** ERROR- could not find -\n" + file + "\n") << c.what;
    EXPECT_EQ(err, "pelu: " + file + ": " + c.why + "\n") << c.what;
    // Frees the name for the next case, whose mkdir or symlink would fail on an existing one.
    // remove takes away the link itself and does not follow it.
    c.directory ? rmdir(file.c_str()) : std::remove(file.c_str());
  }
}

}  // namespace
}  // namespace pelu
