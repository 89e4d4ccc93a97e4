// The suggestion index for `pelu --suggest`: the side file made for the data
// file (PELU.sug beside PELU.dat) when it belongs to it, else built from the
// loaded dictionary.
#ifndef PELU_START_WINDOW_SUGGESTIONS_H_
#define PELU_START_WINDOW_SUGGESTIONS_H_

#include <cstdio>
#include <string>

#include "dictfile/dictionary.h"
#include "suggest/form_index.h"

namespace pelu {

// Fills index for dict, whose file is at hostDataPath.  False, with one line
// on err, when neither the side file nor the entry area can be read.
bool LoadWindowSuggestions(const Dictionary& dict, const std::string& hostDataPath,
                           SuggestIndex& index, std::FILE* err);

}  // namespace pelu

#endif  // PELU_START_WINDOW_SUGGESTIONS_H_
