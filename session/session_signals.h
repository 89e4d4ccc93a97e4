// The signals the resident session takes while it runs, turned into bytes
// on a pipe that its loop polls: SIGCHLD, SIGWINCH, SIGCONT, SIGTERM,
// SIGHUP, SIGINT and SIGQUIT arrive as their numbers, one byte each;
// SIGPIPE and SIGTSTP are ignored.  One set at a time: the handler writes
// to one pipe.
#ifndef PELU_SESSION_SESSION_SIGNALS_H_
#define PELU_SESSION_SESSION_SIGNALS_H_

#include <signal.h>

#include <string>

namespace pelu::session {

class SessionSignals {
 public:
  // Makes the pipe and sets the actions; false, with the reason in error,
  // when either fails, and then nothing is left changed.
  bool Take(std::string& error);
  // Puts back the actions Take replaced and closes the pipe; false when an
  // action cannot be put back.
  bool GiveBack();
  // The pipe's end to read the signal numbers from (non-blocking).
  int fd() const;
  // The next signal that came, or 0 when none is waiting.
  int Next();

 private:
  // Puts back the first count of the actions replaced.
  bool Restore(int count);
  void ClosePipe();

  struct sigaction saved_[9] = {};
};

}  // namespace pelu::session

#endif  // PELU_SESSION_SESSION_SIGNALS_H_
