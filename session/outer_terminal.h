// The terminal the resident session runs on, taken over and given back: its
// modes (raw, with Ctrl+C, Ctrl+Z and Ctrl+\ passed on as bytes for the
// child), the signals the session takes, the kitty keyboard protocol (asked
// for at start; the host's flags pushed while the session runs), whether it
// is the Linux console, its size, the bytes written to it, and what it sends
// cut into tokens (session/input_splitter.h).
#ifndef PELU_SESSION_OUTER_TERMINAL_H_
#define PELU_SESSION_OUTER_TERMINAL_H_

#include <sys/ioctl.h>
#include <termios.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "session/input_splitter.h"
#include "session/output_tracker.h"
#include "session/session_signals.h"

namespace pelu::session {

// The flags the host asks a kitty-protocol terminal for: event types, all
// keys as reports (so lone modifiers come), associated text, disambiguation.
inline constexpr int kHostKeyboardFlags = 1 | 2 | 8 | 16;

class OuterTerminal {
 public:
  // escapeTimeoutMs: how long a kept ESC waits for the rest of a sequence.
  OuterTerminal(int inputFd, int outputFd, int escapeTimeoutMs);
  ~OuterTerminal() { Close(); }
  OuterTerminal(const OuterTerminal&) = delete;
  OuterTerminal& operator=(const OuterTerminal&) = delete;

  // Takes the modes and the signals, asks for the keyboard protocol (keys
  // typed meanwhile are kept as tokens) and reads the size.  False, with
  // the reason in error, when there is no terminal or it cannot be taken;
  // nothing is then left changed.
  bool Open(std::string& error);
  // Pops the host's keyboard flags, puts the modes and the signal actions
  // back, and says on standard error what could not be put back.
  void Close();
  bool is_open() const { return open_; }
  // The raw modes again, after a stop in which the outer shell set its own;
  // false when they cannot be set.
  bool Reenter();

  // False when the terminal is gone; gone() then stays true.
  bool Write(const std::string& bytes);
  bool gone() const { return gone_; }
  // Reads the size (24 by 80 when the terminal tells none); true when it
  // changed.
  bool UpdateSize();
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  winsize window_size() const;

  // Reads what the terminal sent, if it sent anything; false when its
  // input has ended.
  bool ReadInput();
  // timeout_ms (-1 for none) shortened to when a kept ESC is due.
  int InputTimeout(int timeout_ms) const;
  // A kept sequence that has waited long enough comes out as it stands.
  void FlushIfDue();
  bool has_tokens() const { return !tokens_.empty(); }
  InputToken TakeToken();

  // The host's keyboard flags again where the child's output, as tracked in
  // events, took them away: bytes with the flags put in after each event.
  std::string KeepKeyboardFlags(const std::string& bytes,
                                const std::vector<OutputEvent>& events) const;
  // What the alternate screen needs to have the host's keyboard flags (it
  // keeps flags of its own); empty when none were pushed.
  std::string AlternateScreenFlags() const;

  int input_fd() const { return inputFd_; }
  int signal_fd() const { return signals_.fd(); }
  // The next signal the session took, or 0 when none is waiting.
  int NextSignal() { return signals_.Next(); }
  const termios& saved_modes() const { return saved_; }
  // The erase byte the modes had, or -1.
  int erase_byte() const;
  bool kitty_terminal() const { return kittyTerminal_; }
  bool kitty_pushed() const { return kittyPushed_; }
  bool linux_console() const { return linuxConsole_; }

 private:
  void QueryKeyboardProtocol();

  const int inputFd_, outputFd_, escapeTimeoutMs_;
  bool open_ = false;
  termios saved_{};
  termios raw_{};
  SessionSignals signals_;
  int rows_ = 24, columns_ = 80;
  bool kittyTerminal_ = false;
  bool kittyPushed_ = false;
  bool linuxConsole_ = false;
  bool gone_ = false;
  InputSplitter splitter_;
  std::deque<InputToken> tokens_;
  int64_t lastInputMs_ = 0;
};

}  // namespace pelu::session

#endif  // PELU_SESSION_OUTER_TERMINAL_H_
