// For end-to-end tests only: drives a program in a private tmux server as a
// person at a terminal would, and reads the screen back as cells.
//
//   TmuxSession tmux(80, 25, "exec " + binary);
//   tmux.WaitFor([&] { return tmux.Screen().Text(3).find("╔") != std::string::npos; });
//   tmux.Keys({"c", "a", "t", "Enter"});
//   const TmuxScreen screen = tmux.Screen();   // capture-pane -e, parsed
//   EXPECT_EQ(screen.At(4, 45).glyph, "c");
//
// Each session has its own server (tmux -L) with no status line, no escape
// delay, and panes that stay after their program ends; the server is killed
// when the session goes.  Header-only, so that tests anywhere can use it
// without the program linking it.
#ifndef PELU_HOST_TMUX_HARNESS_H_
#define PELU_HOST_TMUX_HARNESS_H_

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pelu::host {

// A colour as tmux reports it: "default", "idx:N" (0-255) or "rgb:rrggbb".
struct TmuxCell {
  std::string glyph = " ";
  std::string fg = "default";
  std::string bg = "default";
  bool bold = false;
  bool blink = false;
};

struct TmuxScreen {
  std::vector<std::vector<TmuxCell>> rows;
  const TmuxCell& At(int row, int column) const {
    static const TmuxCell kNone;
    if (row < 0 || row >= static_cast<int>(rows.size())) return kNone;
    const auto& r = rows[static_cast<size_t>(row)];
    return column >= 0 && column < static_cast<int>(r.size()) ? r[static_cast<size_t>(column)]
                                                              : kNone;
  }
  std::string Text(int row) const {
    std::string s;
    if (row < 0 || row >= static_cast<int>(rows.size())) return s;
    for (const TmuxCell& c : rows[static_cast<size_t>(row)]) s += c.glyph;
    return s;
  }
  std::string AllText() const {
    std::string s;
    for (size_t r = 0; r < rows.size(); ++r) s += Text(static_cast<int>(r)) + "\n";
    return s;
  }
};

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

inline bool TmuxAvailable() { return RunCommand("tmux -V 2>/dev/null").rfind("tmux ", 0) == 0; }

// Parses capture-pane -p -e -N output: glyphs with SGR sequences between
// them; the rendition carries on from line to line.
inline TmuxScreen ParseCapture(const std::string& text) {
  TmuxScreen screen;
  TmuxCell pen;
  std::vector<TmuxCell> row;
  auto colour = [](const std::vector<int>& p, size_t& i) -> std::string {
    if (i + 2 < p.size() && p[i + 1] == 5) {
      i += 2;
      return "idx:" + std::to_string(p[i]);
    }
    if (i + 4 < p.size() && p[i + 1] == 2) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "rgb:%02x%02x%02x", p[i + 2], p[i + 3], p[i + 4]);
      i += 4;
      return hex;
    }
    return "default";
  };
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      screen.rows.push_back(row);
      row.clear();
      ++i;
    } else if (c == 0x1B && i + 1 < text.size() && text[i + 1] == '[') {
      size_t end = i + 2;
      while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) ++end;
      if (end < text.size() && text[end] == 'm') {
        std::vector<int> p;
        int v = -1;
        for (size_t k = i + 2; k < end; ++k) {
          if (text[k] == ';' || text[k] == ':') {
            p.push_back(v < 0 ? 0 : v);
            v = -1;
          } else {
            v = (v < 0 ? 0 : v * 10) + (text[k] - '0');
          }
        }
        p.push_back(v < 0 ? 0 : v);
        for (size_t k = 0; k < p.size(); ++k) {
          const int n = p[k];
          if (n == 0) {
            pen = TmuxCell();
          } else if (n == 1) {
            pen.bold = true;
          } else if (n == 5) {
            pen.blink = true;
          } else if (n == 22) {
            pen.bold = false;
          } else if (n == 25) {
            pen.blink = false;
          } else if (n >= 30 && n <= 37) {
            pen.fg = "idx:" + std::to_string(n - 30);
          } else if (n == 38) {
            pen.fg = colour(p, k);
          } else if (n == 39) {
            pen.fg = "default";
          } else if (n >= 40 && n <= 47) {
            pen.bg = "idx:" + std::to_string(n - 40);
          } else if (n == 48) {
            pen.bg = colour(p, k);
          } else if (n == 49) {
            pen.bg = "default";
          } else if (n >= 90 && n <= 97) {
            pen.fg = "idx:" + std::to_string(n - 90 + 8);
          } else if (n >= 100 && n <= 107) {
            pen.bg = "idx:" + std::to_string(n - 100 + 8);
          }
        }
      }
      i = end + 1;
    } else {
      size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      TmuxCell cell = pen;
      cell.glyph = text.substr(i, length);
      row.push_back(cell);
      i += length;
    }
  }
  if (!row.empty()) screen.rows.push_back(row);
  return screen;
}

class TmuxSession {
 public:
  // Starts command (run by sh) in a new session of width x height.
  TmuxSession(int width, int height, const std::string& command) {
    static int counter = 0;
    name_ = "pelu-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    char dir[] = "/tmp/pelu-tmux-XXXXXX";
    dir_ = mkdtemp(dir) != nullptr ? dir : "/tmp";
    std::ofstream(dir_ + "/tmux.conf") << "set -g status off\n"
                                          "set -g escape-time 0\n"
                                          "set -g remain-on-exit on\n"
                                          "set -g default-terminal screen\n";
    Run("new-session -d -s t -x " + std::to_string(width) + " -y " + std::to_string(height) + " " +
        ShellQuote(command));
  }
  ~TmuxSession() {
    Run("kill-server");
    RunCommand("rm -rf " + ShellQuote(dir_));
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // A private folder for the test's files.
  const std::string& dir() const { return dir_; }

  std::string Run(const std::string& arguments) {
    return RunCommand("tmux -L " + name_ + " -f " + ShellQuote(dir_ + "/tmux.conf") + " " +
                      arguments + " 2>/dev/null");
  }
  void Keys(const std::vector<std::string>& keys) {
    std::string args = "send-keys -t t";
    for (const std::string& k : keys) args += " " + ShellQuote(k);
    Run(args);
  }
  std::string Display(const std::string& format) {
    std::string s = Run("display -p -t t " + ShellQuote(format));
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  TmuxScreen Screen() { return ParseCapture(Run("capture-pane -p -e -N -t t")); }
  std::string PlainText() { return Run("capture-pane -p -N -t t"); }

  // Polls until done() holds or the time is up; the result of done().
  static bool WaitFor(const std::function<bool()>& done, int timeout_ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // The process id of the pane's child named name (the program a wrapper
  // shell started), or 0.
  int ChildPid(const std::string& name) {
    const std::string parent = Display("#{pane_pid}");
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return 0;
    int found = 0;
    while (dirent* entry = readdir(proc)) {
      const int pid = std::atoi(entry->d_name);
      if (pid <= 0) continue;
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string line;
      std::getline(stat, line);
      const size_t open = line.find('('), close = line.rfind(')');
      if (open == std::string::npos || close == std::string::npos) continue;
      std::istringstream rest(line.substr(close + 2));
      std::string state, ppid;
      rest >> state >> ppid;
      if (line.substr(open + 1, close - open - 1) == name.substr(0, 15) && ppid == parent) {
        found = pid;
      }
    }
    closedir(proc);
    return found;
  }

 private:
  std::string name_;
  std::string dir_;
};

}  // namespace pelu::host

#endif  // PELU_HOST_TMUX_HARNESS_H_
