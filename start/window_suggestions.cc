#include "start/window_suggestions.h"

#include "suggest/index_file.h"
#include "suggest/suggest.h"

namespace pelu {

bool LoadWindowSuggestions(const Dictionary& dict, const std::string& hostDataPath,
                           SuggestIndex& index, std::FILE* err) {
  // Mapping the side file costs next to nothing; building the index reads
  // the whole entry area and takes a noticeable moment at every start.
  const std::string side = IndexFilePath(hostDataPath.c_str());
  // It shows only entries, so the words added to the index do not matter.
  if (LoadIndexFile(dict, side.c_str(), index, kAnyVocabulary) == IndexFileResult::Loaded) {
    return true;
  }
  if (BuildSuggestIndex(dict, index) == SuggestIndexResult::Built) return true;
  std::fputs("pelu: no suggestions: the entry area cannot be read\n", err);
  return false;
}

}  // namespace pelu
