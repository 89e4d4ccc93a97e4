#include "dictfile/default_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace pelu {
namespace {

// A scratch tree with a dictionary installed at moved/share/pelu/PELU.dat and,
// when asked, at configured/share/pelu/PELU.dat.
class DataPathForTest : public testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/pelu-default-path-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root_ = dir;
    Install(root_ + "/moved");
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf " + root_).c_str()), 0); }
  void Install(const std::string& prefix) {
    ASSERT_EQ(std::system(
                  ("mkdir -p " + prefix + "/share/pelu && touch " + prefix + "/share/pelu/PELU.dat")
                      .c_str()),
              0);
  }
  std::string For(const std::string& exe, const char* fromBin = "../share/pelu") {
    const std::string build = root_ + "/build", buildData = root_ + "/build/data",
                      configured = root_ + "/configured/share/pelu";
    return DataPathFor(exe.empty() ? nullptr : exe.c_str(), {.buildDir = build.c_str(),
                                                             .buildDataDir = buildData.c_str(),
                                                             .dataDirFromBin = fromBin,
                                                             .installDataDir = configured.c_str()});
  }
  std::string root_;
};

TEST_F(DataPathForTest, BuildTreeThenBesideTheExecutableThenTheConfiguredDirectory) {
  const std::string r = root_;
  // Run from the build tree: its own file, whatever is installed.
  EXPECT_EQ(For(r + "/build/pelu"), r + "/build/data/PELU.dat");
  EXPECT_EQ(For(r + "/build/tools/pelu-query"), r + "/build/data/PELU.dat");
  // An install moved away from the configured prefix finds its own copy.
  EXPECT_EQ(For(r + "/moved/bin/pelu"), r + "/moved/share/pelu/PELU.dat");
  EXPECT_EQ(For(r + "/moved/bin/pelu", "./../share//pelu/"), r + "/moved/share/pelu/PELU.dat");
  // A sibling of the build tree is not inside it.
  EXPECT_EQ(For(r + "/build-asan/pelu"), r + "/share/pelu/PELU.dat");
  // Nothing beside the executable and nothing configured: the report names
  // where the executable's own install would have put it.
  EXPECT_EQ(For(r + "/elsewhere/bin/pelu"), r + "/elsewhere/share/pelu/PELU.dat");
  EXPECT_EQ(For("/pelu"), "/share/pelu/PELU.dat");
  // With no executable known, the configured directory.
  EXPECT_EQ(For(""), r + "/configured/share/pelu/PELU.dat");
  // An absolute directory is taken as it is.
  EXPECT_EQ(For(r + "/elsewhere/bin/pelu", (r + "/moved/share/pelu").c_str()),
            r + "/moved/share/pelu/PELU.dat");

  // Once the configured directory holds a file, an executable with nothing
  // beside it uses that one; one with its own copy keeps its own.
  Install(r + "/configured");
  EXPECT_EQ(For(r + "/elsewhere/bin/pelu"), r + "/configured/share/pelu/PELU.dat");
  EXPECT_EQ(For(r + "/moved/bin/pelu"), r + "/moved/share/pelu/PELU.dat");
  EXPECT_EQ(For(r + "/build/pelu"), r + "/build/data/PELU.dat");
}

TEST(DataPathFor, BuildDirectoryWithTrailingSlash) {
  EXPECT_STREQ(DataPathFor("/src/build/pelu", {.buildDir = "/src/build/",
                                               .buildDataDir = "/d",
                                               .dataDirFromBin = "../share/pelu",
                                               .installDataDir = "/i"}),
               "/d/PELU.dat");
}

TEST(DefaultDataPath, TheTestBinaryRunsFromTheBuildTree) {
  EXPECT_STREQ(DefaultDataPath(), PELU_BUILD_DATA_DIR "/PELU.dat");
}

}  // namespace
}  // namespace pelu
