// The fuzz targets' own assertion: a contract the code under test broke ends
// the run with a message, so that libFuzzer keeps the input.
#ifndef PELU_FUZZ_CHECK_H_
#define PELU_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>

namespace pelu {

inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken contract: %s\n", what);
    std::abort();
  }
}

}  // namespace pelu

#endif  // PELU_FUZZ_CHECK_H_
