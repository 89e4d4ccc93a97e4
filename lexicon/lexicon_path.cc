/*
 * Swaps the file name at the end of a data path for the lexicon's; a path without "/" gives the
 * bare file name.
 */
#include "lexicon/lexicon_path.h"

#include "dictfile/default_path.h"
#include "lexicon/schema.h"

namespace pelu {

std::string LexiconPathBeside(const std::string& dataPath) {
  const size_t slash = dataPath.rfind('/');
  return (slash == std::string::npos ? std::string() : dataPath.substr(0, slash + 1)) +
         kLexiconFileName;
}

std::string DefaultLexiconPath() { return LexiconPathBeside(DefaultDataPath()); }

}  // namespace pelu
