#include "dictfile/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "dictfile/memory_data_file.h"

namespace pelu {
namespace {

// mkstemp writes the chosen name over the X's, so path must be a writable array. The caller
// removes the file.
std::string TempFile(const std::string& content) {
  char path[] = "/tmp/pelu-data-file-XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
  close(fd);
  return path;
}

TEST(PosixDataFile, SeekReadSizeClose) {
  // The explicit length 12 keeps the zero byte and what follows it in the string.
  const std::string path = TempFile(std::string("0123456789\0\xFF", 12));
  PosixDataFile file;
  ASSERT_TRUE(file.Open(path.c_str()));
  EXPECT_EQ(file.Size(), 12);
  char buf[16] = {};
  ASSERT_TRUE(file.Seek(8));
  EXPECT_EQ(file.Read(buf, 16), 4);  // short at the end of the file
  EXPECT_EQ(std::string(buf, 4), std::string("89\0\xFF", 4));
  EXPECT_EQ(file.Read(buf, 16), 0);
  ASSERT_TRUE(file.Seek(100));  // past the end: reads give nothing
  EXPECT_EQ(file.Read(buf, 4), 0);
  file.Close();
  file.Close();
  EXPECT_FALSE(file.Seek(0));
  EXPECT_EQ(file.Read(buf, 1), -1);
  EXPECT_EQ(file.Size(), -1);
  std::remove(path.c_str());
}

TEST(PosixDataFile, MissingFileAndDirectory) {
  PosixDataFile file;
  EXPECT_FALSE(file.Open("/nonexistent/PELU.dat"));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_STREQ(file.OpenError(), std::strerror(ENOENT));
}

// A FIFO would block open() until a writer came, forever; a directory or a
// device has no size to load.  None is opened, and none is waited on.
TEST(PosixDataFile, RefusesWhatIsNoRegularFileWithoutWaiting) {
  char dir[] = "/tmp/pelu-data-file-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string fifo = std::string(dir) + "/PELU.dat";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        alarm(5);
        PosixDataFile file;
        for (const char* path : {fifo.c_str(), "/tmp", "/dev/null"}) {
          if (file.Open(path) || file.IsOpen()) std::_Exit(2);
          if (std::strcmp(file.OpenError(), "not a regular file") != 0) std::_Exit(3);
        }
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
  std::remove(fifo.c_str());
  rmdir(dir);
  // A regular file opened after a refusal reads as usual.
  const std::string path = TempFile("abc");
  PosixDataFile file;
  EXPECT_FALSE(file.Open("/tmp"));
  ASSERT_TRUE(file.Open(path.c_str()));
  char buf[4] = {};
  EXPECT_EQ(file.Read(buf, 4), 3);
  std::remove(path.c_str());
}

TEST(MemoryDataFile, BehavesLikeAFile) {
  MemoryDataFile file({'a', 'b', 'c'});
  char buf[4] = {};
  EXPECT_EQ(file.Size(), 3);
  EXPECT_TRUE(file.Seek(1));
  EXPECT_EQ(file.Read(buf, 4), 2);
  // Two of the four zeroed bytes were filled, which leaves buf terminated.
  EXPECT_STREQ(buf, "bc");
  EXPECT_TRUE(file.Seek(7));
  EXPECT_EQ(file.Read(buf, 4), 0);
  EXPECT_EQ(file.seeks(), 2);
  EXPECT_EQ(file.reads(), 2);
  file.Close();
  EXPECT_EQ(file.Read(buf, 1), -1);
}

}  // namespace
}  // namespace pelu
