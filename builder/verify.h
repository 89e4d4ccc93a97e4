// Reads a written data file back through the program's own loader and
// look-up, and checks every entry: its headword and each of its forms, typed
// as shown, must be found exact on that entry, with the definition and forms
// that the builder meant.
#ifndef PELU_BUILDER_VERIFY_H_
#define PELU_BUILDER_VERIFY_H_

#include <cstdio>
#include <string>

#include "builder/dictionary_builder.h"

namespace pelu {

struct VerifyReport {
  int headwordsChecked = 0;
  int formsChecked = 0;
  int failures = 0;
  int largestRead = 0;  // slots in the candidate buffer after a look-up
};

// False when the file cannot be loaded or any check fails; each failure is
// described on out (the first 50 of them).
bool VerifyDictionary(const std::string& path, const BuiltDictionary& built, VerifyReport& report,
                      std::FILE* out);
// The same over the file's bytes in memory.
bool VerifyBytes(const std::string& bytes, const BuiltDictionary& built, VerifyReport& report,
                 std::FILE* out);

}  // namespace pelu

#endif  // PELU_BUILDER_VERIFY_H_
