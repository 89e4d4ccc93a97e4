/*
 * Prints one message to out and returns false, whatever it is given; path, built and report go
 * unused.
 */
#include "tools/mkdict/verify.h"

namespace pelu {

bool VerifyDictionary(const std::string& path, const BuiltDictionary& built, VerifyReport& report,
                      std::FILE* out) {
  (void)path;
  (void)built;
  (void)report;
  std::fprintf(out, "pelu-mkdict: --verify needs the look-up, which this build does not have yet\n");
  return false;
}

}  // namespace pelu
