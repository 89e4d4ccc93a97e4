/*
 * Sends bytes with plain write calls and asks the kernel for the window size, keeping no state
 * between calls.
 */
#include "term/terminal_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace pelu::term {

bool WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n > 0) {
      // A write may be partial: if 4 of 10 bytes go, the next pass sends 6.
      data += n;
      length -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      // The result can be ignored, as the loop retries the write either way.
      poll(&p, 1, 100);
    } else if (n < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

bool ReadWindowSize(int fd, int otherFd, int& rows, int& columns) {
  winsize size{};
  // A size of zero counts as unknown.
  if ((ioctl(fd, TIOCGWINSZ, &size) == 0 ||
       (otherFd >= 0 && ioctl(otherFd, TIOCGWINSZ, &size) == 0)) &&
      size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
    return true;
  }
  return false;
}

}  // namespace pelu::term
