// A program run in a pseudo-terminal of its own: the user's shell under the
// resident host.  The child gets a new session with the pty as its
// controlling terminal, the modes and size given, default signal handling,
// and no file descriptor of ours but 0, 1 and 2.
#ifndef PELU_SESSION_PTY_SESSION_H_
#define PELU_SESSION_PTY_SESSION_H_

#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>

#include <string>
#include <vector>

namespace pelu::session {

class PtySession {
 public:
  PtySession() = default;
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // argv[0] is looked up in PATH; environment entries ("NAME=value") are
  // added to ours.  modes and size may be null (the pty's defaults).  False,
  // with the reason, when the pty or the process cannot be made; a program
  // that cannot be executed ends with status 127 instead.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const termios* modes, const winsize* size, std::string& error);

  int master() const { return master_; }  // non-blocking
  pid_t pid() const { return pid_; }
  void Resize(int rows, int columns);
  // The foreground process group of the pty, or -1.
  pid_t ForegroundGroup() const;
  // Non-blocking.  True once the child has ended; status then holds what a
  // shell reports: the exit code, or 128 + the signal that ended it.
  bool Reap(int& status);
  bool ended() const { return ended_; }
  // Hangs the terminal up for the child's session (SIGHUP to its group, then
  // the master is closed).
  void HangUp();

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

}  // namespace pelu::session

#endif  // PELU_SESSION_PTY_SESSION_H_
