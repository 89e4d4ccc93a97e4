// The resident run on a real terminal: the user's shell in a pseudo-
// terminal, its output passed straight through while a libvterm model keeps
// its screen, and the PC model's interrupts raised from what happens there.
//
//   keyboard (09h)  every key the terminal reports, through the key reader:
//                   kitty keyboard-protocol reports (taken whether or not the
//                   terminal answered the protocol query) carry held Shift,
//                   Ctrl, Alt and Insert; on the Linux console the kernel's
//                   shift state is followed as it changes.
//   idle (28h)      while the child waits for input (its foreground process
//                   sleeps and its output is quiet), as DOS raises it while it
//                   waits for console input; InDOS is set meanwhile.
//   video (10h)     the child's output is one video call from its first byte
//                   until it stands complete: no sequence or UTF-8 character
//                   open, no synchronized-output frame open (at most 200 ms),
//                   no more bytes of a burst (3 ms apart, at most 50 ms).
//
// When a hook pops up, the page is drawn over the child's screen at the
// page's coordinates (session/pop_up_overlay.h); the child runs on, but its
// output is held back.  When the pop-up routine returns, the cells under the
// window, the child's cursor and terminal state are put back first, then the
// held output is let through.  Keys typed while the window is up go to it;
// replies to the child's queries go to the child, mouse reports nowhere.
// While the child is on the main screen the window goes up on the
// terminal's alternate screen, so that the main screen the window leaves is
// the terminal's own, also after a resize meanwhile.
//
// Stopped from outside (SIGSTOP) and continued, the host takes the terminal
// back into the session's modes and paints the child's screen again over
// whatever the outer shell wrote meanwhile.
//
// Where the terminal reports no held modifiers (no kitty protocol answer, not
// the Linux console) the fallback key F12 opens the window: it holds the
// hot-key combination down in the model until the window opens, however
// long the child keeps the session busy; a second F12 meanwhile lets the
// keys go again.  F12 then never reaches the child.
//
// Shift+F12 does as F12, also where the fallback is not active, and the
// window it opens looks up the word at the child's cursor
// (session/cursor_word.h).  It never reaches the child either.
//
// The child's environment carries the session's user vectors
// (session/session_vectors.h), so a second copy started inside finds the
// marker.  The host never loses or reorders a byte of the session: every
// byte the terminal sends reaches the child, the window or (for the hot and
// fallback keys) the model; every byte the child writes reaches the
// terminal, in order.
#ifndef PELU_SESSION_RESIDENT_HOST_H_
#define PELU_SESSION_RESIDENT_HOST_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "resident/resident_state.h"
#include "session/console_shift.h"
#include "session/fallback_key.h"
#include "session/outer_terminal.h"
#include "session/output_tracker.h"
#include "session/pop_up_overlay.h"
#include "session/pty_session.h"
#include "session/screen_model.h"
#include "session/session_keys.h"
#include "term/colours.h"
#include "term/key_reader.h"

namespace pelu::session {

// The function of interrupt 10h that stands for the child's output.
inline constexpr uint8_t kSessionOutputFunction = 0xEE;

struct ResidentHostOptions {
  int inputFd = 0;
  int outputFd = 1;
  // The shell; empty for $SHELL, else /bin/sh.
  std::string shell;
  int escapeTimeoutMs = 25;
  std::optional<term::ColourMode> colours;
  // The terminal's character set; unset, the locale's (term::CharsetOfLocale).
  std::optional<term::TerminalCharset> charset;
};

class ResidentHost final : public pc::Host {
 public:
  ResidentHost(pc::Machine& machine, const ResidentState& state, ResidentHostOptions options = {});
  ~ResidentHost() override;
  ResidentHost(const ResidentHost&) = delete;
  ResidentHost& operator=(const ResidentHost&) = delete;

  // Before installation: becomes the machine's host, loads the session's
  // user vectors from the environment, hangs the session-output service in
  // vector 10h (below the hooks, as a console driver loaded earlier would
  // be) and fills the page with the unknown fill.
  void Prepare();
  // The user vectors Prepare took from the environment, as
  // "PELU_RESIDENT=60=4605:5289"; empty when it took none.
  std::string VectorsFromEnvironment() const;
  // Draws the cells the page's notices wrote over whatever the terminal
  // shows, the cursor left where it was.
  void ShowNotices();
  // After installation: takes the terminal over, clears it and shows the
  // notice at the top, runs the shell below it until it ends, and gives the
  // terminal back.  Returns the shell's status, or 128 + the signal that
  // ended the host; 1 when there is no terminal or no shell could be run.
  int RunSession();

  // For the pop-up routine, as the window opens: true when Shift+F12 asked
  // for it, with the word at the child's cursor in word (empty when there
  // is none); false, word empty, for the hot key and F12.
  bool TakeCursorWord(std::string& word);

  void WaitForKey(pc::Machine& machine) override;
  void PollKeys(pc::Machine& machine) override;

  // For the session-output service: its call, and the video vector it
  // passes every other call on to.
  void VideoCall();
  pc::FarPtr previousVideoVector() const { return previousVideoVector_; }

 private:
  bool Open(std::string& error);
  void Close();
  void StartScreen();
  std::string WrittenCells() const;
  void UpdateSize();

  void PumpOnce(int timeout_ms);
  void HandleSignals();
  void ResumeAfterStop();
  void ReadFromChild();
  void WriteTerminal(const std::string& bytes);
  void PassThrough(const std::string& bytes);
  void FeedModel(const std::string& bytes);
  void OnChildOutput(std::string bytes);
  void ProcessTokens();
  void SessionToken(const InputToken& token);
  void PopUpToken(const InputToken& token);
  void ForwardToChild(const InputToken& token);
  void DeliverToModel(const std::vector<term::KeyEvent>& events);
  void RaiseIdle();
  void AfterInterrupt();
  void EndPopUp();
  void Present();
  void DrainKeyBuffer();
  void RunTimers();
  int ComputeTimeout() const;

  void HoldHotKey(bool forCursorWord);
  void ReleaseHotKey();
  void PollConsoleShift();
  bool ChildWaits();
  bool HotKeyHeld() const;
  void ReapChild();
  bool SessionOver() const;

  pc::Machine& machine_;
  const ResidentState& state_;
  ResidentHostOptions options_;
  term::ColourMode colours_;
  term::TerminalCharset charset_;

  OuterTerminal terminal_;
  ConsoleShiftFollower consoleShift_;
  int64_t nextConsolePollMs_ = 0;

  PtySession pty_;
  std::unique_ptr<ScreenModel> model_;
  OutputTracker tracker_;
  PopUpOverlay overlay_;
  SessionKeys keys_;

  std::string held_;
  std::string pendingOutput_;
  uint64_t outputBytes_ = 0;
  bool inVideoCall_ = false;
  pc::FarPtr previousVideoVector_{};
  bool inputClosed_ = false;
  bool masterClosed_ = false;
  bool childEnded_ = false;
  int childStatus_ = 0;
  int endedBySignal_ = 0;
  int64_t lastOutputMs_ = 0;
  int64_t childEndedMs_ = 0;
  int64_t lastPresentMs_ = 0;
  int64_t lastPollMs_ = 0;
  int64_t nextIdleMs_ = 0;

  HotKeyHold hold_;                 // of the fallback key and Shift+F12
  std::string environmentVectors_;  // as Prepare took them
};

}  // namespace pelu::session

#endif  // PELU_SESSION_RESIDENT_HOST_H_
