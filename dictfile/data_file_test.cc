/*
 * Runs the POSIX file on real paths under /tmp and the in-memory file on three bytes, expecting
 * the same behaviour from both: short reads at the end, seeks past it that succeed, and failed
 * reads once closed.
 */
#include "dictfile/data_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
  // A directory opens but has no size, so loading refuses it.
  ASSERT_TRUE(file.Open("/tmp"));
  // Size accepts regular files only, so a directory gives -1.
  EXPECT_EQ(file.Size(), -1);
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
