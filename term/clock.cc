/*
 * Joins whole seconds and nanoseconds into one millisecond count, fractions dropped.
 */
#include "term/clock.h"

#include <time.h>

namespace pelu::term {

int64_t NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace pelu::term
