// The real terminal: shows the PC model's text page and feeds it keys.
//
// A Terminal takes over the terminal when opened (raw input, the alternate
// screen, autowrap off, the cursor hidden until the model shows one, and the
// kitty keyboard protocol where the terminal has it) and puts everything back
// exactly as it was when closed, at exit, and on SIGINT, SIGTERM, SIGHUP and
// SIGQUIT (after which the signal takes its usual course); SIGTSTP gives the
// terminal back while stopped and SIGCONT takes it again and repaints, and
// SIGWINCH repaints at the new size.  Ctrl+C, Ctrl+Z and Ctrl+\ keep their
// usual meaning, also where the kitty protocol sends them as keys.
//
// It is the machine's host (pc::Host): when a program waits for a key
// (ReadKey, interrupt 16h function 00h) with nothing in the BIOS key buffer,
// the BIOS calls WaitForKey, which presents the page and blocks until the
// terminal sends a key, then delivers it through the keyboard interrupt
// (09h) into the key buffer; a check for a key (KeyWaiting, function 01h)
// calls PollKeys, which delivers keys already typed (reading the terminal
// every few milliseconds) without blocking and presents the page now and
// then, so long work shows its progress.  When the terminal's input ends
// (hang-up, end of file) every wait gets Esc, which ends every loop of the
// program.  While the terminal is too small for the page it shows a message
// instead, and typed keys other than Esc are dropped.
//
// The window's main loop plugs in like this (start/interactive_run.cc); it
// needs nothing of the terminal but the machine it runs on:
//
//   pc::Machine machine;
//   term::Terminal terminal;
//   if (!terminal.Open()) { fprintf(stderr, "%s\n", terminal.error().c_str()); return 1; }
//   terminal.Attach(machine);
//   Console console(machine);
//   MainLoop(console, dict, state);   // ReadKey blocks in terminal.WaitForKey
//   terminal.Close();
//
// Code that draws for a long time without reading keys may call Present()
// to show the page at once.  Only one Terminal can be open at a time.
#ifndef PELU_TERM_TERMINAL_H_
#define PELU_TERM_TERMINAL_H_

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "term/colours.h"
#include "term/key_reader.h"
#include "term/presenter.h"

namespace pelu::term {

struct TerminalOptions {
  int inputFd = 0;
  int outputFd = 1;
  // How long an ESC waits for the rest of a sequence before it is Esc.
  int escapeTimeoutMs = 50;
  // Ask for the kitty keyboard protocol (held Shift, Ctrl, Alt and Insert
  // become known to the model).
  bool kittyKeyboard = true;
  // The colour mode; by default chosen from TERM and COLORTERM.
  std::optional<ColourMode> colours;
  // What the terminal takes; by default what the locale says.
  std::optional<TerminalCharset> charset;
};

// A terminal that TERM calls dumb places no cursor and shows no colours:
// the window cannot be drawn there, and both runs refuse with this reason.
bool IsDumbTerminal(const char* term);
inline constexpr char kDumbTerminalRefusal[] =
    "TERM=dumb: this terminal cannot place the cursor, which the window needs";

class Terminal final : public pc::Host {
 public:
  // How often a check for a key (PollKeys) reads the terminal; between
  // reads it delivers only what was read before.
  static constexpr int kPollEveryMs = 2;

  Terminal() = default;
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes over the terminal.  False, with the reason in error(), when input
  // or output is not a terminal, TERM says it is dumb, or another Terminal
  // is open.
  bool Open(const TerminalOptions& options = {});
  // Gives the terminal back as it was found.  Detaches from the machine.
  void Close();
  bool is_open() const { return open_; }
  const std::string& error() const { return error_; }
  // Whether the terminal speaks the kitty keyboard protocol.
  bool kittyKeyboard() const { return kitty_; }

  // Makes this terminal the machine's host and the page it shows.
  void Attach(pc::Machine& machine);
  void Detach();

  // Shows the machine's page now (only what changed).
  void Present();

  void WaitForKey(pc::Machine& machine) override;
  void PollKeys(pc::Machine& machine) override;

 private:
  bool ReadInput(int timeout_ms);
  void HandleWakeUps();
  void FlushIfTimedOut();
  void DeliverQueued(pc::Machine& machine);
  void UpdateSize();
  void AskForKittyKeyboard();

  bool open_ = false;
  std::string error_;
  TerminalOptions options_;
  pc::Machine* machine_ = nullptr;
  Presenter presenter_{ColourMode::k16};
  KeyReader reader_;
  std::vector<KeyEvent> events_;
  size_t nextEvent_ = 0;
  bool inputClosed_ = false;
  bool kitty_ = false;
  bool deviceReplied_ = false;
  int64_t lastByteMs_ = 0;
  int64_t lastPresentMs_ = 0;
  int64_t lastPollMs_ = 0;
  std::string frame_;
};

}  // namespace pelu::term

#endif  // PELU_TERM_TERMINAL_H_
