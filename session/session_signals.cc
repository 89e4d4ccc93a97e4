/*
 * Signal numbers cross from OnSignal to Next through a non-blocking pipe, so the work they call
 * for is done outside the handler. The pipe is global because a handler is passed no object, while
 * the replaced actions stay in saved_. Take fills both and GiveBack undoes both.
 */
#include "session/session_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace pelu::session {
namespace {

int g_signalPipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGCHLD, SIGWINCH, SIGCONT, SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kIgnored[] = {SIGPIPE, SIGTSTP};
constexpr int kSavedActions = static_cast<int>(std::size(kSignals) + std::size(kIgnored));

void OnSignal(int signal) {
  // write may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  const unsigned char s = static_cast<unsigned char>(signal);
  if (g_signalPipe[1] >= 0) (void)!write(g_signalPipe[1], &s, 1);
  errno = saved;
}

}  // namespace

bool SessionSignals::Take(std::string& error) {
  static_assert(sizeof saved_ / sizeof saved_[0] == kSavedActions);
  if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  int slot = 0;
  bool handled = true;
  // After a failure && skips the remaining calls but slot has already moved on: if SIGCONT, the
  // third, fails, slot is 3 and Restore gets 2.
  for (int s : kSignals) handled = handled && sigaction(s, &action, &saved_[slot++]) == 0;
  for (int s : kIgnored) handled = handled && sigaction(s, &ignore, &saved_[slot++]) == 0;
  if (!handled) {
    error = std::string("cannot set the signal handlers: ") + std::strerror(errno);
    Restore(slot - 1);  // the last one tried was not replaced
    ClosePipe();
    return false;
  }
  return true;
}

bool SessionSignals::GiveBack() {
  // Actions go back before the pipe closes, since OnSignal writes to it while installed.
  const bool restored = Restore(kSavedActions);
  ClosePipe();
  return restored;
}

int SessionSignals::fd() const { return g_signalPipe[0]; }

int SessionSignals::Next() {
  unsigned char number = 0;
  // An empty pipe fails the read at once; 0 is no signal's number.
  return read(g_signalPipe[0], &number, 1) == 1 ? number : 0;
}

bool SessionSignals::Restore(int count) {
  bool restored = true;
  int slot = 0;
  for (int s : kSignals) {
    // The call stands before && so that one failure does not keep later actions from being put
    // back.
    if (slot < count) restored = sigaction(s, &saved_[slot], nullptr) == 0 && restored;
    ++slot;
  }
  for (int s : kIgnored) {
    if (slot < count) restored = sigaction(s, &saved_[slot], nullptr) == 0 && restored;
    ++slot;
  }
  return restored;
}

void SessionSignals::ClosePipe() {
  close(g_signalPipe[0]);
  close(g_signalPipe[1]);
  g_signalPipe[0] = g_signalPipe[1] = -1;
}

}  // namespace pelu::session
