// Runs the built pelu-query on small data files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// What one run of the tool gave: its standard output and standard error joined in out, and its
// exit code, or -1 when it did not exit normally.
struct Output {
  std::string out;
  int status;
};

std::string QueryTool() {
  const char* dir = std::getenv("PELU_BUILD_DIR");
  return std::string(dir ? dir : ".") + "/tools/pelu-query";
}

// Each call gets a file of its own, since mkstemp replaces the X's in name; the caller must remove
// it.
std::string WriteFile(const TestDictionary& d) {
  const std::vector<uint8_t> bytes = BuildDictFile(d);
  char name[] = "/tmp/pelu-scan-XXXXXX";
  const int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
  return name;
}

Output RunTool(const std::string& args) {
  Output o;
  // The shell splits args, which is how '' in a test reaches the tool as an empty argument.
  std::FILE* p = popen((QueryTool() + " " + args + " 2>&1").c_str(), "r");
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) o.out.append(buffer, n);
  const int status = pclose(p);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

class QueryScan : public testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves path_ empty, and TearDown still runs, hence its check before removing.
    if (access(QueryTool().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << QueryTool();
    TestDictionary d;
    // Split 28 is the length of "a wild cat of North America,", so the listing breaks there and
    // drops the space that follows.
    d.entries = {
        {.headword = "bobcat",
         .definition = "a wild cat of North America, with a short tail",
         .split = 28},
        {.headword = "cats", .definition = "more than one \"cat\""},
        {.headword = "paris", .definition = "capital of France", .markers = "\xFE\xFF"},
    };
    path_ = WriteFile(d);
  }
  void TearDown() override {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  std::string path_;
};

TEST_F(QueryScan, PrintsHitsAsListed) {
  Output o = RunTool("scan --data " + path_ + " --whole-word cat");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out,
            "bobcat               a wild cat of North America,\n"
            "                     with a short tail\n"
            "cats                 more than one \"cat\"\n");
  // The entry is given as "paris" with markers, and the hit must show it as "Paris".
  o = RunTool("scan --data " + path_ + " --json France");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out,
            "[\n  {\"headword\": \"Paris\", \"definition\": \"capital of France\", "
            "\"split\": 0}\n]\n");
  o = RunTool("scan --data " + path_ + " --json --whole-word zebra");
  EXPECT_EQ(o.out, "[]\n");
}

TEST_F(QueryScan, RefusesWhatTheWindowRefuses) {
  for (const char* text : {"''", "ca", "the", "without"}) {
    const Output o = RunTool("scan --data " + path_ + " " + text);
    EXPECT_EQ(o.status, 1) << text;
    EXPECT_EQ(o.out, "Not Valid for SCAN\n") << text;
  }
  // Case counts: "ca" is refused above, but "Ca" is accepted. An unreadable data file gives 1, a
  // missing search text 2.
  EXPECT_EQ(RunTool("scan --data " + path_ + " Ca").status, 0);
  EXPECT_EQ(RunTool("scan --data /no/such/file cat").status, 1);
  EXPECT_EQ(RunTool("scan --data " + path_).status, 2);
}

}  // namespace
}  // namespace pelu
