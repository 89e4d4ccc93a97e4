// The README's sample output, checked against what the programs print now:
// the window after looking up "dog", and the suggest example's line.  When
// the dictionary or the window changes, these fail and show the new output
// to put into the README.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/built_files.h"
#include "tests/e2e/tmux_driver.h"

namespace pelu::e2e {
namespace {

// The lines of the README's first indented block after the line holding
// marker, without their four spaces of indent.
std::vector<std::string> ReadmeBlockAfter(const std::string& marker) {
  std::ifstream readme(SourceFile("README.md"));
  std::vector<std::string> block;
  std::string line;
  bool seen = false;
  while (std::getline(readme, line)) {
    if (!seen) {
      seen = line.find(marker) != std::string::npos;
      continue;
    }
    if (line.compare(0, 4, "    ") == 0) {
      block.push_back(line.substr(4));
    } else if (!block.empty()) {
      break;
    }
  }
  return block;
}

// Code points of a UTF-8 line: the cells it takes.
int Cells(const std::string& text) {
  int cells = 0;
  for (unsigned char c : text) cells += (c & 0xC0) != 0x80;
  return cells;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

TEST(ReadmeExamples, DogScreenIsTheWindowAfterLookingUpDog) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
  const std::string pelu = BuiltBinary("PELU_BIN", "pelu");
  if (access(pelu.c_str(), X_OK) != 0) GTEST_SKIP() << "no " << pelu;
  if (access(BuiltDictionary().c_str(), R_OK) != 0) GTEST_SKIP() << "no " << BuiltDictionary();
  const std::vector<std::string> readme = ReadmeBlockAfter("here `dog` was looked up:");
  ASSERT_GE(readme.size(), 10u) << "no sample screen in the README";

  TmuxDriver tmux("pelu-e2e-readme-dog");
  ASSERT_TRUE(tmux.Start(80, 25, "exec " + ShellQuote(pelu)));
  ASSERT_TRUE(tmux.WaitForText("V. A1.1")) << tmux.Capture().Dump();
  tmux.SendText("dog");
  tmux.SendKeys({"Enter"});
  bool ok = false;
  const Screen s = tmux.WaitFor([](const Screen& x) { return x.Text(4, 38, 3) == "***"; }, ok);
  ASSERT_TRUE(ok) << s.Dump();

  // The frame's top left corner, where the README's first line begins.
  int top = -1;
  size_t column = std::string::npos;
  for (int row = 0; row < s.rows && top < 0; ++row) {
    const std::string text = s.Text(row);
    const size_t at = text.find(readme[0]);
    if (at != std::string::npos) {
      top = row;
      column = static_cast<size_t>(Cells(text.substr(0, at)));
    }
  }
  ASSERT_GE(top, 0) << "the README's top line is not on the screen:\n" << s.Dump();
  std::vector<std::string> shown;
  for (size_t i = 0; i < readme.size() && top + static_cast<int>(i) < s.rows; ++i) {
    shown.push_back(s.Text(top + static_cast<int>(i), static_cast<int>(column), Cells(readme[i])));
  }
  EXPECT_EQ(Joined(readme), Joined(shown)) << "the README's dog screen is not the window's";
}

// The README's command lines whose output the next line shows, as written
// but with the build's own tools.
TEST(ReadmeExamples, ToolOutputIsTheToolsOwn) {
  const std::string build = BuiltBinary("PELU_BUILD_DIR", ".");
  if (access((build + "/tools/pelu-query").c_str(), X_OK) != 0) GTEST_SKIP() << "no pelu-query";
  if (access(BuiltDictionary().c_str(), R_OK) != 0) GTEST_SKIP() << "no " << BuiltDictionary();
  const char* const kCommands[] = {"build/tools/pelu-query suggest -n 3 recieve"};
  for (const std::string command : kCommands) {
    std::ifstream readme(SourceFile("README.md"));
    std::string line, expected;
    while (std::getline(readme, line)) {
      if (line == "    " + command) {
        std::getline(readme, expected);
        break;
      }
    }
    ASSERT_EQ(expected.compare(0, 4, "    "), 0) << "the README lacks \"" << command << "\"";
    expected = expected.substr(4);

    const std::string run = build + "/" + command.substr(std::string("build/").size());
    std::FILE* p = popen(run.c_str(), "r");
    ASSERT_NE(p, nullptr) << run;
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) output.append(buffer, n);
    pclose(p);
    if (!output.empty() && output.back() == '\n') output.pop_back();
    EXPECT_EQ(expected, output) << command;
  }
}

}  // namespace
}  // namespace pelu::e2e
