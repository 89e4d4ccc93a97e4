// Bytes out to the terminal and its size, for the window's terminal and for
// the resident session alike.
#ifndef PELU_TERM_TERMINAL_IO_H_
#define PELU_TERM_TERMINAL_IO_H_

#include <cstddef>

namespace pelu::term {

// Writes all of data, waiting while the terminal is full and going on
// after a signal.  False when the terminal is gone.  Safe in a signal
// handler.
bool WriteAll(int fd, const char* data, size_t length);

// The size of the terminal on fd, else of the one on otherFd (-1 for none):
// false, rows and columns left alone, when neither says.
bool ReadWindowSize(int fd, int otherFd, int& rows, int& columns);

}  // namespace pelu::term

#endif  // PELU_TERM_TERMINAL_IO_H_
