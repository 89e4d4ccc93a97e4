/*
 * Joins path strings from the environment, the fallback "." and the compile-time source root,
 * without checking that the files exist; callers test that themselves.
 */
#include "tests/e2e/built_files.h"

#include <cstdlib>

namespace pelu::e2e {
namespace {

std::string BuildDirectory() {
  const char* dir = std::getenv("PELU_BUILD_DIR");
  return dir != nullptr ? dir : ".";
}

}  // namespace

std::string BuiltBinary(const char* variable, const char* name) {
  const char* bin = std::getenv(variable);
  // Setting the variable to an empty string still counts, and gives an empty path.
  if (bin != nullptr) return bin;
  return BuildDirectory() + "/" + name;
}

std::string BuiltDictionary() { return BuildDirectory() + "/data/PELU.dat"; }

std::string SourceFile(const char* relativePath) {
  return std::string(PELU_SOURCE_DIR "/") + relativePath;
}

}  // namespace pelu::e2e
