// The README's bindings for looking up the word on the screen, each run as
// written with `pelu` and `pelu-query` from the PATH (links to the built
// ones): tmux's copy-mode and mouse bindings in a tmux client inside a pane
// of the driver's server, kitty's hints line through kitty's own parsers,
// Vim's keywordprg in Vim and Emacs's dictionary client against pelu-dictd.
// A hostile word stands on every screen: it must reach the program as a
// word, and the file it would create must not appear.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/built_files.h"
#include "tests/e2e/tmux_driver.h"

namespace pelu::e2e {
namespace {

// Shell code that would create the file PWNED in the current directory if
// anything ran it; as a word for the field: "touchIFSPWNED".
const char kHostile[] = "$(touch${IFS}PWNED)";
const char kHostileInField[] = "touchIFSPWNED";

// The first line of the README (leading spaces dropped) that begins with
// start and holds part; "" when there is none.
std::string ReadmeLine(const std::string& start, const std::string& part) {
  std::ifstream readme(SourceFile("README.md"));
  std::string line;
  while (std::getline(readme, line)) {
    const size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos) continue;
    line.erase(0, at);
    if (line.compare(0, start.size(), start) == 0 && line.find(part) != std::string::npos) {
      return line;
    }
  }
  return "";
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Runs a shell command and returns its standard output; status set.
std::string Output(const std::string& command, int& status) {
  std::string out;
  std::FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) {
    status = -1;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  const int raw = pclose(p);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

bool Has(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A directory with links named pelu and pelu-query to the built programs
// (put first on the PATH), the configuration files and the working
// directory in which a hostile word would leave PWNED.
class Sandbox {
 public:
  Sandbox() {
    char dir[] = "/tmp/pelu-e2e-bindings-XXXXXX";
    if (mkdtemp(dir) == nullptr) return;
    dir_ = dir;
    mkdir(Path("bin").c_str(), 0755);
    mkdir(Path("work").c_str(), 0755);
    ok_ = Link(BuiltBinary("PELU_BIN", "pelu"), "bin/pelu") &&
          Link(BuiltBinary("PELU_QUERY_BIN", "tools/pelu-query"), "bin/pelu-query");
  }
  ~Sandbox() {
    if (!dir_.empty()) std::system(("rm -rf " + ShellQuote(dir_)).c_str());
  }
  bool ok() const { return ok_; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name)) << text;
  }
  // The prefix of a shell command that runs in the working directory with
  // the links on the PATH.
  std::string Environment() const {
    return "cd " + ShellQuote(Path("work")) + " && export PATH=" + ShellQuote(Path("bin")) +
           ":\"$PATH\" HOME=" + ShellQuote(dir_) + " COLORTERM=truecolor; ";
  }
  bool Pwned() const { return access(Path("work/PWNED").c_str(), F_OK) == 0; }

 private:
  bool Link(const std::string& target, const std::string& name) const {
    char* absolute = realpath(target.c_str(), nullptr);
    if (absolute == nullptr) return false;
    const bool linked = symlink(absolute, Path(name).c_str()) == 0;
    std::free(absolute);
    return linked;
  }

  std::string dir_;
  bool ok_ = false;
};

class BindingsE2e : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxDriver::Available()) GTEST_SKIP() << "tmux is not installed";
    if (access(BuiltBinary("PELU_BIN", "pelu").c_str(), X_OK) != 0) GTEST_SKIP() << "no pelu";
    if (access(BuiltDictionary().c_str(), R_OK) != 0) GTEST_SKIP() << "no " << BuiltDictionary();
    ASSERT_TRUE(sandbox_.ok());
  }
  Sandbox sandbox_;
};

// The window with the field holding field, in a pop-up or pane.
bool ShowsField(const Screen& s, const std::string& field) {
  const std::string text = s.Dump();
  return text.find("\u2551 " + field + " ") != std::string::npos &&
         text.find("Scan on full word") != std::string::npos;
}

TEST_F(BindingsE2e, TmuxCopyModeAndMouseBindings) {
  const std::string vi = ReadmeLine("bind-key -T copy-mode-vi ", "copy_cursor_word");
  const std::string emacs = ReadmeLine("bind-key -T copy-mode ", "copy_cursor_word");
  const std::string mouse = ReadmeLine("bind-key -n ", "mouse_word");
  ASSERT_NE(vi, "");
  ASSERT_NE(emacs, "");
  ASSERT_NE(mouse, "");
  for (const std::string& line : {vi, emacs, mouse}) {
    EXPECT_NE(line.find("#{q:"), std::string::npos) << line;
  }
  // Words as wide as can be: only a space separates them, so the hostile
  // text is one word under the cursor.
  sandbox_.Write("tmux.conf", vi + "\n" + emacs + "\n" + mouse +
                                  "\nset -g mouse on\nset -g word-separators ' '\n"
                                  "set -g status off\n");
  sandbox_.Write("screen.sh",
                 std::string("printf '%s\\n' 'photograph ") + kHostile + " end'; exec sh\n");
  // A fresh user's tmux for each look-up.
  for (const char* mode : {"vi", "emacs", "mouse"}) {
    for (const char* target : {"photograph", "touch"}) {
      SCOPED_TRACE(std::string(mode) + " " + target);
      const std::string name = std::string("pelu-e2e-bind-") + mode + "-" + target;
      TmuxDriver user(name + "-user");
      TmuxDriver terminal(name + "-terminal");
      const std::string keys = std::string(mode) == "vi" ? "vi" : "emacs";
      ASSERT_TRUE(terminal.Start(
          80, 25,
          sandbox_.Environment() + "unset TMUX; exec tmux -L " + ShellQuote(user.socket()) +
              " -f " + ShellQuote(sandbox_.Path("tmux.conf")) + " new-session " +
              ShellQuote("tmux set -g mode-keys " + keys + "; sh " + sandbox_.Path("screen.sh"))));
      ASSERT_TRUE(terminal.WaitForText("photograph $(touch")) << terminal.Capture().Dump();
      const std::string field = std::string(target) == "touch" ? kHostileInField : "photograph";
      if (std::string(mode) == "mouse") {
        const Screen s = terminal.Capture();
        const size_t col = s.Text(0).find(target);
        ASSERT_NE(col, std::string::npos) << s.Dump();
        char press[32], release[32];
        std::snprintf(press, sizeof press, "\x1b[<18;%zu;1M", col + 2);
        std::snprintf(release, sizeof release, "\x1b[<18;%zu;1m", col + 2);
        std::vector<std::string> hex = {"-H"};
        for (const char* seq : {press, release}) {
          for (const char* c = seq; *c != 0; ++c) {
            char h[3];
            std::snprintf(h, sizeof h, "%02x", static_cast<unsigned char>(*c));
            hex.emplace_back(h);
          }
        }
        terminal.SendKeys(hex);
      } else {
        // Copy mode, its cursor on the target word; then the binding's key.
        const std::string word = field == "photograph" ? field : kHostile;
        std::system(
            ("tmux -L " + user.socket() + " copy-mode \\; send-keys -X search-backward " + target)
                .c_str());
        ASSERT_TRUE(WaitUntil([&] {
          int status = 0;
          return Output("tmux -L " + user.socket() + " display -p '#{copy_cursor_word}'", status) ==
                 word + "\n";
        }));
        usleep(300000);
        terminal.SendKeys({"M-l"});
      }
      bool ok = false;
      const Screen s = terminal.WaitFor([&](const Screen& x) { return ShowsField(x, field); }, ok);
      int st = 0;
      ASSERT_TRUE(ok) << s.Dump() << Output("tmux -L " + user.socket() + " show-messages", st);
      if (field == "photograph") {
        EXPECT_NE(s.Dump().find("\u2502  ***  \u2502 photograph"), std::string::npos) << s.Dump();
      }
      terminal.SendKeys({"Escape"});
      EXPECT_TRUE(WaitUntil([&] {
        return terminal.PlainText().find("Pelu Dictionary") == std::string::npos;
      })) << terminal.Capture().Dump();
      EXPECT_FALSE(sandbox_.Pwned());
    }
  }
  // The quoting is what keeps the word a word: without it the same binding
  // runs the text (so the test above can fail).
  sandbox_.Write("raw.conf", Replace(vi, "#{q:copy_cursor_word}", "#{copy_cursor_word}") +
                                 "\nset -g mode-keys vi\nset -g word-separators ' '\n"
                                 "set -g status off\n");
  TmuxDriver user("pelu-e2e-bind-raw-user");
  TmuxDriver terminal("pelu-e2e-bind-raw-terminal");
  ASSERT_TRUE(terminal.Start(80, 25,
                             sandbox_.Environment() + "unset TMUX; exec tmux -L " +
                                 ShellQuote(user.socket()) + " -f " +
                                 ShellQuote(sandbox_.Path("raw.conf")) + " new-session " +
                                 ShellQuote("sh " + sandbox_.Path("screen.sh"))));
  ASSERT_TRUE(terminal.WaitForText("photograph $(touch")) << terminal.Capture().Dump();
  std::system(
      ("tmux -L " + user.socket() + " copy-mode \\; send-keys -X search-backward touch").c_str());
  usleep(300000);
  terminal.SendKeys({"M-l"});
  EXPECT_TRUE(WaitUntil([&] { return sandbox_.Pwned(); })) << terminal.Capture().Dump();
}

// kitty's hints kitten needs kitty's window on a display.  What runs
// without one: kitty reads the README's line as a mapping, the kitten's
// option parser and its result handler turn it and a chosen word into a
// launch, and launch's parser gives the command; that command then runs.
TEST_F(BindingsE2e, KittyHintsLineMakesACommandWithTheWordAsItsLastArgument) {
  if (!Has("kitty")) GTEST_SKIP() << "kitty is not installed";
  const std::string line = ReadmeLine("map ", "kitten hints");
  ASSERT_NE(line, "");
  sandbox_.Write("kitty.conf", line + "\n");
  sandbox_.Write("launch.py", R"(import sys
from kitty.config import load_config
from kitty.conf.utils import to_cmdline
from kittens.hints.main import parse_hints_args, handle_result
from kitty.launch import parse_launch_args
conf, word, cwd = sys.argv[-3:]
opts = load_config(conf)
# kitty's own mappings hold hints kittens too; the README's runs pelu.
actions = [a for seq in opts.sequence_map.values() for a in seq.values()
           if 'kitten hints' in str(a) and 'pelu' in str(a)]
assert len(actions) == 1, actions
cmdline = to_cmdline(str(actions[0]))
assert cmdline[:2] == ['kitten', 'hints'], cmdline
args, _ = parse_hints_args(cmdline[2:])
class Boss:
    window_id_map = {}
    launched = None
    def call_remote_control(self, active_window, args):
        self.launched = args
boss = Boss()
data = {'customize_processing': None, 'programs': args.program, 'match': [word],
        'groupdicts': [{}], 'multiple_joiner': args.multiple_joiner, 'type': args.type,
        'cwd': cwd, 'extra_cli_args': []}
handle_result([], data, 1, boss)
assert boss.launched[0] == 'launch', boss.launched
launch_opts, command = parse_launch_args(list(boss.launched[1:]))
print(args.type)
print(launch_opts.type)
sys.stdout.write('\0'.join(command))
)");
  for (const std::string& word : {std::string("photograph"), std::string(kHostile)}) {
    SCOPED_TRACE(word);
    int status = 0;
    const std::string out =
        Output("kitty +runpy \"$(cat " + ShellQuote(sandbox_.Path("launch.py")) + ")\" " +
                   ShellQuote(sandbox_.Path("kitty.conf")) + " " + ShellQuote(word) + " /tmp 2>&1",
               status);
    ASSERT_EQ(status, 0) << out;
    std::istringstream lines(out);
    std::string hintType, windowType, command;
    std::getline(lines, hintType);
    std::getline(lines, windowType);
    std::getline(lines, command, '\n');
    EXPECT_EQ(hintType, "word");
    EXPECT_EQ(windowType, "overlay");
    std::vector<std::string> argv;
    std::string arg;
    std::istringstream parts(command);
    while (std::getline(parts, arg, '\0')) argv.push_back(arg);
    ASSERT_EQ(argv.size(), 3u) << command;
    EXPECT_EQ(argv[0], "pelu");
    EXPECT_EQ(argv.back(), word);
    // kitty starts it without a shell: the words as they are.
    std::string run;
    for (const std::string& a : argv) run += ShellQuote(a) + " ";
    TmuxDriver tmux("pelu-e2e-bind-kitty");
    ASSERT_TRUE(tmux.Start(80, 25, sandbox_.Environment() + run + "; echo EXIT=$?; sleep 60"));
    bool ok = false;
    const std::string field = word == "photograph" ? word : kHostileInField;
    const Screen s = tmux.WaitFor([&](const Screen& x) { return ShowsField(x, field); }, ok);
    ASSERT_TRUE(ok) << s.Dump();
    tmux.SendKeys({"Escape"});
    EXPECT_TRUE(tmux.WaitForText("EXIT=0")) << tmux.Capture().Dump();
  }
  EXPECT_FALSE(sandbox_.Pwned());
}

TEST_F(BindingsE2e, VimKeywordprgPrintsTheEntry) {
  if (!Has("vim")) GTEST_SKIP() << "vim is not installed";
  const std::string line = ReadmeLine("set keywordprg=", "pelu-query");
  ASSERT_NE(line, "");
  sandbox_.Write("vimrc", line + "\n");
  sandbox_.Write("work/text.txt", std::string("photograph\n") + kHostile + "\n");
  TmuxDriver tmux("pelu-e2e-bind-vim");
  ASSERT_TRUE(tmux.Start(80, 25,
                         sandbox_.Environment() + "exec vim -N -u " +
                             ShellQuote(sandbox_.Path("vimrc")) + " -i NONE text.txt"));
  ASSERT_TRUE(tmux.WaitForText("photograph")) << tmux.Capture().Dump();
  tmux.SendKeys({"K"});
  ASSERT_TRUE(tmux.WaitForText("representation of a person")) << tmux.Capture().Dump();
  EXPECT_TRUE(tmux.WaitForText("synonyms: photo")) << tmux.Capture().Dump();
  tmux.SendKeys({"Enter"});
  // The hostile line selected in visual mode: K passes the selection.
  tmux.SendKeys({"j", "0", "v", "g", "_", "K"});
  // The selection reached pelu-query as it stands, which says so.  (The
  // first K's "Press ENTER" may still be on the screen: wait for the text.)
  EXPECT_TRUE(tmux.WaitForText(std::string("no entry for ") + kHostile)) << tmux.Capture().Dump();
  EXPECT_TRUE(tmux.WaitForText("Press ENTER")) << tmux.Capture().Dump();
  tmux.SendKeys({"Enter"});
  tmux.SendText(":qa!");
  tmux.SendKeys({"Enter"});
  EXPECT_FALSE(sandbox_.Pwned());
}

TEST_F(BindingsE2e, EmacsDictionaryClientAgainstPeluDictd) {
  if (!Has("emacs")) GTEST_SKIP() << "emacs is not installed";
  const std::string dictd = BuiltBinary("PELU_DICTD_BIN", "tools/pelu-dictd");
  if (access(dictd.c_str(), X_OK) != 0) GTEST_SKIP() << "no " << dictd;
  const std::string line = ReadmeLine("(setq dictionary-server", "dictionary-port 2628");
  ASSERT_NE(line, "");
  // The server on a free loopback port, which it names on standard error.
  const std::string log = sandbox_.Path("dictd.log");
  const pid_t server = fork();
  ASSERT_GE(server, 0);
  if (server == 0) {
    std::freopen(log.c_str(), "w", stderr);
    execl(dictd.c_str(), dictd.c_str(), "--listen", "127.0.0.1:0", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string port;
  WaitUntil([&] {
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("listening on 127.0.0.1:");
    if (at == std::string::npos) return false;
    const size_t start = at + std::string("listening on 127.0.0.1:").size();
    port = text.substr(start, text.find_first_not_of("0123456789", start) - start);
    return !port.empty();
  });
  ASSERT_FALSE(port.empty());
  sandbox_.Write("init.el", Replace(line, "2628", port) + "\n");
  // dictionary-search for a given word, and dictionary-lookup-definition for
  // the word at point in a buffer that holds the hostile text.
  sandbox_.Write("run.el", R"el(
(require 'dictionary)
(defun pelu-shown ()
  (with-current-buffer (get-buffer "*Dictionary*") (princ (buffer-string)) (terpri)))
(dictionary-search "photograph")
(pelu-shown)
(with-temp-buffer
  (insert "photograph $(touch${IFS}PWNED)")
  (goto-char (point-max))
  (backward-char 3)
  (dictionary-lookup-definition))
(pelu-shown)
)el");
  int status = 0;
  const std::string out = Output(sandbox_.Environment() + "timeout 60 emacs -Q --batch -l " +
                                     ShellQuote(sandbox_.Path("init.el")) + " -l " +
                                     ShellQuote(sandbox_.Path("run.el")) + " 2>&1",
                                 status);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("From Pelu Dictionary - Alpha Edition [pelu]"), std::string::npos) << out;
  EXPECT_NE(out.find("representation of a person"), std::string::npos) << out;
  EXPECT_NE(out.find("PWNED"), std::string::npos) << out;  // the second search's word
  EXPECT_FALSE(sandbox_.Pwned());
}

}  // namespace
}  // namespace pelu::e2e
