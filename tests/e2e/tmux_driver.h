// Drives a private tmux server for end-to-end runs of the real binaries:
// start a program in a pane of a fixed size, send keys, read the pane back
// as cells.
#ifndef PELU_TESTS_E2E_TMUX_DRIVER_H_
#define PELU_TESTS_E2E_TMUX_DRIVER_H_

#include <functional>
#include <string>
#include <vector>

namespace pelu::e2e {

// fg and bg are PC colour numbers 0 to 15 (0 black, 1 blue, 2 green, 3 cyan,
// 4 red, 5 magenta, 6 brown, 7 light grey, 8 to 15 their bright forms); -1 is
// the terminal's default colour.  fgSent and bgSent are the colours in the
// form the program chose: "default", "idx:N" for an indexed colour (0 to 255,
// ANSI order, bold not folded in) or "rgb:rrggbb" for a 24-bit one.
struct Cell {
  std::u32string text;  // empty for a blank cell that was never written
  int fg = -1;
  int bg = -1;
  std::string fgSent = "default";
  std::string bgSent = "default";
  bool blink = false;
  bool Blank() const { return text.empty() || text == U" "; }
};

struct Screen {
  int cols = 0;
  int rows = 0;
  std::vector<Cell> cells;
  int cursorRow = 0;
  int cursorCol = 0;

  const Cell& At(int row, int col) const { return cells[row * cols + col]; }
  // The characters of cells [col, col + length) of a row as UTF-8, blanks as
  // spaces.
  std::string Text(int row, int col = 0, int length = -1) const;
  // The whole screen as text, one line a row, trailing blanks dropped.
  std::string Dump() const;
  // True when both screens hold the same characters and colours.
  bool SameCells(const Screen& other) const;
};

// Turns the output of capture-pane -p -e into cells.
Screen ParseCapture(const std::string& capture, int cols, int rows);

std::string Utf8(const std::u32string& text);

class TmuxDriver {
 public:
  // A server of its own, on a socket named after the test and unique to
  // this driver.
  explicit TmuxDriver(std::string socketName);
  ~TmuxDriver();
  TmuxDriver(const TmuxDriver&) = delete;
  TmuxDriver& operator=(const TmuxDriver&) = delete;

  static bool Available();
  // The server's socket name, for a tmux client started inside a pane.
  const std::string& socket() const { return socket_; }

  // Runs the shell command in a new detached session of the given size.
  bool Start(int cols, int rows, const std::string& shellCommand);
  void Resize(int cols, int rows);
  // tmux key names ("Enter", "Escape", "Left") or, with literal, text.
  void SendKeys(const std::vector<std::string>& keys);
  void SendText(const std::string& text);
  // The pane at its current size, with the cursor.
  Screen Capture();
  // The pane's characters only, as capture-pane -p -N prints them.
  std::string PlainText();
  // Pane properties through a tmux format, for example "#{alternate_on}".
  std::string Format(const std::string& format);
  // Captures until predicate holds or timeoutMs passes; returns the last
  // capture, and sets ok.
  Screen WaitFor(const std::function<bool(const Screen&)>& predicate, bool& ok,
                 int timeoutMs = 5000);
  bool WaitForText(const std::string& text, int timeoutMs = 5000);
  // The process id of the child called name of the pane's first process (the
  // program a wrapper shell started), or 0.
  int ChildPid(const std::string& name);

 private:
  std::string Run(const std::vector<std::string>& args, int* status = nullptr);

  std::string socket_;
};

// Polls until done() holds or timeoutMs passes; the last result of done().
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Quotes a string for sh.
std::string ShellQuote(const std::string& text);

}  // namespace pelu::e2e

#endif  // PELU_TESTS_E2E_TMUX_DRIVER_H_
