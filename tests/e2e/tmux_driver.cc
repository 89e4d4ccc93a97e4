#include "tests/e2e/tmux_driver.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "term/utf8.h"

namespace pelu::e2e {
namespace {

// The ANSI colour order (red bit first) as PC colour numbers (blue bit first).
constexpr int kAnsiToPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

struct Rgb {
  int r, g, b;
};
// Indexed by PC colour number, so the order must agree with the values in kAnsiToPc. Entry 6 is
// brown, with green at half strength, not a dark yellow.
constexpr Rgb kPcPalette[16] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

// Picks the smallest squared distance. On a tie the lower number stays, because only a strictly
// smaller distance replaces it. For example 255,255,0 gives 14, at distance 85 * 85 = 7225.
int NearestPc(int r, int g, int b) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const long dr = r - kPcPalette[i].r, dg = g - kPcPalette[i].g, db = b - kPcPalette[i].b;
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// The default test comes first, or a default colour would be turned into a real one and -1 lost.
// Indexes below 16 go through the table, so ANSI 12 (bright blue) becomes 9; higher indexes and
// 24-bit colours are matched by distance. The colour is taken by value because the conversion
// overwrites it.
int PcColour(VTermScreen* screen, VTermColor colour, bool isForeground) {
  if (isForeground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return -1;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
    return kAnsiToPc[colour.indexed.idx];
  }
  vterm_screen_convert_color_to_rgb(screen, &colour);
  return NearestPc(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

// Keeps the form the program chose, with no palette mapping: 170,85,0 sent as 24-bit gives
// "rgb:aa5500".
std::string SentColour(const VTermColor& colour, bool isForeground) {
  if (isForeground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return "default";
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return "idx:" + std::to_string(colour.indexed.idx);
  char hex[16];
  std::snprintf(hex, sizeof hex, "rgb:%02x%02x%02x", colour.rgb.red, colour.rgb.green,
                colour.rgb.blue);
  return hex;
}

}  // namespace

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) term::AppendUtf8(c, out);
  return out;
}

std::string Screen::Text(int row, int col, int length) const {
  // A negative length means up to the right edge; a length that runs past the edge is cut there.
  if (length < 0) length = cols - col;
  std::string out;
  for (int c = col; c < col + length && c < cols; ++c) {
    const Cell& cell = At(row, c);
    out += cell.text.empty() ? " " : Utf8(cell.text);
  }
  return out;
}

std::string Screen::Dump() const {
  std::string out;
  for (int r = 0; r < rows; ++r) {
    std::string line = Text(r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

// A cell never written equals one holding a space, provided colours and blink agree. The cursor
// and the sent colour forms are not compared.
bool Screen::SameCells(const Screen& other) const {
  if (cols != other.cols || rows != other.rows) return false;
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& a = cells[i];
    const Cell& b = other.cells[i];
    if (a.Blank() != b.Blank() || (!a.Blank() && a.text != b.text) || a.fg != b.fg ||
        a.bg != b.bg || a.blink != b.blink) {
      return false;
    }
  }
  return true;
}

Screen ParseCapture(const std::string& capture, int cols, int rows) {
  VTerm* vt = vterm_new(rows, cols);
  vterm_set_utf8(vt, 1);
  VTermScreen* vscreen = vterm_obtain_screen(vt);
  vterm_screen_reset(vscreen, 1);
  // capture-pane ends each row with a bare line feed; the rendition carries
  // on into the next row, as tmux writes only what changes.
  std::string input;
  int line = 0;
  for (char c : capture) {
    if (c == '\n') {
      // Stops at the line feed that ends the last row: passing it on would scroll the screen and
      // lose the top row.
      if (++line >= rows) break;
      // A bare line feed moves down without going back to column 0, so a carriage return is added.
      input += "\r\n";
    } else {
      input += c;
    }
  }
  vterm_input_write(vt, input.data(), input.size());

  Screen screen;
  screen.cols = cols;
  screen.rows = rows;
  screen.cells.resize(static_cast<size_t>(cols) * rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      VTermScreenCell vcell;
      vterm_screen_get_cell(vscreen, VTermPos{r, c}, &vcell);
      Cell& cell = screen.cells[r * cols + c];
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && vcell.chars[i] != 0; ++i) {
        cell.text += static_cast<char32_t>(vcell.chars[i]);
      }
      cell.fg = PcColour(vscreen, vcell.fg, true);
      cell.bg = PcColour(vscreen, vcell.bg, false);
      cell.fgSent = SentColour(vcell.fg, true);
      cell.bgSent = SentColour(vcell.bg, false);
      cell.blink = vcell.attrs.blink;
      // A bright colour sent as bold (8-colour terminals).
      if (vcell.attrs.bold && cell.fg >= 0 && cell.fg < 8) cell.fg += 8;
    }
  }
  vterm_free(vt);
  return screen;
}

// Inside single quotes sh treats only the quote itself specially, so each one closes the string,
// adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// The condition is tested before the clock, so it runs at least once even with a timeout of 0, and
// once more after the last sleep.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// A socket of its own for every driver: a server being killed removes its
// socket as it goes, which would take a new server's on the same name.
TmuxDriver::TmuxDriver(std::string socketName) {
  static int count = 0;
  socket_ = std::move(socketName) + "-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

TmuxDriver::~TmuxDriver() { Run({"kill-server"}); }

bool TmuxDriver::Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

std::string TmuxDriver::Run(const std::vector<std::string>& args, int* status) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    // The same terminal on every machine: tmux draws with UTF-8 only when
    // told so (-u) or when the locale says so, and the programs in its panes
    // take their character set from the locale too.  C.UTF-8 is built into
    // the C library, so it exists where no locale was set up.
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> argv;
    std::string tmux = "tmux", u = "-u", l = "-L", f = "-f", conf = "/dev/null";
    argv.push_back(tmux.data());
    argv.push_back(u.data());
    argv.push_back(l.data());
    argv.push_back(const_cast<char*>(socket_.c_str()));
    argv.push_back(f.data());
    argv.push_back(conf.data());
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp("tmux", argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
  close(fds[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  if (status) *status = st;
  return out;
}

bool TmuxDriver::Start(int cols, int rows, const std::string& shellCommand) {
  int status = 0;
  Run({"new-session", "-d", "-x", std::to_string(cols), "-y", std::to_string(rows), "sh", "-c",
       shellCommand},
      &status);
  if (status != 0) return false;
  // Options need a running server, so this follows new-session. The size is set again once the
  // status line no longer takes a row.
  Run({"set-option", "-g", "status", "off"});
  Resize(cols, rows);
  return true;
}

void TmuxDriver::Resize(int cols, int rows) {
  Run({"resize-window", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

void TmuxDriver::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys"};
  args.insert(args.end(), keys.begin(), keys.end());
  Run(args);
}

// With -l the text is typed as it stands: "Enter" is five letters here, but a key press in
// SendKeys.
void TmuxDriver::SendText(const std::string& text) { Run({"send-keys", "-l", text}); }

std::string TmuxDriver::Format(const std::string& format) {
  std::string out = Run({"display-message", "-p", format});
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

Screen TmuxDriver::Capture() {
  // The cursor is read after the cells: a test that waits for the cells of a
  // screen and then checks its cursor must not get the cursor of an earlier
  // moment (inside a program that was still leaving).
  const std::string capture = Run({"capture-pane", "-p", "-e", "-N"});
  int cols = 0, rows = 0, cursorRow = 0, cursorCol = 0;
  const std::string pane = Format("#{pane_width} #{pane_height} #{cursor_y} #{cursor_x}");
  if (std::sscanf(pane.c_str(), "%d %d %d %d", &cols, &rows, &cursorRow, &cursorCol) != 4) {
    // No pane answered. The result has no cells, so its Dump is empty and a wait for text simply
    // polls again.
    return Screen();
  }
  Screen screen = ParseCapture(capture, cols, rows);
  screen.cursorRow = cursorRow;
  screen.cursorCol = cursorCol;
  return screen;
}

std::string TmuxDriver::PlainText() { return Run({"capture-pane", "-p", "-N"}); }

Screen TmuxDriver::WaitFor(const std::function<bool(const Screen&)>& predicate, bool& ok,
                           int timeoutMs) {
  Screen screen;
  // The lambda fills the outer screen, so the caller gets the very capture the predicate judged,
  // not a later one.
  ok = WaitUntil(
      [&] {
        screen = Capture();
        return predicate(screen);
      },
      timeoutMs);
  return screen;
}

// Dump puts a line feed between rows, so text that wraps onto the next row is not found.
bool TmuxDriver::WaitForText(const std::string& text, int timeoutMs) {
  bool ok = false;
  WaitFor([&](const Screen& s) { return s.Dump().find(text) != std::string::npos; }, ok, timeoutMs);
  return ok;
}

int TmuxDriver::ChildPid(const std::string& name) {
  const std::string parent = Format("#{pane_pid}");
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return 0;
  int found = 0;
  while (const dirent* entry = readdir(proc)) {
    const int pid = std::atoi(entry->d_name);
    // Entries that are not processes, such as "self", convert to 0.
    if (pid <= 0) continue;
    // "pid (name) state ppid ...", the name cut to 15 bytes and free to hold
    // spaces and parentheses.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The last closing parenthesis ends the name, even in "42 (a) b) S 7", where the name is "a)
    // b". A process that ended meanwhile leaves the line empty and is skipped.
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
    // The wanted name is cut to 15 bytes as well, or a longer one would never match. If several
    // children match, the last one read is returned.
    if (line.compare(open + 1, close - open - 1, name.substr(0, 15)) == 0 &&
        std::to_string(ppid) == parent) {
      found = pid;
    }
  }
  closedir(proc);
  return found;
}

}  // namespace pelu::e2e
