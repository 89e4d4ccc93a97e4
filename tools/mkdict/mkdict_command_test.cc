// Runs the built pelu-mkdict on small text sources: what it writes, what it
// refuses to write, and what it says.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testsupport/query_tool.h"

namespace pelu {
namespace {

constexpr char kGood[] = "cat\ta small feline\tcats\ndog\ta domesticated canine\tdogs\n";

class MkdictCommand : public testing::Test {
 protected:
  void SetUp() override {
    if (access(MkdictToolPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << MkdictToolPath();
    char name[] = "/tmp/pelu-mkdict-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  std::string At(const std::string& name) const { return dir_ + "/" + name; }
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(At(name), std::ios::binary) << text;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(At(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Exists(const std::string& name) const {
    struct stat st;
    return lstat(At(name).c_str(), &st) == 0;
  }
  // Runs in the test's folder, standard error with standard output.
  ToolOutput Run(const std::string& args) const {
    return RunProgram("cd " + dir_ + " && " + MkdictToolPath(), args + " 2>&1");
  }
  std::string dir_;
};

TEST_F(MkdictCommand, RefusedLinesWriteNothingUnlessSkipped) {
  struct Case {
    const char* source;
    const char* options;
    int status;
    bool written;
    const char* says;
  };
  const Case cases[] = {
      {kGood, "", 0, true, "wrote out.dat"},
      {"cat\ta small feline\nno tab here\n", "", 1, false,
       "src.txt: 1 line cannot be stored; nothing written (--skip-bad writes out.dat without "
       "them)"},
      {"cat\ta small feline\nno tab here\n", "--skip-bad", 0, true,
       "--skip-bad: left out 1 line of src.txt"},
      // A form that cannot follow the one before it is left out, its entry kept.
      {"setle down\te\tsetl down,setle g\n", "", 1, false, "1 word form cannot be stored"},
      {"setle down\te\tsetl down,setle g\n", "--skip-bad", 0, true,
       "left out 1 word form of src.txt"},
      {"# nothing\nno tab\n", "--skip-bad", 1, false, "no entries to write; out.dat not written"},
      {"", "", 1, false, "no entries to write"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(At("out.dat"));
    Put("src.txt", c.source);
    const ToolOutput o = Run(std::string("-o out.dat --text src.txt ") + c.options);
    EXPECT_EQ(o.status, c.status) << c.source << c.options << "\n" << o.out;
    EXPECT_EQ(Exists("out.dat"), c.written) << c.source << c.options;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << o.out;
    if (c.written) {
      const ToolOutput check = RunQueryTool("check --data " + At("out.dat"));
      EXPECT_EQ(check.status, 0) << check.out;
    }
  }
}

TEST_F(MkdictCommand, AFailedBuildLeavesTheOldFileAsItWas) {
  Put("out.dat", "the old dictionary");
  for (const char* source : {"", "no tab\n", "cat\ta small feline\nno tab\n"}) {
    Put("src.txt", source);
    EXPECT_EQ(Run("-o out.dat --text src.txt --quiet").status, 1) << source;
    EXPECT_EQ(Get("out.dat"), "the old dictionary") << source;
  }
  EXPECT_EQ(Run("-o out.dat --text src.txt --quiet --skip-bad").status, 0);
  EXPECT_NE(Get("out.dat"), "the old dictionary");
}

// The WordNet build's limit of 32000 entries drops no line of a text source.
TEST_F(MkdictCommand, EveryLineOfALargeSourceGoesIn) {
  const std::string consonants = "bdfglmnprstvz", vowels = "aeiou";
  std::string source;
  int lines = 0;
  for (char c1 : consonants)
    for (char c2 : consonants)
      for (char c3 : consonants)
        for (char v1 : vowels)
          for (char v2 : vowels)
            if (lines < 34100) {
              source += std::string{c1, v1, c2, v2, c3} + "\tx\n";
              ++lines;
            }
  Put("src.txt", source);
  const ToolOutput o = Run("-o out.dat --text src.txt");
  EXPECT_EQ(o.status, 0) << o.out.substr(0, 2000);
  EXPECT_NE(o.out.find("pelu-mkdict: 34100 entries"), std::string::npos) << o.out;
}

TEST_F(MkdictCommand, NeverWritesOverItsInput) {
  Put("src.txt", kGood);
  ASSERT_EQ(symlink("src.txt", At("link.txt").c_str()), 0);
  for (const char* args :
       {"-o src.txt --text src.txt", "-o ./src.txt --text src.txt", "-o link.txt --text src.txt",
        "-o out.dat --dump src.txt --text src.txt", "-o out.dat --dump out.dat --text src.txt"}) {
    const ToolOutput o = Run(args);
    EXPECT_EQ(o.status, 2) << args << "\n" << o.out;
    EXPECT_EQ(Get("src.txt"), kGood) << args;
    EXPECT_FALSE(Exists("out.dat")) << args;
  }
}

TEST_F(MkdictCommand, WritesThroughALinkWithoutTouchingOtherFiles) {
  Put("src.txt", kGood);
  std::filesystem::create_directory(At("real"));
  ASSERT_EQ(symlink("real/PELU.dat", At("PELU.dat").c_str()), 0);
  Put("PELU.dat.tmp", "a file of the user's");
  const ToolOutput o = Run("-o PELU.dat --text src.txt --quiet");
  ASSERT_EQ(o.status, 0) << o.out;
  struct stat st;
  ASSERT_EQ(lstat(At("PELU.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(RunQueryTool("check --data " + At("real/PELU.dat")).status, 0);
  EXPECT_EQ(Get("PELU.dat.tmp"), "a file of the user's");
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(At("real"))) ++files;
  EXPECT_EQ(files, 1);  // no temporary file left beside the target
}

TEST_F(MkdictCommand, SourceTextAndArgumentsReachTheTerminalEscaped) {
  // Forms with an escape sequence and with a NUL in the middle: the problem
  // lines show both, and go on past the NUL.
  const char source[] = "cat\ta feline\tca\x1b]0;x\x07t\ndog\tcanine\tdo\0gs\n";
  Put("src.txt", std::string(source, sizeof source - 1));
  ToolOutput o = Run("-o out.dat --text src.txt --quiet");
  EXPECT_EQ(o.out.find('\x1b'), std::string::npos) << o.out;
  for (const char* shown : {"line 1: word form \"ca\\033]0;x\\007t\" cannot be stored",
                            "line 2: word form \"do\\000gs\" cannot be stored"})
    EXPECT_NE(o.out.find(shown), std::string::npos) << o.out;
  o = Run("-o out.dat \"--bogus$(printf '\\033[31m')\"");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.out.find("unknown argument '--bogus\\033[31m'"), std::string::npos) << o.out;
}

TEST_F(MkdictCommand, HelpAndVersion) {
  ToolOutput o = Run("--version");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, std::string("pelu-mkdict (Pelu) ") + PELU_VERSION_TEXT + "\n");
  o = Run("--help");
  EXPECT_EQ(o.status, 0);
  for (const char* part : {"--skip-bad", "--version", "Exit status: 0", "1 when", "2 for"})
    EXPECT_NE(o.out.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace pelu
