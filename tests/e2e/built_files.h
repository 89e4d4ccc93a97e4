// Where the end-to-end tests find what the build made (the environment that
// ctest sets, else the build directory, else the current directory) and the
// source tree's files.
#ifndef PELU_TESTS_E2E_BUILT_FILES_H_
#define PELU_TESTS_E2E_BUILT_FILES_H_

#include <string>

namespace pelu::e2e {

// $variable when set, else $PELU_BUILD_DIR/name.
std::string BuiltBinary(const char* variable, const char* name);

// The dictionary the build made: $PELU_BUILD_DIR/data/PELU.dat.
std::string BuiltDictionary();

// relativePath in the source tree this build was configured from.
std::string SourceFile(const char* relativePath);

}  // namespace pelu::e2e

#endif  // PELU_TESTS_E2E_BUILT_FILES_H_
