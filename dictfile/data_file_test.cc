#include "dictfile/data_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "dictfile/default_path.h"
#include "dictfile/memory_data_file.h"

namespace pelu {
namespace {

std::string TempFile(const std::string& content) {
  char path[] = "/tmp/pelu-data-file-XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
  close(fd);
  return path;
}

TEST(PosixDataFile, SeekReadSizeClose) {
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
  // A directory opens but has no size, so loading refuses it.
  ASSERT_TRUE(file.Open("/tmp"));
  EXPECT_EQ(file.Size(), -1);
}

TEST(MemoryDataFile, BehavesLikeAFile) {
  MemoryDataFile file({'a', 'b', 'c'});
  char buf[4] = {};
  EXPECT_EQ(file.Size(), 3);
  EXPECT_TRUE(file.Seek(1));
  EXPECT_EQ(file.Read(buf, 4), 2);
  EXPECT_STREQ(buf, "bc");
  EXPECT_TRUE(file.Seek(7));
  EXPECT_EQ(file.Read(buf, 4), 0);
  EXPECT_EQ(file.seeks(), 2);
  EXPECT_EQ(file.reads(), 2);
  file.Close();
  EXPECT_EQ(file.Read(buf, 1), -1);
}

TEST(DataPathFor, BuildTreeOrInstalledCopy) {
  struct {
    const char* exe;
    const char* expected;
  } cases[] = {
      {"/src/build/pelu", "/src/build/data/PELU.dat"},
      {"/src/build/tools/pelu-query", "/src/build/data/PELU.dat"},
      {"/src/build-asan/pelu", "/usr/share/pelu/PELU.dat"},
      {"/src/buildpelu", "/usr/share/pelu/PELU.dat"},
      {"/usr/bin/pelu", "/usr/share/pelu/PELU.dat"},
      {nullptr, "/usr/share/pelu/PELU.dat"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(DataPathFor(c.exe, "/src/build", "/src/build/data", "/usr/share/pelu"), c.expected)
        << (c.exe ? c.exe : "null");
  }
  EXPECT_STREQ(DataPathFor("/src/build/pelu", "/src/build/", "/d", "/i"), "/d/PELU.dat");
}

TEST(DefaultDataPath, TheTestBinaryRunsFromTheBuildTree) {
  EXPECT_STREQ(DefaultDataPath(), PELU_BUILD_DATA_DIR "/PELU.dat");
}

}  // namespace
}  // namespace pelu
