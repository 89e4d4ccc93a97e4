/*
 * Runs a program on the slave end of a new pseudo-terminal and keeps the master end for the host.
 * Start forks the child and leaves the master non-blocking; Send queues input that WriteInput
 * drains as the pty accepts it, and ReadOutput fetches what came back. Reap collects the exit
 * status without waiting, and HangUp signals the child's group before closing the master. The
 * methods share master_ and pid_, which stay -1 until Start sets them.
 */
#include "session/pty_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "term/clock.h"

namespace pelu::session {
namespace {

void CloseFrom(int first) {
#ifdef SYS_close_range
  if (syscall(SYS_close_range, first, ~0U, 0) == 0) return;
#endif
  // Fallback loop, capped at 65536: a limit of 1024 closes first to 1023, while an unknown (-1) or
  // huge limit stops at 65535.
  const long max = sysconf(_SC_OPEN_MAX);
  for (long fd = first; fd < (max > 0 && max < 65536 ? max : 65536); ++fd)
    close(static_cast<int>(fd));
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void RunChild(const char* slaveName, char* const* argv, char* const* env) {
  // Must come before TIOCSCTTY, since only a session leader can acquire a controlling terminal. It
  // also makes the child's pid its group id, which HangUp relies on for kill(-pid_).
  setsid();
  const int slave = open(slaveName, O_RDWR);
  if (slave < 0) _exit(126);
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, 0);
  dup2(slave, 1);
  dup2(slave, 2);
  // If open itself returned 0, 1 or 2, that descriptor is now a standard stream and has to stay
  // open.
  if (slave > 2) close(slave);
  CloseFrom(3);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Ignored signals and the blocked mask both survive exec, so the host's settings would otherwise
  // reach the program.
  for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
  execvpe(argv[0], argv, env);
  const char message[] = "pelu: cannot run the shell\r\n";
  (void)!write(2, message, sizeof message - 1);
  _exit(127);
}

}  // namespace

std::string UserShell(const std::string& given) {
  if (!given.empty()) return given;
  const char* s = std::getenv("SHELL");
  return s != nullptr && *s != 0 ? s : "/bin/sh";
}

PtySession::~PtySession() {
  if (master_ >= 0) close(master_);
}

bool PtySession::Start(const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment, const termios* modes,
                       const winsize* size, std::string& error) {
  if (argv.empty()) {
    error = "no program to run";
    return false;
  }
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    error = std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  char slaveName[128];
  if (ptsname_r(master_, slaveName, sizeof slaveName) != 0) {
    error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  // Modes and size set on the slave before the child opens it.
  const int slave = open(slaveName, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    error = std::string("cannot open the pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  if (modes != nullptr && tcsetattr(slave, TCSANOW, modes) != 0) {
    error = std::string("cannot set the pseudo-terminal's modes: ") + std::strerror(errno);
    close(slave);
    return false;
  }
  if (size != nullptr) ioctl(slave, TIOCSWINSZ, size);

  // Everything the child needs, built before fork.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const char* eq = std::strchr(*e, '=');
    bool replaced = false;
    for (const std::string& add : environment) {
      const size_t name = add.find('=');
      // Names match only at equal length: "PATH=/x" replaces our PATH but leaves PATHEXT alone. An
      // added entry without '=' gives npos and replaces nothing.
      if (eq != nullptr && static_cast<size_t>(eq - *e) == name &&
          std::strncmp(*e, add.c_str(), name) == 0) {
        replaced = true;
      }
    }
    if (!replaced) env.emplace_back(*e);
  }
  for (const std::string& add : environment) env.push_back(add);
  std::vector<char*> envp, args;
  // The pointers refer into env's strings, so env must not grow or change from here until the
  // child has called exec.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = argv;
  for (std::string& a : argCopy) args.push_back(a.data());
  args.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) {
    error = std::string("cannot start the shell: ") + std::strerror(errno);
    close(slave);
    return false;
  }
  if (pid_ == 0) RunChild(slaveName, args.data(), envp.data());
  // With our copy open, the master would never report that the child's side had closed.
  close(slave);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

void PtySession::Resize(int rows, int columns) {
  if (master_ < 0) return;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

pid_t PtySession::ForegroundGroup() const {
  if (master_ < 0) return -1;
  return tcgetpgrp(master_);
}

void PtySession::Send(const std::string& bytes) {
  input_ += bytes;
  WriteInput();
}

void PtySession::WriteInput() {
  // A write may take only part of the queue; the rest stays in order, and EAGAIN leaves it for the
  // next call.
  while (!input_.empty() && master_ >= 0) {
    const ssize_t n = write(master_, input_.data(), input_.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN) input_.clear();  // the child's side is gone
      return;
    }
    input_.erase(0, static_cast<size_t>(n));
  }
}

ssize_t PtySession::ReadOutput(char* buffer, size_t size) {
  const ssize_t n = read(master_, buffer, size);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  return n <= 0 ? -1 : n;  // EIO: no one has the terminal open any more
}

bool PtySession::ForegroundSleeps() {
  const int64_t now = term::NowMs();
  // A negative sleepCheckedMs_ means never checked, so the first call always reads /proc.
  if (sleepCheckedMs_ >= 0 && now - sleepCheckedMs_ < 10) return sleeps_;
  sleepCheckedMs_ = now;
  sleeps_ = ReadForegroundSleeps();
  return sleeps_;
}

bool PtySession::ReadForegroundSleeps() const {
  const pid_t group = ForegroundGroup();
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
  // The last ')' is searched for because a command name may contain one: "(a) b) S" still yields
  // S.
  return close != nullptr && close[1] == ' ' && close[2] == 'S';
}

bool PtySession::Reap(int& status) {
  // waitpid can collect a child only once, so later calls answer from the stored status.
  if (ended_) {
    status = status_;
    return true;
  }
  if (pid_ <= 0) return false;
  int raw = 0;
  const pid_t r = waitpid(pid_, &raw, WNOHANG);
  if (r != pid_) return false;
  ended_ = true;
  // Exit code 3 gives 3; death by signal 9 gives 137.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : 1;
  status = status_;
  return true;
}

void PtySession::HangUp() {
  // Once reaped, the pid may belong to another process, hence the ended_ test.
  if (pid_ > 0 && !ended_) kill(-pid_, SIGHUP);
  if (master_ >= 0) {
    close(master_);
    // Keeps the destructor from closing the descriptor again and turns Resize and WriteInput into
    // no-ops.
    master_ = -1;
  }
}

}  // namespace pelu::session
