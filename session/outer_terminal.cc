#include "session/outer_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "session/console_shift.h"
#include "term/clock.h"
#include "term/keyboard_query.h"
#include "term/raw_modes.h"
#include "term/terminal_io.h"

namespace pelu::session {
namespace {

constexpr int kReplyWaitMs = 1000;  // for the terminal's answer at start

}  // namespace

OuterTerminal::OuterTerminal(int inputFd, int outputFd, int escapeTimeoutMs)
    : inputFd_(inputFd), outputFd_(outputFd), escapeTimeoutMs_(escapeTimeoutMs) {}

bool OuterTerminal::Open(std::string& error) {
  if (!isatty(inputFd_) || !isatty(outputFd_)) {
    error = "the resident run needs a terminal";
    return false;
  }
  if (tcgetattr(inputFd_, &saved_) != 0) {
    error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return false;
  }
  if (!signals_.Take(error)) return false;

  raw_ = term::RawModes(saved_, /*keepSignals=*/false);  // the child gets Ctrl+C as a byte
  if (tcsetattr(inputFd_, TCSADRAIN, &raw_) != 0) {
    error = std::string("cannot put the terminal into raw mode: ") + std::strerror(errno);
    signals_.GiveBack();
    return false;
  }
  open_ = true;

  uint8_t shift = 0;
  linuxConsole_ = ReadConsoleShiftState(inputFd_, shift);
  QueryKeyboardProtocol();
  UpdateSize();
  return true;
}

// Asks whether the terminal speaks the kitty keyboard protocol
// (term/keyboard_query.h).  Keys typed meanwhile are kept for the child.
void OuterTerminal::QueryKeyboardProtocol() {
  Write(term::kKeyboardProtocolQuery);
  bool answered = false;
  std::vector<InputToken> got;
  const auto feed = [&](const char* bytes, size_t count) {
    got.clear();
    splitter_.Feed(bytes, count, got);
    for (InputToken& t : got) {
      const std::string& b = t.bytes;
      const bool reply = t.kind == InputKind::kOther && b.size() >= 4 && b[2] == '?';
      if (reply && !answered && b.back() == 'u') {
        kittyTerminal_ = true;
      } else if (reply && !answered && b.back() == 'c') {
        answered = true;
      } else {
        tokens_.push_back(std::move(t));
      }
    }
    return answered;
  };
  // An input that ends meanwhile is found by the session's own reads.
  term::ReadReplies(inputFd_, kReplyWaitMs, feed);
  if (kittyTerminal_) {
    Write(term::PushKeyboardFlags(kHostKeyboardFlags));
    kittyPushed_ = true;
  }
}

void OuterTerminal::Close() {
  if (!open_) return;
  if (kittyPushed_) Write(term::kPopKeyboardFlags);
  kittyPushed_ = false;
  // The terminal is given back as well as it can be; what fails is said
  // once the rest is restored.
  const bool modesBack = tcsetattr(inputFd_, TCSADRAIN, &saved_) == 0;
  const int modesError = errno;
  const bool signalsBack = signals_.GiveBack();
  open_ = false;
  if (!modesBack) {
    std::fprintf(stderr, "pelu: cannot give the terminal its modes back: %s\n",
                 std::strerror(modesError));
  }
  if (!signalsBack) std::fprintf(stderr, "pelu: cannot restore the signal handlers\n");
}

bool OuterTerminal::Reenter() { return tcsetattr(inputFd_, TCSADRAIN, &raw_) == 0; }

bool OuterTerminal::Write(const std::string& bytes) {
  if (!term::WriteAll(outputFd_, bytes.data(), bytes.size())) gone_ = true;
  return !gone_;
}

bool OuterTerminal::UpdateSize() {
  int rows = 24, columns = 80;
  term::ReadWindowSize(outputFd_, -1, rows, columns);
  const bool changed = rows != rows_ || columns != columns_;
  rows_ = rows;
  columns_ = columns;
  return changed;
}

winsize OuterTerminal::window_size() const {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  return size;
}

bool OuterTerminal::ReadInput() {
  // What poll reported may have been read meanwhile by a pump nested in the
  // work that came before (a video call), and the terminal blocks.
  pollfd ready{inputFd_, POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) return true;
  char buffer[4096];
  const ssize_t n = read(inputFd_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) return false;
  lastInputMs_ = term::NowMs();
  std::vector<InputToken> got;
  splitter_.Feed(buffer, static_cast<size_t>(n), got);
  for (InputToken& t : got) tokens_.push_back(std::move(t));
  return true;
}

int OuterTerminal::InputTimeout(int timeout_ms) const {
  if (!splitter_.pending()) return timeout_ms;
  const int64_t left = lastInputMs_ + escapeTimeoutMs_ - term::NowMs();
  if (timeout_ms < 0 || left < timeout_ms) timeout_ms = left > 0 ? static_cast<int>(left) : 0;
  return timeout_ms;
}

void OuterTerminal::FlushIfDue() {
  if (!splitter_.pending() || term::NowMs() - lastInputMs_ < escapeTimeoutMs_) return;
  std::vector<InputToken> got;
  splitter_.Flush(got);
  for (InputToken& t : got) tokens_.push_back(std::move(t));
}

InputToken OuterTerminal::TakeToken() {
  InputToken t = std::move(tokens_.front());
  tokens_.pop_front();
  return t;
}

std::string OuterTerminal::KeepKeyboardFlags(const std::string& bytes,
                                             const std::vector<OutputEvent>& events) const {
  if (!kittyPushed_ || events.empty()) return bytes;
  const std::string flags = std::to_string(kHostKeyboardFlags);
  size_t at = 0;
  std::string out;
  for (const OutputEvent& e : events) {
    out.append(bytes, at, e.end - at);
    at = e.end;
    out += e.kind == OutputEvent::kAlternateScreenOn ? "\x1b[=" + flags + ";1u"
                                                     : "\x1b[>" + flags + "u";
  }
  out.append(bytes, at, std::string::npos);
  return out;
}

std::string OuterTerminal::AlternateScreenFlags() const {
  if (!kittyPushed_) return {};
  return "\x1b[=" + std::to_string(kHostKeyboardFlags) + ";1u";
}

int OuterTerminal::erase_byte() const {
  const int erase = saved_.c_cc[VERASE];
  return erase == _POSIX_VDISABLE ? -1 : erase;
}

}  // namespace pelu::session
