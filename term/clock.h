// The clock of the terminal's edge: every timeout there (the lone ESC, the
// reply to a query, the frame rate, the session's bursts and idle ticks)
// counts in these milliseconds.
#ifndef PELU_TERM_CLOCK_H_
#define PELU_TERM_CLOCK_H_

#include <cstdint>

namespace pelu::term {

// Milliseconds of the monotonic clock, from an arbitrary start.
int64_t NowMs();

}  // namespace pelu::term

#endif  // PELU_TERM_CLOCK_H_
