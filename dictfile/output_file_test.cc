/*
 * Exercises link following, file identity and whole-file replacement on real files, in a fresh
 * folder under /tmp that is removed after the test. A test sets its files up, calls the function,
 * then reads back contents, permission bits or the list of names. That list reveals a leftover
 * temporary file, whose random name cannot be known beforehand. The file-size case does its write
 * in a child process and inspects the folder from the parent.
 */
#include "dictfile/output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pelu {
namespace {

class OutputFile : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so the name must be a writable array.
    char name[] = "/tmp/pelu-output-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string At(const std::string& name) const { return dir_ + "/" + name; }
  static void Put(const std::string& path, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the next call.
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The names in the folder, sorted.
  std::string Names() const {
    std::string names;
    std::vector<std::string> all;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      all.push_back(e.path().filename());
    std::sort(all.begin(), all.end());
    for (const std::string& n : all) names += n + " ";
    return names;
  }
  std::string dir_;
};

TEST_F(OutputFile, FollowsLinksToTheirTargetsExistingOrNot) {
  ASSERT_EQ(symlink("target.dat", At("rel").c_str()), 0);
  // Two hops: abs names rel by its full path, then rel's bare target is taken relative to the
  // folder.
  ASSERT_EQ(symlink(At("rel").c_str(), At("abs").c_str()), 0);
  EXPECT_EQ(FollowLinks(At("rel")), At("target.dat"));  // dangling: the file to make
  EXPECT_EQ(FollowLinks(At("abs")), At("target.dat"));
  EXPECT_EQ(FollowLinks(At("plain")), At("plain"));
  ASSERT_EQ(symlink("loop2", At("loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", At("loop2").c_str()), 0);
  EXPECT_EQ(FollowLinks(At("loop1")), "");
}

TEST_F(OutputFile, SameFileHoweverSpelt) {
  Put(At("a"), "x");
  // Same contents but another inode, so a and b must not count as one file.
  Put(At("b"), "x");
  ASSERT_EQ(symlink("a", At("link").c_str()), 0);
  EXPECT_TRUE(SameFile(At("a"), dir_ + "/./a"));
  EXPECT_TRUE(SameFile(At("a"), At("link")));
  EXPECT_FALSE(SameFile(At("a"), At("b")));
  EXPECT_FALSE(SameFile(At("a"), At("missing")));
}

TEST_F(OutputFile, WritesThroughALinkAndLeavesOtherFilesAlone) {
  Put(At("dict.dat"), "old");
  // 0640 differs from the 0600 that mkstemp gives, so the check below shows that the old bits were
  // carried over.
  ASSERT_EQ(chmod(At("dict.dat").c_str(), 0640), 0);
  ASSERT_EQ(symlink("dict.dat", At("link.dat").c_str()), 0);
  // The user's own files with the names a fixed temporary name would take.
  Put(At("dict.dat.tmp"), "mine");
  Put(At("link.dat.tmp"), "mine too");
  std::string error;
  ASSERT_TRUE(ReplaceFile(At("link.dat"), "new bytes", error)) << error;
  struct stat st;
  // lstat looks at the link itself; a rename over the link's own name would have left a regular
  // file here.
  ASSERT_EQ(lstat(At("link.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Get(At("dict.dat")), "new bytes");
  ASSERT_EQ(stat(At("dict.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Get(At("dict.dat.tmp")), "mine");
  EXPECT_EQ(Get(At("link.dat.tmp")), "mine too");
  EXPECT_EQ(Names(), "dict.dat dict.dat.tmp link.dat link.dat.tmp ");
}

TEST_F(OutputFile, AFailedWriteSaysWhyAndLeavesNothingBehind) {
  std::filesystem::create_directory(At("folder"));
  std::string error;
  EXPECT_FALSE(ReplaceFile(At("folder"), "bytes", error));
  EXPECT_EQ(error, "cannot write " + At("folder") + ": Is a directory");
  // Here mkstemp fails for want of the folder; the case above is refused before a temporary file
  // is made.
  EXPECT_FALSE(ReplaceFile(At("none/dict.dat"), "bytes", error));
  EXPECT_EQ(error, "cannot write " + At("none/dict.dat") + ": No such file or directory");
  EXPECT_EQ(Names(), "folder ");
}

// Past the file-size limit (ulimit -f) the kernel sends SIGXFSZ, which would
// end the program with the temporary file left: the write fails instead, the
// old file stays, and nothing is left behind.
TEST_F(OutputFile, TheFileSizeLimitIsAFailedWrite) {
  Put(At("dict.dat"), "old");
  // The limit binds the child alone. At most 4096 of the 65536 bytes fit, so a later write fails
  // with EFBIG. Status 2 means the limit could not be set, 1 a wrong result or text.
  EXPECT_EXIT(
      {
        struct rlimit limit;
        limit.rlim_cur = limit.rlim_max = 4096;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
        std::string error;
        const bool written = ReplaceFile(At("dict.dat"), std::string(65536, 'x'), error);
        std::_Exit(!written && error == "cannot write " + At("dict.dat") + ": File too large" ? 0
                                                                                              : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(Get(At("dict.dat")), "old");
  EXPECT_EQ(Names(), "dict.dat ");
  // And the signal's disposition is as it was.
  struct sigaction now;
  ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace pelu
