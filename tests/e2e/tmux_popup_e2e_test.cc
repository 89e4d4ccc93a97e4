// The README's tmux key binding, run as written (with the built binary for
// "pelu") in a tmux client that itself runs in a pane of the driver's server:
// the binding opens the window in a pop-up, a look-up works there, and Esc
// closes the pop-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/built_files.h"
#include "tests/e2e/tmux_driver.h"

namespace pelu::e2e {
namespace {

// The README's line "bind-key KEY display-popup ... pelu", or "".
std::string ReadmeBinding() {
  std::ifstream readme(SourceFile("README.md"));
  std::string line;
  while (std::getline(readme, line)) {
    const size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos && line.compare(start, 9, "bind-key ") == 0 &&
        line.find(" display-popup ") != std::string::npos) {
      return line.substr(start);
    }
  }
  return "";
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class ConfigFile {
 public:
  explicit ConfigFile(const std::string& text) {
    char path[] = "/tmp/pelu-e2e-tmux-conf-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return;
    path_ = path;
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
  }
  ~ConfigFile() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(TmuxPopUp, ReadmeBindingOpensTheWindowInAPopUpAndEscClosesIt) {
  if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
  const std::string pelu = BuiltBinary("PELU_BIN", "pelu");
  if (access(pelu.c_str(), X_OK) != 0) GTEST_SKIP() << "no " << pelu;
  if (access(BuiltDictionary().c_str(), R_OK) != 0) GTEST_SKIP() << "no " << BuiltDictionary();

  const std::string binding = ReadmeBinding();
  ASSERT_TRUE(EndsWith(binding, " pelu")) << "README binding: " << binding;
  std::istringstream words(binding);
  std::string bindKey, key, command;
  words >> bindKey >> key >> command;
  ASSERT_EQ(command, "display-popup") << binding;
  ConfigFile config(binding.substr(0, binding.size() - 4) + ShellQuote(pelu) + "\n");
  ASSERT_FALSE(config.path().empty());

  // The user's tmux (a server of its own, with the binding) in a terminal
  // of 80x24: the driver's pane.  Its status line leaves the pane 23 rows,
  // too few for the window, so the window can only be seen in the pop-up.
  TmuxDriver user("pelu-e2e-popup-user");
  TmuxDriver terminal("pelu-e2e-popup-terminal");
  ASSERT_TRUE(terminal.Start(80, 24,
                             "unset TMUX; exec tmux -u -L " + ShellQuote(user.socket()) + " -f " +
                                 ShellQuote(config.path()) + " new-session " +
                                 ShellQuote("printf 'shell in tmux\\n'; exec sh")));
  ASSERT_TRUE(terminal.WaitForText("shell in tmux")) << terminal.Capture().Dump();

  terminal.SendKeys({"C-b", key});
  ASSERT_TRUE(terminal.WaitForText("Pelu Dictionary - Alpha Edition")) << terminal.Capture().Dump();
  EXPECT_EQ(user.PlainText().find("Pelu Dictionary"), std::string::npos)
      << "the window is in the pane, not in a pop-up:\n"
      << user.PlainText();

  terminal.SendText("dog");
  terminal.SendKeys({"Enter"});
  bool ok = false;
  Screen s = terminal.WaitFor(
      [](const Screen& x) {
        for (int row = 0; row < x.rows; ++row) {
          if (x.Text(row).find("\u2551 dog                  \u2502  ***  \u2502 dog") !=
              std::string::npos) {
            return true;
          }
        }
        return false;
      },
      ok);
  ASSERT_TRUE(ok) << s.Dump();
  EXPECT_NE(s.Dump().find("member of the genus Canis"), std::string::npos) << s.Dump();

  terminal.SendKeys({"Escape"});
  s = terminal.WaitFor(
      [](const Screen& x) {
        const std::string text = x.Dump();
        return text.find("Pelu Dictionary") == std::string::npos &&
               text.find("member of the genus") == std::string::npos &&
               text.find("shell in tmux") != std::string::npos;
      },
      ok);
  EXPECT_TRUE(ok) << "the pop-up stayed open:\n" << s.Dump();
}

}  // namespace
}  // namespace pelu::e2e
