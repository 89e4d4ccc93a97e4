// A program run in a pseudo-terminal of its own: the user's shell under the
// resident host.  The child gets a new session with the pty as its
// controlling terminal, the modes and size given, default signal handling,
// and no file descriptor of ours but 0, 1 and 2.
#ifndef PELU_SESSION_PTY_SESSION_H_
#define PELU_SESSION_PTY_SESSION_H_

#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pelu::session {

// The shell to run: given, else $SHELL, else /bin/sh.
std::string UserShell(const std::string& given);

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
  // Bytes for the child, written as far as the pty takes them; the rest
  // waits for WriteInput, and is dropped once the child's side is gone.
  void Send(const std::string& bytes);
  void WriteInput();
  size_t unsent() const { return input_.size(); }
  // What the child wrote, into buffer: the count, 0 when nothing came, -1
  // when no one has the terminal open any more.
  ssize_t ReadOutput(char* buffer, size_t size);
  pid_t pid() const { return pid_; }
  void Resize(int rows, int columns);
  // The foreground process group of the pty, or -1.
  pid_t ForegroundGroup() const;
  // Whether the foreground process (the group's leader) sleeps, as one
  // waiting for input does; false when it is not known.  Looked at no more
  // than every 10 ms: in between, the answer is the last one.
  bool ForegroundSleeps();
  // Non-blocking.  True once the child has ended; status then holds what a
  // shell reports: the exit code, or 128 + the signal that ended it.
  bool Reap(int& status);
  bool ended() const { return ended_; }
  // Hangs the terminal up for the child's session (SIGHUP to its group, then
  // the master is closed).
  void HangUp();

 private:
  bool ReadForegroundSleeps() const;

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::string input_;
  int64_t sleepCheckedMs_ = -1;
  bool sleeps_ = false;
};

}  // namespace pelu::session

#endif  // PELU_SESSION_PTY_SESSION_H_
