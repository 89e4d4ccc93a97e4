// How often the look-up shows the intended entry for misspelt and inflected
// input: the commonest headwords of a built dictionary are misspelt by rule
// (a letter dropped, doubled or swapped with the next, a sound spelt another
// way) or inflected (plural, past tense), and each result is looked up in
// the written file.  Misspellings that are words themselves are skipped.
#ifndef PELU_BUILDER_ACCURACY_H_
#define PELU_BUILDER_ACCURACY_H_

#include <cstdio>
#include <string>
#include <vector>

#include "builder/dictionary_builder.h"
#include "builder/word_levels.h"

namespace pelu {

struct AccuracyOptions {
  int targets = 3000;  // headwords tried, the most common first
  // Where given, the headwords tried instead, in this order (to compare two
  // builds that rank their entries differently on the same words).
  std::vector<std::string> targetWords;
};

// Prints one line per kind of input and a total; false when the file cannot
// be loaded.
bool MeasureAccuracy(const std::string& bytes, const BuiltDictionary& built,
                     const WordLevels& levels, const AccuracyOptions& options, std::FILE* out);

}  // namespace pelu

#endif  // PELU_BUILDER_ACCURACY_H_
