#include "session/resident_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "pc/bios_data.h"
#include "pc/dos.h"
#include "pc/interrupts.h"
#include "pc/keyboard_bios.h"
#include "pc/scan_codes.h"
#include "session/console_shift.h"
#include "session/cursor_word.h"
#include "session/fallback_key.h"
#include "session/session_signals.h"
#include "session/session_vectors.h"
#include "term/clock.h"
#include "term/key_delivery.h"
#include "term/keyboard_query.h"
#include "term/raw_modes.h"

namespace pelu::session {
namespace {

constexpr pc::FarPtr kSessionOutputEntry{0xC000, 0x0010};
constexpr size_t kMaxHeld = 8u << 20;     // held output beyond this waits in the pty
constexpr size_t kMaxToChild = 1u << 20;  // input beyond this waits in the terminal
constexpr int kReplyWaitMs = 1000;        // for the terminal's answer at start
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

const char kPasteStart[] = "\x1b[200~";
const char kPasteEnd[] = "\x1b[201~";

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
      overlay_(colours_, charset_) {
  kittyReader_.set_release_events(true);
  kittyReader_.set_signal_keys(false);
  legacyReader_.set_release_events(false);
  legacyReader_.set_signal_keys(false);
}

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
  if (environmentVectors_.empty()) return {};
  return std::string(kSessionVectorsVariable) + "=" + environmentVectors_;
}

void ResidentHost::ShowNotices() {
  if (!isatty(options_.outputFd)) return;
  UpdateSize();
  pc::TextPage page;
  pc::ReadTextPage(machine_, page);
  std::string out;
  PopUpOverlay::DrawWrittenCells(page, colours_, rows_, columns_, out, charset_);
  WriteTerminal(out);
}

// ---------------------------------------------------------------------------
// Taking the terminal over and giving it back.

bool ResidentHost::Open(std::string& error) {
  if (!isatty(options_.inputFd) || !isatty(options_.outputFd)) {
    error = "the resident run needs a terminal";
    return false;
  }
  if (tcgetattr(options_.inputFd, &saved_) != 0) {
    error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return false;
  }
  if (!signals_.Take(error)) return false;

  raw_ = term::RawModes(saved_, /*keepSignals=*/false);  // the child gets Ctrl+C as a byte
  if (tcsetattr(options_.inputFd, TCSADRAIN, &raw_) != 0) {
    error = std::string("cannot put the terminal into raw mode: ") + std::strerror(errno);
    signals_.GiveBack();
    return false;
  }
  open_ = true;

  const int erase = saved_.c_cc[VERASE];
  legacyReader_.set_erase_byte(erase == _POSIX_VDISABLE ? -1 : erase);
  kittyReader_.set_erase_byte(erase == _POSIX_VDISABLE ? -1 : erase);
  uint8_t shift = 0;
  linuxConsole_ = ReadConsoleShiftState(options_.inputFd, shift);
  QueryKeyboardProtocol();
  UpdateSize();
  return true;
}

// Asks whether the terminal speaks the kitty keyboard protocol
// (term/keyboard_query.h).  Keys typed meanwhile are kept for the child.
void ResidentHost::QueryKeyboardProtocol() {
  WriteTerminal(term::kKeyboardProtocolQuery);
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
  term::ReadReplies(options_.inputFd, kReplyWaitMs, feed);
  if (kittyTerminal_) {
    WriteTerminal(term::PushKeyboardFlags(kHostKeyboardFlags));
    kittyPushed_ = true;
  }
}

void ResidentHost::Close() {
  if (!open_) return;
  if (overlay_.active()) {
    std::string out;
    overlay_.End(*model_, tracker_, out);
    WriteTerminal(out);
  }
  if (!held_.empty()) {
    std::string h;
    h.swap(held_);
    PassThrough(h);
  }
  // CAN ends a sequence or character the session left open, which would
  // otherwise swallow the first bytes the outer shell writes.
  if (!tracker_.at_ground()) WriteTerminal("\x18");
  if (kittyPushed_) WriteTerminal(term::kPopKeyboardFlags);
  kittyPushed_ = false;
  // The terminal is given back as well as it can be; what fails is said
  // once the rest is restored.
  const bool modesBack = tcsetattr(options_.inputFd, TCSADRAIN, &saved_) == 0;
  const int modesError = errno;
  const bool signalsBack = signals_.GiveBack();
  open_ = false;
  if (!modesBack) {
    std::fprintf(stderr, "pelu: cannot give the terminal its modes back: %s\n",
                 std::strerror(modesError));
  }
  if (!signalsBack) std::fprintf(stderr, "pelu: cannot restore the signal handlers\n");
}

void ResidentHost::UpdateSize() {
  winsize size{};
  int rows = 24, columns = 80;
  if (ioctl(options_.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  }
  const bool changed = rows != rows_ || columns != columns_;
  rows_ = rows;
  columns_ = columns;
  if (!changed || model_ == nullptr) return;
  pty_.Resize(rows, columns);
  model_->Resize(rows, columns);
  overlay_.Invalidate(*model_);
}

// The terminal cleared, in known modes, with the notice at its top and the
// cursor below it: the model starts from the same bytes.
void ResidentHost::StartScreen() {
  std::string s =
      "\x1b[0m\x1b(B\x1b)B\x0f\x1b[4l\x1b[?6l\x1b[r\x1b[?7h\x1b[?1l\x1b[?25h\x1b[H\x1b[2J";
  pc::TextPage page;
  pc::ReadTextPage(machine_, page);
  std::string cells;
  PopUpOverlay::DrawWrittenCells(page, colours_, rows_, columns_, cells, charset_);
  s += cells;
  s += "\x1b[0m\x1b[4;1H";
  PassThrough(s);
}

int ResidentHost::RunSession() {
  std::string error;
  if (!Open(error)) {
    std::fprintf(stderr, "pelu: %s\n", error.c_str());
    return 1;
  }
  model_ = std::make_unique<ScreenModel>(rows_, columns_);
  StartScreen();
  ClearToUnknown(machine_);

  std::string shell = options_.shell;
  if (shell.empty()) {
    const char* s = std::getenv("SHELL");
    shell = s != nullptr && *s != 0 ? s : "/bin/sh";
  }
  std::vector<std::string> environment;
  const std::string vectors = FormatSessionVectors(machine_);
  if (!vectors.empty()) environment.push_back(std::string(kSessionVectorsVariable) + "=" + vectors);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  if (!pty_.Start({shell}, environment, &saved_, &size, error)) {
    Close();
    std::fprintf(stderr, "pelu: %s\n", error.c_str());
    return 1;
  }
  lastOutputMs_ = term::NowMs();
  ProcessTokens();  // what was typed while the terminal was asked

  for (;;) {
    if (!childEnded_ && pty_.Reap(childStatus_)) {
      childEnded_ = true;
      childEndedMs_ = term::NowMs();
    }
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
  if (!tokens_.empty()) {
    ProcessTokens();
    timeout_ms = 0;
  }
  pollfd fds[3];
  int n = 0;
  fds[n++] = pollfd{signals_.fd(), POLLIN, 0};
  int in = -1, master = -1;
  if (!inputClosed_ && toChild_.size() < kMaxToChild) {
    in = n;
    fds[n++] = pollfd{options_.inputFd, POLLIN, 0};
  }
  if (pty_.master() >= 0 && !masterClosed_) {
    short events = 0;
    if (held_.size() < kMaxHeld) events |= POLLIN;
    if (!toChild_.empty()) events |= POLLOUT;
    master = n;
    fds[n++] = pollfd{pty_.master(), events, 0};
  }
  if (splitter_.pending()) {
    const int64_t left = lastInputMs_ + options_.escapeTimeoutMs - term::NowMs();
    if (timeout_ms < 0 || left < timeout_ms) timeout_ms = left > 0 ? static_cast<int>(left) : 0;
  }
  if (poll(fds, static_cast<nfds_t>(n), timeout_ms) < 0 && errno != EINTR) return;

  if (fds[0].revents != 0) HandleSignals();
  if (master >= 0) {
    const short r = fds[master].revents;
    if (r & POLLOUT) WriteToChild();
    if ((r & POLLIN) || ((r & (POLLHUP | POLLERR)) && held_.size() < kMaxHeld)) ReadFromChild();
  }
  if (in >= 0 && fds[in].revents != 0) ReadFromTerminal();
  if (splitter_.pending() && term::NowMs() - lastInputMs_ >= options_.escapeTimeoutMs) {
    std::vector<InputToken> got;
    splitter_.Flush(got);
    for (InputToken& t : got) tokens_.push_back(std::move(t));
  }
  ProcessTokens();
}

void ResidentHost::HandleSignals() {
  unsigned char s[64];
  ssize_t n;
  while ((n = read(signals_.fd(), s, sizeof s)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      switch (s[i]) {
        case SIGCHLD:
          if (!childEnded_ && pty_.Reap(childStatus_)) {
            childEnded_ = true;
            childEndedMs_ = term::NowMs();
          }
          break;
        case SIGWINCH:
          UpdateSize();
          break;
        case SIGCONT:
          ResumeAfterStop();
          break;
        default:
          endedBySignal_ = s[i];
          break;
      }
    }
  }
}

// The shell that stopped us put the terminal into its own modes and wrote
// over the child's screen; Ctrl+C would now end the host.  Stopping by
// Ctrl+Z inside the session is the child's business and never comes here.
void ResidentHost::ResumeAfterStop() {
  if (!open_ || model_ == nullptr) return;
  if (tcsetattr(options_.inputFd, TCSADRAIN, &raw_) != 0) {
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

void ResidentHost::ReadFromTerminal() {
  // What poll reported may have been read meanwhile by a pump nested in the
  // work that came before (a video call), and the terminal blocks.
  pollfd ready{options_.inputFd, POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) return;
  char buffer[4096];
  const ssize_t n = read(options_.inputFd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    inputClosed_ = true;
    return;
  }
  lastInputMs_ = term::NowMs();
  std::vector<InputToken> got;
  splitter_.Feed(buffer, static_cast<size_t>(n), got);
  for (InputToken& t : got) tokens_.push_back(std::move(t));
}

void ResidentHost::ReadFromChild() {
  char buffer[65536];
  const ssize_t n = read(pty_.master(), buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {  // EIO: no one has the terminal open any more
    masterClosed_ = true;
    return;
  }
  OnChildOutput(std::string(buffer, static_cast<size_t>(n)));
}

void ResidentHost::WriteToChild() {
  while (!toChild_.empty() && pty_.master() >= 0) {
    const ssize_t n = write(pty_.master(), toChild_.data(), toChild_.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN) toChild_.clear();  // the child's side is gone
      return;
    }
    toChild_.erase(0, static_cast<size_t>(n));
  }
}

void ResidentHost::WriteTerminal(const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t n = write(options_.outputFd, bytes.data() + at, bytes.size() - at);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{options_.outputFd, POLLOUT, 0};
        poll(&p, 1, 100);
        continue;
      }
      inputClosed_ = true;  // the terminal is gone
      return;
    }
    at += static_cast<size_t>(n);
  }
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
  if (!kittyPushed_ || events.empty()) {
    WriteTerminal(bytes);
    FeedModel(bytes);
    return;
  }
  size_t at = 0;
  std::string out;
  for (const OutputEvent& e : events) {
    out.append(bytes, at, e.end - at);
    at = e.end;
    if (!kittyPushed_) continue;
    const std::string flags = std::to_string(kHostKeyboardFlags);
    out += e.kind == OutputEvent::kAlternateScreenOn ? "\x1b[=" + flags + ";1u"
                                                     : "\x1b[>" + flags + "u";
  }
  out.append(bytes, at, std::string::npos);
  WriteTerminal(out);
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
  if (!cursorWordWanted_) return false;
  cursorWordWanted_ = false;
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
  while (!tokens_.empty()) {
    // While the window is up, keys go in only as fast as it reads them.
    if (overlay_.active() && pc::KeyBufferCount(machine_) > 0) return;
    InputToken t = std::move(tokens_.front());
    tokens_.pop_front();
    if (overlay_.active()) {
      PopUpToken(t);
    } else {
      SessionToken(t);
    }
  }
}

void ResidentHost::ReadKeys(const InputToken& token, std::vector<term::KeyEvent>& events) {
  term::KeyReader& reader =
      token.kind == InputKind::kKey && token.key.kittyForm ? kittyReader_ : legacyReader_;
  reader.Feed(token.bytes.data(), token.bytes.size(), events);
  // Tokens are whole: what the reader still holds is a lone ESC.
  if (reader.pending()) reader.Flush(events);
}

void ResidentHost::SessionToken(const InputToken& token) {
  if (token.kind == InputKind::kKey && IsCursorWordKey(token.key)) {
    // As the fallback key, also where held keys are seen, and the window
    // that opens looks up the word at the child's cursor.
    if (token.key.type == KeyReportType::kRepeat && holdingHotKey_) return;
    if (holdingHotKey_) {
      ReleaseHotKey();
    } else {
      cursorWordWanted_ = true;  // before the hold, which may open the window at once
      HoldHotKey();
    }
    return;
  }
  if (token.kind == InputKind::kKey && FallbackActive() && IsFallbackKey(token.key)) {
    // The press is the request, kept until a quiet moment lets the window
    // open; pressed again meanwhile, it is taken back.
    // A repeat reported as such is the same press still held.
    if (token.key.type == KeyReportType::kRepeat && holdingHotKey_) return;
    if (holdingHotKey_) {
      ReleaseHotKey();
    } else {
      HoldHotKey();
    }
    return;
  }
  const uint32_t popUpsBefore = state_.popUps;
  if (token.kind == InputKind::kKey || token.kind == InputKind::kText) {
    std::vector<term::KeyEvent> events;
    ReadKeys(token, events);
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
      ReadKeys(token, events);
      break;
    case InputKind::kPaste: {
      // Pasted text is typed into the window, without its brackets.
      std::string text = token.bytes;
      if (text.compare(0, sizeof kPasteStart - 1, kPasteStart) == 0) {
        text.erase(0, sizeof kPasteStart - 1);
      }
      const size_t end = sizeof kPasteEnd - 1;
      if (text.size() >= end && text.compare(text.size() - end, end, kPasteEnd) == 0) {
        text.resize(text.size() - end);
      }
      legacyReader_.Feed(text.data(), text.size(), events);
      if (legacyReader_.pending()) legacyReader_.Flush(events);
      break;
    }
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
      !(kittyTerminal_ && tracker_.child_keyboard_flags())) {
    // The terminal reports keys in the host's form; the child asked for
    // none: it gets what a terminal without the protocol sends.
    toChild_ += LegacyBytes(token.key, tracker_.application_cursor());
  } else {
    toChild_ += token.bytes;
  }
  WriteToChild();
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
  if (!held_.empty()) {
    std::string held;
    held.swap(held_);
    OnChildOutput(std::move(held));
  }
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
    overlay_.Begin(*model_, tracker_, out, /*ownScreen=*/!linuxConsole_);
    // The alternate screen keeps keyboard flags of its own.
    if (overlay_.own_screen() && kittyPushed_) {
      out += "\x1b[=" + std::to_string(kHostKeyboardFlags) + ";1u";
    }
    WriteTerminal(out);
  }
  if (holdingHotKey_) ReleaseHotKey();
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
  if (linuxConsole_) sooner(nextConsolePollMs_);
  if (childEnded_) sooner(std::max(lastOutputMs_, childEndedMs_) + kDrainAfterExitMs);
  return static_cast<int>(timeout);
}

void ResidentHost::RunTimers() {
  const int64_t now = term::NowMs();
  if (linuxConsole_ && now >= nextConsolePollMs_) {
    nextConsolePollMs_ = now + kConsolePollMs;
    PollConsoleShift();
  }
  if (HotKeyHeld() && now >= nextIdleMs_) {
    nextIdleMs_ = now + kIdleTickMs;
    if (ChildWaits()) RaiseIdle();
  }
}

bool ResidentHost::FallbackActive() const {
  return FallbackKeyActive(linuxConsole_, kittyTerminal_, tracker_.child_keyboard_flags());
}

bool ResidentHost::HotKeyHeld() const {
  const uint16_t mask = state_.hotKeyMask;
  return mask != 0 && (pc::KeyboardFlags(machine_) & mask) == mask;
}

// The fallback key holds the hot-key combination down in the model.
void ResidentHost::HoldHotKey() {
  if (holdingHotKey_) ReleaseHotKey();
  holdCodes_ = HotKeyHoldCodes(state_.hotKeyMask);
  holdingHotKey_ = true;
  pc::SetInDosByte(machine_, ChildWaits() ? 1 : 0);
  for (uint8_t code : holdCodes_) {
    pc::RaiseKeyboardInterrupt(machine_, code);
    AfterInterrupt();
    if (!holdingHotKey_) break;  // the window opened and let them go
  }
  DrainKeyBuffer();
  if (holdingHotKey_ && ChildWaits()) RaiseIdle();
}

void ResidentHost::ReleaseHotKey() {
  holdingHotKey_ = false;
  cursorWordWanted_ = false;
  for (const uint8_t code : HotKeyReleaseCodes(holdCodes_)) {
    pc::RaiseKeyboardInterrupt(machine_, code);
  }
  holdCodes_.clear();
}

void ResidentHost::PollConsoleShift() {
  uint8_t codes[24];
  int n = 0;
  if (!consoleShift_.Poll(options_.inputFd, codes, n)) return;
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
  const int64_t now = term::NowMs();
  if (overlay_.active() || inVideoCall_ || now - lastOutputMs_ < kQuietForIdleMs) return false;
  if (waitCheckedMs_ >= 0 && now - waitCheckedMs_ < 10) return waitCached_;
  waitCheckedMs_ = now;
  waitCached_ = false;
  const pid_t group = pty_.ForegroundGroup();
  if (group <= 0) return false;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(group));
  std::FILE* f = std::fopen(path, "re");
  if (f == nullptr) return false;
  char stat[512];
  const size_t n = std::fread(stat, 1, sizeof stat - 1, f);
  std::fclose(f);
  stat[n] = 0;
  // The state follows the command name, which is in parentheses.
  const char* close = std::strrchr(stat, ')');
  waitCached_ = close != nullptr && close[1] == ' ' && close[2] == 'S';
  return waitCached_;
}

}  // namespace pelu::session
