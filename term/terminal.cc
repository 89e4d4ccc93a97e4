/*
 * Holds the user's terminal in raw mode on the alternate screen, feeds its keys to a pc::Machine
 * and draws the machine's text page. Open saves the modes, installs signal handlers and enters;
 * Close gives all of it back. The handlers share g_state with the ordinary code and write a byte
 * to a pipe, which wakes the poll in ReadInput. Input bytes pass through reader_ into events_, and
 * DeliverQueued moves those on as the machine's key buffer has room. WaitForKey blocks until there
 * is a key, while PollKeys never waits for one.
 */
#include "term/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pc/keyboard_bios.h"
#include "term/clock.h"
#include "term/key_delivery.h"
#include "term/keyboard_query.h"
#include "term/raw_modes.h"
#include "term/terminal_io.h"

namespace pelu::term {
namespace {

// What the signal handlers need, kept where they can reach it.  The
// handlers use only write, tcsetattr, sigaction, sigprocmask and raise.
struct SignalState {
  // Set while a Terminal is open; entered alone drops while the program is suspended.
  volatile sig_atomic_t open = 0;
  volatile sig_atomic_t entered = 0;  // raw mode and the alternate screen are on
  int inFd = -1;
  int outFd = -1;
  termios saved{};
  termios raw{};
  // Fixed arrays, as a handler must not allocate. The base sequence and the keyboard sequence have
  // to fit together.
  char enter[64] = {};
  size_t enterLength = 0;
  char leave[96] = {};
  size_t leaveLength = 0;
  int wakeRead = -1;
  int wakeWrite = -1;
};
SignalState g_state;

// Alternate screen on, line wrap off, cursor hidden.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
// Also ends a synchronized update and resets the attributes; the switch back to the main screen
// comes last.
constexpr char kLeave[] = "\x1b[?2026l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr int kKeyboardFlags = 1 | 2 | 4 | 8 | 16;  // all keys, events, alternates, text
constexpr int kReplyWaitMs = 300;  // for the answer to the keyboard query, at start
constexpr int kTerminatingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
// Parallel to kHandledSignals: entry i is the action Open found for signal i, and Close puts it
// back.
struct sigaction g_previous[sizeof kHandledSignals / sizeof kHandledSignals[0]];

void EnterTerminal() {
  // TCSADRAIN lets earlier output finish and, unlike TCSAFLUSH, keeps keys typed ahead.
  tcsetattr(g_state.inFd, TCSADRAIN, &g_state.raw);
  WriteAll(g_state.outFd, g_state.enter, g_state.enterLength);
  g_state.entered = 1;
}

void LeaveTerminal() {
  WriteAll(g_state.outFd, g_state.leave, g_state.leaveLength);
  // TCSAFLUSH drops unread input, so keys meant for this program do not end up at the shell
  // prompt.
  tcsetattr(g_state.inFd, TCSAFLUSH, &g_state.saved);
  g_state.entered = 0;
}

void WakeUp(char why) {
  if (g_state.wakeWrite >= 0) {
    // A failed write on a full pipe can be ignored, since the bytes already there will wake poll.
    const ssize_t ignored = write(g_state.wakeWrite, &why, 1);
    (void)ignored;
  }
}

void SetHandler(int sig, void (*handler)(int)) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // The handlers block each other, so none starts while another is halfway through giving the
  // terminal back.
  for (int s : kHandledSignals) sigaddset(&action.sa_mask, s);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

// Gives the terminal back, then raises the signal again under its default action, so that the
// parent sees a death by that signal and not a normal exit.
void OnTerminate(int sig) {
  const int saved_errno = errno;
  if (g_state.entered) LeaveTerminal();
  SetHandler(sig, SIG_DFL);
  raise(sig);  // delivered, with its usual effect, when this handler returns
  errno = saved_errno;
}

// After a stop that OnSuspend never saw, such as SIGSTOP, entered is still set and only the modes
// need setting again.
void OnContinue(int) {
  const int saved_errno = errno;
  if (g_state.open) {
    if (g_state.entered) {
      tcsetattr(g_state.inFd, TCSADRAIN, &g_state.raw);  // the shell may have changed it
    } else {
      EnterTerminal();
    }
    WakeUp('C');
  }
  errno = saved_errno;
}

// Stops the program from inside the handler. SIGTSTP is blocked here, so raise leaves it pending;
// unblocking it delivers the default stop, and the lines after that run once the program is
// continued.
void OnSuspend(int) {
  const int saved_errno = errno;
  if (g_state.entered) LeaveTerminal();
  SetHandler(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);  // stops here until SIGCONT
  SetHandler(SIGTSTP, OnSuspend);
  if (g_state.open && !g_state.entered) EnterTerminal();
  WakeUp('C');
  errno = saved_errno;
}

void OnResize(int) {
  const int saved_errno = errno;
  WakeUp('W');
  errno = saved_errno;
}

bool Ignored(int sig) {
  for (size_t i = 0; i < sizeof kHandledSignals / sizeof kHandledSignals[0]; ++i) {
    if (kHandledSignals[i] == sig) return g_previous[i].sa_handler == SIG_IGN;
  }
  return false;
}

// Covers a call of exit with a Terminal still open; after Close, entered is 0 and nothing is
// written.
void LeaveAtExit() {
  if (g_state.entered) LeaveTerminal();
}

// Blocks the handled signals while a frame or the state they read changes.
class SignalBlock {
 public:
  SignalBlock() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kHandledSignals) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  // Restores the mask it found, so signals the caller had blocked stay blocked.
  ~SignalBlock() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

void SetSequences(bool kitty) {
  // A handler must not see an array half copied or a length that belongs to the other text.
  SignalBlock block;
  std::string enter = kEnter, leave = kLeave;
  if (kitty) {
    enter += PushKeyboardFlags(kKeyboardFlags);
    // The keyboard protocol keeps separate flags for the main and the alternate screen, so the pop
    // must come before the switch back, as the push comes after the switch in.
    leave = kPopKeyboardFlags + leave;
  }
  std::memcpy(g_state.enter, enter.data(), enter.size());
  g_state.enterLength = enter.size();
  std::memcpy(g_state.leave, leave.data(), leave.size());
  g_state.leaveLength = leave.size();
}

}  // namespace

bool IsDumbTerminal(const char* term) { return term != nullptr && std::strcmp(term, "dumb") == 0; }

Terminal::~Terminal() { Close(); }

// The checks that can fail come before anything is changed in the terminal, so a false return
// leaves only error_ behind. On an open Terminal it returns true and ignores the new options.
bool Terminal::Open(const TerminalOptions& options) {
  if (open_) return true;
  // One per process, because signal handlers and g_state are process-wide.
  if (g_state.open) {
    error_ = "another terminal is already open";
    return false;
  }
  if (!isatty(options.inputFd) || !isatty(options.outputFd)) {
    error_ = "Pelu needs a terminal: its input and output must both be one";
    return false;
  }
  if (IsDumbTerminal(std::getenv("TERM"))) {
    error_ = kDumbTerminalRefusal;
    return false;
  }
  termios saved;
  if (tcgetattr(options.inputFd, &saved) != 0) {
    error_ = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return false;
  }
  int wake[2];
  if (pipe(wake) != 0) {
    error_ = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  for (int fd : wake) {
    // Non-blocking at both ends: a handler never hangs on a full pipe, and HandleWakeUps can read
    // until it is empty.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  options_ = options;

  const termios raw = RawModes(saved, /*keepSignals=*/true);

  // Filled in before the first handler is installed, as a handler may run at once.
  g_state.inFd = options.inputFd;
  g_state.outFd = options.outputFd;
  g_state.saved = saved;
  g_state.raw = raw;
  g_state.wakeRead = wake[0];
  g_state.wakeWrite = wake[1];
  SetSequences(false);
  // An atexit registration cannot be withdrawn, so it is made once however often a terminal is
  // opened.
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    std::atexit(LeaveAtExit);
    at_exit_registered = true;
  }
  {
    SignalBlock block;
    for (size_t i = 0; i < sizeof kHandledSignals / sizeof kHandledSignals[0]; ++i) {
      // Read for all signals before the first SetHandler, because Ignored looks here.
      sigaction(kHandledSignals[i], nullptr, &g_previous[i]);
    }
    // A signal ignored when the program started (nohup, a shell without
    // job control) stays ignored.
    for (int s : kTerminatingSignals) {
      if (!Ignored(s)) SetHandler(s, OnTerminate);
    }
    if (!Ignored(SIGTSTP)) SetHandler(SIGTSTP, OnSuspend);
    SetHandler(SIGCONT, OnContinue);
    SetHandler(SIGWINCH, OnResize);
    g_state.open = 1;
    EnterTerminal();
  }
  open_ = true;

  reader_ = KeyReader();
  // The erase key may send 7Fh or 08h, so its byte is taken from the user's own modes.
  if (saved.c_cc[VERASE] != _POSIX_VDISABLE) reader_.set_erase_byte(saved.c_cc[VERASE]);
  reader_.set_signal_keys((saved.c_lflag & ISIG) != 0);
  events_.clear();
  nextEvent_ = 0;
  inputClosed_ = false;
  kitty_ = false;
  presenter_ =
      Presenter(options.colours ? *options.colours
                                : DetectColourMode(std::getenv("TERM"), std::getenv("COLORTERM")),
                options.charset ? *options.charset : CharsetOfLocale());
  UpdateSize();
  // Has to follow the resets above: keys typed during the query are already queued in events_.
  if (options.kittyKeyboard) AskForKittyKeyboard();
  return true;
}

void Terminal::AskForKittyKeyboard() {
  WriteAll(options_.outputFd, kKeyboardProtocolQuery, sizeof kKeyboardProtocolQuery - 1);
  // The device-attributes answer comes after the protocol's, if that comes
  // at all; keys typed meanwhile are kept.
  deviceReplied_ = false;
  const auto feed = [this](const char* bytes, size_t count) {
    lastByteMs_ = NowMs();
    reader_.Feed(bytes, count, events_);
    for (size_t i = nextEvent_; i < events_.size(); ++i) {
      if (events_[i].kind == KeyEvent::Kind::kKittyReply) kitty_ = true;
      if (events_[i].kind == KeyEvent::Kind::kDeviceReply) deviceReplied_ = true;
    }
    return deviceReplied_;
  };
  if (!ReadReplies(options_.inputFd, kReplyWaitMs, feed)) inputClosed_ = true;
  if (!kitty_) return;
  const std::string push = PushKeyboardFlags(kKeyboardFlags);
  // EnterTerminal has already run without the flags, so they are pushed by hand here; the new
  // sequences serve later leaving and re-entering.
  WriteAll(options_.outputFd, push.data(), push.size());
  SetSequences(true);
  reader_.set_release_events(true);
}

void Terminal::Close() {
  if (!open_) return;
  Detach();
  {
    // A signal that arrives meanwhile stays pending until the block ends, and then meets the
    // previous action with the terminal already given back.
    SignalBlock block;
    if (g_state.entered) LeaveTerminal();
    for (size_t i = 0; i < sizeof kHandledSignals / sizeof kHandledSignals[0]; ++i) {
      sigaction(kHandledSignals[i], &g_previous[i], nullptr);
    }
    g_state.open = 0;
    close(g_state.wakeRead);
    close(g_state.wakeWrite);
    g_state.wakeRead = g_state.wakeWrite = -1;
  }
  open_ = false;
}

void Terminal::Attach(pc::Machine& machine) {
  machine_ = &machine;
  machine.host = this;
}

void Terminal::Detach() {
  // Another host may have been attached since, and that one is left in place.
  if (machine_ != nullptr && machine_->host == this) machine_->host = nullptr;
  machine_ = nullptr;
}

void Terminal::UpdateSize() {
  int rows = pc::kTextRows, columns = pc::kTextColumns;
  ReadWindowSize(options_.outputFd, options_.inputFd, rows, columns);
  presenter_.SetSize(rows, columns);
}

void Terminal::Present() {
  if (!open_ || machine_ == nullptr) return;
  pc::TextPage page;
  pc::ReadTextPage(*machine_, page);
  frame_.clear();
  presenter_.Render(page, frame_);
  // Noted even when the frame is empty, so PollKeys waits its full interval before it reads the
  // page again.
  lastPresentMs_ = NowMs();
  if (frame_.empty()) return;
  SignalBlock block;  // a frame is never cut by the terminal being given back
  if (g_state.entered) WriteAll(options_.outputFd, frame_.data(), frame_.size());
}

void Terminal::HandleWakeUps() {
  char why[64];
  ssize_t n;
  while ((n = read(g_state.wakeRead, why, sizeof why)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (why[i] == 'W') UpdateSize();
      if (why[i] == 'C') {
        // The window may have been resized during the stop, and it no longer shows what presenter_
        // last drew.
        UpdateSize();
        presenter_.Invalidate();
      }
    }
  }
}

// Waits up to timeout_ms, or without limit at -1. False means a timeout or a failed poll; true may
// mean just a wake-up, with no key read.
bool Terminal::ReadInput(int timeout_ms) {
  pollfd fds[2] = {{options_.inputFd, POLLIN, 0}, {g_state.wakeRead, POLLIN, 0}};
  const int ready = poll(fds, 2, timeout_ms);
  if (ready <= 0) return false;
  if (fds[1].revents != 0) HandleWakeUps();
  // Any event counts, not just POLLIN: after a hang-up it is the read that finds the input closed.
  if (fds[0].revents != 0) {
    char bytes[4096];
    const ssize_t n = read(options_.inputFd, bytes, sizeof bytes);
    if (n > 0) {
      lastByteMs_ = NowMs();
      reader_.Feed(bytes, static_cast<size_t>(n), events_);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // Reached at end of input or on a lasting error; EINTR and EAGAIN leave the input open for
      // the next poll.
      inputClosed_ = true;
    }
  }
  return true;
}

void Terminal::FlushIfTimedOut() {
  // An ESC alone may be the Esc key or the start of a sequence, and only silence after it can
  // tell.
  if (reader_.pending() && NowMs() - lastByteMs_ >= options_.escapeTimeoutMs) {
    reader_.Flush(events_);
  }
}

void Terminal::DeliverQueued(pc::Machine& machine) {
  // When the key buffer is full, the remaining events keep their order and wait for the next call.
  while (nextEvent_ < events_.size() && pc::KeyBufferCount(machine) < pc::kKeyBufferCapacity) {
    const KeyEvent event = events_[nextEvent_++];
    switch (event.kind) {
      case KeyEvent::Kind::kSignal:
        // When keys are reported as sequences, Ctrl+C no longer reaches the terminal driver as a
        // byte that raises SIGINT, so it is raised here.
        raise(event.signal);
        break;
      case KeyEvent::Kind::kKittyReply:
      case KeyEvent::Kind::kDeviceReply:
        break;
      case KeyEvent::Kind::kKey: {
        const bool esc = event.scan == 0x01 && event.action == KeyEvent::Action::kTap;
        // While the page does not fit the window, taps other than Esc are dropped; other actions
        // still go through.
        if (!presenter_.page_fits() && event.action == KeyEvent::Action::kTap && !esc) break;
        DeliverKey(machine, event);
        break;
      }
    }
  }
  if (nextEvent_ == events_.size()) {
    events_.clear();
    nextEvent_ = 0;
  }
}

void Terminal::WaitForKey(pc::Machine& machine) {
  for (;;) {
    DeliverQueued(machine);
    if (pc::KeyBufferCount(machine) > 0) return;
    if (inputClosed_ || !open_) {
      // Esc, with scan code 01h in the high byte and ASCII 1Bh in the low: with no more input to
      // come, the caller gets a key instead of waiting forever.
      pc::StoreKeystroke(machine, 0x011B);
      return;
    }
    Present();
    int timeout = -1;
    if (reader_.pending()) {
      const int64_t left = options_.escapeTimeoutMs - (NowMs() - lastByteMs_);
      // A negative timeout would make poll wait without limit. With a limit of 50 ms and the last
      // byte 20 ms ago, 30 are left to wait.
      if (left <= 0) {
        reader_.Flush(events_);
        continue;
      }
      timeout = static_cast<int>(left);
    }
    ReadInput(timeout);
  }
}

// A scan pass checks for a key after every entry, tens of thousands of times
// a second: the terminal itself is asked only every few milliseconds, which
// still ends a pass well within a frame of Esc.
void Terminal::PollKeys(pc::Machine& machine) {
  if (!open_) return;
  const int64_t now = NowMs();
  if (now - lastPollMs_ >= kPollEveryMs) {
    lastPollMs_ = now;
    ReadInput(0);
    FlushIfTimedOut();
  }
  DeliverQueued(machine);
  // At most about 25 frames a second, however often a busy program polls.
  if (now - lastPresentMs_ >= 40) Present();
}

}  // namespace pelu::term
