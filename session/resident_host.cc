#include "session/resident_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "pc/bios_data.h"
#include "pc/dos.h"
#include "pc/interrupts.h"
#include "pc/keyboard_bios.h"
#include "pc/scan_codes.h"
#include "session/console_shift.h"
#include "session/cursor_word.h"
#include "session/fallback_key.h"
#include "session/session_vectors.h"
#include "term/clock.h"
#include "term/key_delivery.h"

namespace pelu::session {
namespace {

constexpr pc::FarPtr kSessionOutputEntry{0xC000, 0x0010};
constexpr size_t kMaxHeld = 8u << 20;     // held output beyond this waits in the pty
constexpr size_t kMaxToChild = 1u << 20;  // input beyond this waits in the terminal
constexpr int kBurstGapMs = 3;
constexpr int kBurstMaxMs = 50;
constexpr int kFrameMaxMs = 200;
constexpr int kQuietForIdleMs = 30;
constexpr int kIdleTickMs = 55;  // the PC timer's tick
constexpr int kConsolePollMs = 20;
constexpr int kDrainAfterExitMs = 100;
constexpr int kPresentEveryMs = 50;
constexpr int kPollEveryMs = 2;

// Registered with the host itself as its context.
void SessionOutputService(pc::Machine& machine, pc::Registers& regs, void* context) {
  auto* host = static_cast<ResidentHost*>(context);
  if (regs.ah() == kSessionOutputFunction) {
    host->VideoCall();
    return;
  }
  pc::CallHandler(machine, host->previousVideoVector(), regs);
}

}  // namespace

ResidentHost::ResidentHost(pc::Machine& machine, const ResidentState& state,
                           ResidentHostOptions options)
    : machine_(machine),
      state_(state),
      options_(std::move(options)),
      colours_(options_.colours
                   ? *options_.colours
                   : term::DetectColourMode(std::getenv("TERM"), std::getenv("COLORTERM"))),
      charset_(options_.charset ? *options_.charset : term::CharsetOfLocale()),
      terminal_(options_.inputFd, options_.outputFd, options_.escapeTimeoutMs),
      overlay_(colours_, charset_) {}

ResidentHost::~ResidentHost() {
  Close();
  if (machine_.host == this) machine_.host = nullptr;
}

void ResidentHost::Prepare() {
  machine_.host = this;
  if (LoadSessionVectors(machine_, std::getenv(kSessionVectorsVariable))) {
    environmentVectors_ = FormatSessionVectors(machine_);
  }
  previousVideoVector_ = pc::GetVector(machine_, 0x10);
  pc::RegisterHandler(machine_, kSessionOutputEntry, SessionOutputService, this,
                      "host:session-output");
  pc::SetVector(machine_, 0x10, kSessionOutputEntry);
  ClearToUnknown(machine_);
}

std::string ResidentHost::VectorsFromEnvironment() const {
  return SessionVectorsEntry(environmentVectors_);
}

void ResidentHost::ShowNotices() {
  if (!isatty(options_.outputFd)) return;
  UpdateSize();
  WriteTerminal(WrittenCells());
}

std::string ResidentHost::WrittenCells() const {
  pc::TextPage page;
  pc::ReadTextPage(machine_, page);
  std::string out;
  PopUpOverlay::DrawWrittenCells(page, colours_, terminal_.rows(), terminal_.columns(), out,
                                 charset_);
  return out;
}

// ---------------------------------------------------------------------------
// Taking the terminal over and giving it back.

bool ResidentHost::Open(std::string& error) {
  if (!terminal_.Open(error)) return false;
  if (terminal_.gone()) inputClosed_ = true;
  keys_.set_erase_byte(terminal_.erase_byte());
  return true;
}

void ResidentHost::Close() {
  if (!terminal_.is_open()) return;
  if (overlay_.active()) {
    std::string out;
    overlay_.End(*model_, tracker_, out);
    WriteTerminal(out);
  }
  if (!held_.empty()) PassThrough(std::exchange(held_, std::string()));
  // CAN ends a sequence or character the session left open, which would
  // otherwise swallow the first bytes the outer shell writes.
  if (!tracker_.at_ground()) WriteTerminal("\x18");
  terminal_.Close();
}

void ResidentHost::UpdateSize() {
  if (!terminal_.UpdateSize() || model_ == nullptr) return;
  pty_.Resize(terminal_.rows(), terminal_.columns());
  model_->Resize(terminal_.rows(), terminal_.columns());
  overlay_.Invalidate(*model_);
}

// The terminal cleared, in known modes, with the notice at its top and the
// cursor below it: the model starts from the same bytes.
void ResidentHost::StartScreen() {
  std::string s =
      "\x1b[0m\x1b(B\x1b)B\x0f\x1b[4l\x1b[?6l\x1b[r\x1b[?7h\x1b[?1l\x1b[?25h\x1b[H\x1b[2J";
  s += WrittenCells();
  s += "\x1b[0m\x1b[4;1H";
  PassThrough(s);
}

int ResidentHost::RunSession() {
  std::string error;
  if (!Open(error)) {
    std::fprintf(stderr, "pelu: %s\n", error.c_str());
    return 1;
  }
  model_ = std::make_unique<ScreenModel>(terminal_.rows(), terminal_.columns());
  StartScreen();
  ClearToUnknown(machine_);

  const std::string shell = UserShell(options_.shell);
  std::vector<std::string> environment;
  const std::string vectors = SessionVectorsEntry(FormatSessionVectors(machine_));
  if (!vectors.empty()) environment.push_back(vectors);
  const winsize size = terminal_.window_size();
  if (!pty_.Start({shell}, environment, &terminal_.saved_modes(), &size, error)) {
    Close();
    std::fprintf(stderr, "pelu: %s\n", error.c_str());
    return 1;
  }
  lastOutputMs_ = term::NowMs();
  ProcessTokens();  // what was typed while the terminal was asked

  for (;;) {
    ReapChild();
    if (SessionOver()) break;
    PumpOnce(ComputeTimeout());
    RunTimers();
  }
  int status = childStatus_;
  if (!childEnded_) {
    // The terminal went away or the host was told to end: the session hangs
    // up, as it would on a terminal that closes.
    pty_.HangUp();
    for (int i = 0; i < 50 && !pty_.Reap(childStatus_); ++i) usleep(10000);
    status = endedBySignal_ != 0 ? 128 + endedBySignal_ : 128 + SIGHUP;
  }
  Close();
  return status;
}

void ResidentHost::ReapChild() {
  if (childEnded_ || !pty_.Reap(childStatus_)) return;
  childEnded_ = true;
  childEndedMs_ = term::NowMs();
}

bool ResidentHost::SessionOver() const {
  if (endedBySignal_ != 0 || inputClosed_) return true;
  if (!childEnded_) return false;
  // The shell has ended: what it and its children still write is let
  // through until the terminal closes or stays quiet.
  const int64_t now = term::NowMs();
  return masterClosed_ ||
         (now - lastOutputMs_ >= kDrainAfterExitMs && now - childEndedMs_ >= kDrainAfterExitMs);
}

// ---------------------------------------------------------------------------
// The pump: one wait for the terminal, the child or a signal.

void ResidentHost::PumpOnce(int timeout_ms) {
  if (terminal_.has_tokens()) {
    ProcessTokens();
    timeout_ms = 0;
  }
  pollfd fds[3];
  int n = 0;
  fds[n++] = pollfd{terminal_.signal_fd(), POLLIN, 0};
  int in = -1, master = -1;
  if (!inputClosed_ && pty_.unsent() < kMaxToChild) {
    in = n;
    fds[n++] = pollfd{terminal_.input_fd(), POLLIN, 0};
  }
  if (pty_.master() >= 0 && !masterClosed_) {
    short events = 0;
    if (held_.size() < kMaxHeld) events |= POLLIN;
    if (pty_.unsent() > 0) events |= POLLOUT;
    master = n;
    fds[n++] = pollfd{pty_.master(), events, 0};
  }
  timeout_ms = terminal_.InputTimeout(timeout_ms);
  if (poll(fds, static_cast<nfds_t>(n), timeout_ms) < 0 && errno != EINTR) return;

  if (fds[0].revents != 0) HandleSignals();
  if (master >= 0) {
    const short r = fds[master].revents;
    if (r & POLLOUT) pty_.WriteInput();
    if ((r & POLLIN) || ((r & (POLLHUP | POLLERR)) && held_.size() < kMaxHeld)) ReadFromChild();
  }
  if (in >= 0 && fds[in].revents != 0 && !terminal_.ReadInput()) inputClosed_ = true;
  terminal_.FlushIfDue();
  ProcessTokens();
}

void ResidentHost::HandleSignals() {
  while (const int signal = terminal_.NextSignal()) {
    switch (signal) {
      case SIGCHLD:
        ReapChild();
        break;
      case SIGWINCH:
        UpdateSize();
        break;
      case SIGCONT:
        ResumeAfterStop();
        break;
      default:
        endedBySignal_ = signal;
        break;
    }
  }
}

// The shell that stopped us put the terminal into its own modes and wrote
// over the child's screen; Ctrl+C would now end the host.  Stopping by
// Ctrl+Z inside the session is the child's business and never comes here.
void ResidentHost::ResumeAfterStop() {
  if (!terminal_.is_open() || model_ == nullptr) return;
  if (!terminal_.Reenter()) {
    // Keys would now reach us a line at a time: the session ends as on a
    // terminal that went away.
    inputClosed_ = true;
    return;
  }
  UpdateSize();
  std::string out;
  overlay_.Repaint(*model_, tracker_, out);
  out += tracker_.application_cursor() ? "\x1b[?1h" : "\x1b[?1l";
  out += tracker_.bracketed_paste() ? "\x1b[?2004h" : "\x1b[?2004l";
  WriteTerminal(out);
  if (overlay_.active()) Present();
}

void ResidentHost::ReadFromChild() {
  char buffer[65536];
  const ssize_t n = pty_.ReadOutput(buffer, sizeof buffer);
  if (n < 0) masterClosed_ = true;
  if (n > 0) OnChildOutput(std::string(buffer, static_cast<size_t>(n)));
}

void ResidentHost::WriteTerminal(const std::string& bytes) {
  if (!terminal_.Write(bytes)) inputClosed_ = true;
}

// ---------------------------------------------------------------------------
// The child's output.

void ResidentHost::OnChildOutput(std::string bytes) {
  lastOutputMs_ = term::NowMs();
  if (overlay_.active()) {
    held_ += bytes;
  } else if (inVideoCall_) {
    PassThrough(bytes);
  } else {
    pendingOutput_ = std::move(bytes);
    pc::Registers regs;
    regs.set_ah(kSessionOutputFunction);
    pc::Interrupt(machine_, 0x10, regs);
  }
}

// The bytes to the terminal, with the host's keyboard flags put back in
// force where the child's output took them away, and into the models.
void ResidentHost::PassThrough(const std::string& bytes) {
  std::vector<OutputEvent> events;
  tracker_.Scan(bytes.data(), bytes.size(), &events);
  WriteTerminal(terminal_.KeepKeyboardFlags(bytes, events));
  FeedModel(bytes);
}

void ResidentHost::FeedModel(const std::string& bytes) {
  if (model_ != nullptr) {
    size_t glyphBegin = 0, glyphEnd = 0;
    const bool glyph = tracker_.LastGlyph(glyphBegin, glyphEnd);
    model_->FeedNotingWrap(bytes.data(), bytes.size(), glyph, glyphBegin, glyphEnd);
    if (tracker_.positioned_since_glyph()) model_->EndPendingWrap();
  }
  outputBytes_ += bytes.size();
}

bool ResidentHost::TakeCursorWord(std::string& word) {
  word.clear();
  if (!hold_.TakeCursorWordWanted()) return false;
  if (model_ != nullptr) word = WordAtCursor(*model_);
  return true;
}

void ResidentHost::VideoCall() {
  inVideoCall_ = true;
  std::string first;
  first.swap(pendingOutput_);
  PassThrough(first);
  const int64_t start = term::NowMs();
  while (!masterClosed_ && endedBySignal_ == 0 && !inputClosed_) {
    const int64_t elapsed = term::NowMs() - start;
    // The terminal waits for the rest, and so does the call, unless the
    // shell has ended: a job it left behind may hold the terminal open for
    // ever without finishing what the shell began.
    if (!tracker_.at_ground() && !childEnded_) {
      PumpOnce(100);
      continue;
    }
    if (tracker_.synchronized() && elapsed < kFrameMaxMs) {
      PumpOnce(static_cast<int>(kFrameMaxMs - elapsed));
      continue;
    }
    if (elapsed >= kBurstMaxMs) break;
    const uint64_t before = outputBytes_;
    PumpOnce(kBurstGapMs);
    if (outputBytes_ == before) break;
  }
  inVideoCall_ = false;
}

// ---------------------------------------------------------------------------
// The terminal's input.

void ResidentHost::ProcessTokens() {
  while (terminal_.has_tokens()) {
    // While the window is up, keys go in only as fast as it reads them.
    if (overlay_.active() && pc::KeyBufferCount(machine_) > 0) return;
    const InputToken t = terminal_.TakeToken();
    if (overlay_.active()) {
      PopUpToken(t);
    } else {
      SessionToken(t);
    }
  }
}

void ResidentHost::SessionToken(const InputToken& token) {
  if (token.kind == InputKind::kKey) {
    // The press is the request, kept until a quiet moment lets the window
    // open; pressed again meanwhile, it is taken back.
    const bool fallback = FallbackKeyActive(terminal_.linux_console(), terminal_.kitty_terminal(),
                                            tracker_.child_keyboard_flags());
    const HotKeyStep step = HotKeyStepFor(token.key, fallback, hold_.holding());
    switch (step) {
      case HotKeyStep::kNone:
        break;
      case HotKeyStep::kKeep:
        return;
      case HotKeyStep::kRelease:
        ReleaseHotKey();
        return;
      case HotKeyStep::kHold:
      case HotKeyStep::kHoldForWord:
        HoldHotKey(/*forCursorWord=*/step == HotKeyStep::kHoldForWord);
        return;
    }
  }
  const uint32_t popUpsBefore = state_.popUps;
  if (token.kind == InputKind::kKey || token.kind == InputKind::kText) {
    std::vector<term::KeyEvent> events;
    keys_.Read(token, events);
    DeliverToModel(events);
  }
  // A key that opened the window was the window's.
  if (state_.popUps == popUpsBefore) ForwardToChild(token);
  DrainKeyBuffer();
  if (HotKeyHeld() && ChildWaits()) RaiseIdle();
}

void ResidentHost::PopUpToken(const InputToken& token) {
  std::vector<term::KeyEvent> events;
  switch (token.kind) {
    case InputKind::kText:
    case InputKind::kKey:
      keys_.Read(token, events);
      break;
    case InputKind::kPaste:
      // Pasted text is typed into the window, without its brackets.
      keys_.ReadText(PastedText(token.bytes), events);
      break;
    case InputKind::kOther:
      ForwardToChild(token);  // replies to the child's queries are the child's
      return;
    case InputKind::kMouse:
      return;  // the window has no mouse, and the child is not being shown
  }
  for (const term::KeyEvent& e : events) {
    if (e.kind == term::KeyEvent::Kind::kKey) term::DeliverKey(machine_, e);
  }
}

void ResidentHost::ForwardToChild(const InputToken& token) {
  if (token.kind == InputKind::kKey && token.key.kittyForm &&
      !(terminal_.kitty_terminal() && tracker_.child_keyboard_flags())) {
    // The terminal reports keys in the host's form; the child asked for
    // none: it gets what a terminal without the protocol sends.
    pty_.Send(LegacyBytes(token.key, tracker_.application_cursor()));
  } else {
    pty_.Send(token.bytes);
  }
}

void ResidentHost::DeliverToModel(const std::vector<term::KeyEvent>& events) {
  for (const term::KeyEvent& e : events) {
    if (e.kind != term::KeyEvent::Kind::kKey) continue;
    pc::SetInDosByte(machine_, ChildWaits() ? 1 : 0);
    term::DeliverKey(machine_, e);
    AfterInterrupt();
  }
}

void ResidentHost::RaiseIdle() {
  pc::SetInDosByte(machine_, 1);
  pc::Registers regs;
  pc::Interrupt(machine_, 0x28, regs);
  AfterInterrupt();
}

// A hook may have popped up inside the interrupt just raised: once it is
// back, so is the child.
void ResidentHost::AfterInterrupt() {
  if (overlay_.active()) EndPopUp();
}

void ResidentHost::EndPopUp() {
  std::string out;
  overlay_.End(*model_, tracker_, out);
  WriteTerminal(out);
  DrainKeyBuffer();
  if (!held_.empty()) OnChildOutput(std::exchange(held_, std::string()));
}

void ResidentHost::DrainKeyBuffer() {
  // Keys the window did not read were typed into the session.
  machine_.memory.Write16(pc::kBiosDataSegment, pc::kKeyBufferHead,
                          machine_.memory.Read16(pc::kBiosDataSegment, pc::kKeyBufferTail));
}

// ---------------------------------------------------------------------------
// The window's side: the BIOS waits for a key.

void ResidentHost::WaitForKey(pc::Machine& machine) {
  if (!overlay_.active()) {
    std::string out;
    // The Linux console keeps no alternate screen to put the window on.
    overlay_.Begin(*model_, tracker_, out, /*ownScreen=*/!terminal_.linux_console());
    // The alternate screen keeps keyboard flags of its own.
    if (overlay_.own_screen()) out += terminal_.AlternateScreenFlags();
    WriteTerminal(out);
  }
  if (hold_.holding()) ReleaseHotKey();
  Present();
  while (pc::KeyBufferCount(machine) == 0) {
    if (inputClosed_ || endedBySignal_ != 0 || (childEnded_ && masterClosed_)) {
      pc::StoreKeystroke(machine, 0x011B);  // Esc ends every loop of the window
      return;
    }
    ProcessTokens();
    if (pc::KeyBufferCount(machine) > 0) break;
    PumpOnce(1000);
    Present();
  }
}

// A scan pass checks for a key after every entry: the terminal and the
// child are looked at only every few milliseconds, keys already read are
// handed on at every check.
void ResidentHost::PollKeys(pc::Machine&) {
  if (!overlay_.active()) return;
  const int64_t now = term::NowMs();
  if (now - lastPresentMs_ >= kPresentEveryMs) Present();
  if (now - lastPollMs_ < kPollEveryMs) {
    ProcessTokens();
    return;
  }
  lastPollMs_ = now;
  PumpOnce(0);
}

void ResidentHost::Present() {
  pc::TextPage page;
  pc::ReadTextPage(machine_, page);
  std::string out;
  overlay_.Render(page, *model_, out);
  WriteTerminal(out);
  lastPresentMs_ = term::NowMs();
}

// ---------------------------------------------------------------------------
// Timers, the fallback key, the console's shift state, the idle test.

int ResidentHost::ComputeTimeout() const {
  const int64_t now = term::NowMs();
  int64_t timeout = -1;
  auto sooner = [&](int64_t at) {
    const int64_t left = at > now ? at - now : 0;
    if (timeout < 0 || left < timeout) timeout = left;
  };
  if (HotKeyHeld()) sooner(nextIdleMs_);
  if (terminal_.linux_console()) sooner(nextConsolePollMs_);
  if (childEnded_) sooner(std::max(lastOutputMs_, childEndedMs_) + kDrainAfterExitMs);
  return static_cast<int>(timeout);
}

void ResidentHost::RunTimers() {
  const int64_t now = term::NowMs();
  if (terminal_.linux_console() && now >= nextConsolePollMs_) {
    nextConsolePollMs_ = now + kConsolePollMs;
    PollConsoleShift();
  }
  if (HotKeyHeld() && now >= nextIdleMs_) {
    nextIdleMs_ = now + kIdleTickMs;
    if (ChildWaits()) RaiseIdle();
  }
}

bool ResidentHost::HotKeyHeld() const {
  const uint16_t mask = state_.hotKeyMask;
  return mask != 0 && (pc::KeyboardFlags(machine_) & mask) == mask;
}

// The fallback key holds the hot-key combination down in the model.
void ResidentHost::HoldHotKey(bool forCursorWord) {
  if (hold_.holding()) ReleaseHotKey();
  pc::SetInDosByte(machine_, ChildWaits() ? 1 : 0);
  for (const uint8_t code : hold_.Begin(state_.hotKeyMask, forCursorWord)) {
    pc::RaiseKeyboardInterrupt(machine_, code);
    AfterInterrupt();
    if (!hold_.holding()) break;  // the window opened and let them go
  }
  DrainKeyBuffer();
  if (hold_.holding() && ChildWaits()) RaiseIdle();
}

void ResidentHost::ReleaseHotKey() {
  for (const uint8_t code : hold_.End()) pc::RaiseKeyboardInterrupt(machine_, code);
}

void ResidentHost::PollConsoleShift() {
  uint8_t codes[24];
  int n = 0;
  if (!consoleShift_.Poll(terminal_.input_fd(), codes, n)) return;
  pc::SetInDosByte(machine_, ChildWaits() ? 1 : 0);
  for (int i = 0; i < n; ++i) {
    pc::RaiseKeyboardInterrupt(machine_, codes[i]);
    AfterInterrupt();
  }
  DrainKeyBuffer();
  if (HotKeyHeld() && ChildWaits()) RaiseIdle();
}

// The child waits for input when its output has been quiet a moment and its
// foreground process sleeps.
bool ResidentHost::ChildWaits() {
  if (overlay_.active() || inVideoCall_) return false;
  return term::NowMs() - lastOutputMs_ >= kQuietForIdleMs && pty_.ForegroundSleeps();
}

}  // namespace pelu::session
