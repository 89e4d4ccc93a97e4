/*
 * Builds the sequence that pushes keyboard flags, and passes a terminal's input to a callback
 * until the callback is satisfied, the wait is over or the input ends.
 */
#include "term/keyboard_query.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "term/clock.h"

namespace pelu::term {

std::string PushKeyboardFlags(int flags) { return "\x1b[>" + std::to_string(flags) + "u"; }

bool ReadReplies(int fd, int waitMs, const std::function<bool(const char*, size_t)>& feed) {
  const int64_t deadline = NowMs() + waitMs;
  for (;;) {
    const int64_t left = deadline - NowMs();
    if (left <= 0) return true;
    pollfd p{fd, POLLIN, 0};
    // A timeout or a failed poll goes round again, and the deadline check above ends the wait.
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      if (feed(buffer, static_cast<size_t>(n))) return true;
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      return false;
    }
  }
}

}  // namespace pelu::term
