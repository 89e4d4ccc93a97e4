// Which parts of a document are checked, by the document's language id: all
// of plain text and Markdown (less Markdown's code), and the comments and
// strings of source code.  Escapes inside strings ("\n") split a string's
// region so that their letters never join a word.
#ifndef PELU_LSP_CHECKED_REGIONS_H_
#define PELU_LSP_CHECKED_REGIONS_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "lsp/checker.h"

namespace pelu::lsp {

struct CheckedRegion {
  size_t offset;
  size_t length;
  CheckedKind kind;
};

// Unknown ids are taken as plain text.
std::vector<CheckedRegion> CheckedRegions(std::string_view text, std::string_view languageId);

// Whether languageId names source code (whose words are split as code).
bool IsSourceLanguage(std::string_view languageId);

}  // namespace pelu::lsp

#endif  // PELU_LSP_CHECKED_REGIONS_H_
