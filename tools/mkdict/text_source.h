// The plain text source: one entry a line, the headword (spelt as it is to
// be shown), a tab, the definition, and optionally a tab and the word forms
// separated by commas.  Blank lines and lines starting with "#" are skipped.
// The file order is the order of commonness.
#ifndef PELU_TOOLS_MKDICT_TEXT_SOURCE_H_
#define PELU_TOOLS_MKDICT_TEXT_SOURCE_H_

#include <string>
#include <string_view>
#include <vector>

#include "tools/mkdict/entry_plan.h"

namespace pelu {

// Reads the text; every line that cannot be an entry is described in
// problems ("line N: ...") and left out.
std::vector<EntryPlan> ReadTextSource(std::string_view text, std::vector<std::string>& problems);

// Writes entries back in the same format.
std::string FormatTextLine(const std::string& display, const std::string& definition,
                           const std::vector<std::string>& forms);

}  // namespace pelu

#endif  // PELU_TOOLS_MKDICT_TEXT_SOURCE_H_
