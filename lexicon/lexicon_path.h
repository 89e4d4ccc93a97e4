// Where the lexicon is found: beside PELU.dat, in the directory that
// DefaultDataPath (dictfile/default_path.h) chooses for the programs.
#ifndef PELU_LEXICON_LEXICON_PATH_H_
#define PELU_LEXICON_LEXICON_PATH_H_

#include <string>

namespace pelu {

// The lexicon in the directory of the data file at dataPath.
std::string LexiconPathBeside(const std::string& dataPath);

// The lexicon beside the default PELU.dat.
std::string DefaultLexiconPath();

}  // namespace pelu

#endif  // PELU_LEXICON_LEXICON_PATH_H_
