// The plain text source: UTF-8 text (a byte-order mark at the start is
// skipped), one entry a line, the headword (spelt as it is to be shown), a
// tab, the definition, and optionally a tab and the word forms separated by
// commas.  Blank lines and lines starting with "#" are skipped.  The file
// order is the order of commonness.  A headword given again adds its
// definition after the first one's ("; ") and its forms after the first
// one's: the one way to give a word senses of its own.  A definition is
// stored in the window's character set, code page 437 (which holds "é").
#ifndef PELU_BUILDER_TEXT_SOURCE_H_
#define PELU_BUILDER_TEXT_SOURCE_H_

#include <string>
#include <string_view>
#include <vector>

#include "builder/entry_plan.h"

namespace pelu {

// Reads the text; every line that cannot be an entry is described in
// problems ("line N: ...") and left out.
std::vector<EntryPlan> ReadTextSource(std::string_view text, std::vector<std::string>& problems);

// For a dictionary built from a text source alone: a one-word form that a
// look-up of it cannot reach from its headword's bucket ("better" of
// "good") is moved into a short entry of its own right after the word
// ("form of good"), as the WordNet build does for irregular forms.
void AddPointerEntries(std::vector<EntryPlan>& plans);

// Writes entries back in the same format (as UTF-8).
std::string FormatTextLine(const std::string& display, const std::string& definition,
                           const std::vector<std::string>& forms);

}  // namespace pelu

#endif  // PELU_BUILDER_TEXT_SOURCE_H_
