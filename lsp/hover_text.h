// The hover's Markdown for a word's lexicon entries: the headword in bold
// (and what form of it the word is), then per part of speech its numbered
// senses, each gloss with its examples and synonyms.
#ifndef PELU_LSP_HOVER_TEXT_H_
#define PELU_LSP_HOVER_TEXT_H_

#include <string>
#include <vector>

#include "lexicon/lexicon.h"

namespace pelu::lsp {

// At most maxSenses senses in all; the rest are counted in a last line.
std::string HoverMarkdown(const std::vector<LexiconEntry>& entries, const std::string& word,
                          int maxSenses);

// For a word not in the dictionary: "*word*: not in the dictionary;
// perhaps **a**, **b**" (no suggestion: the first part alone).
std::string MisspeltHoverMarkdown(const std::string& word,
                                  const std::vector<std::string>& suggestions);

// text with Markdown's special characters escaped.
std::string EscapedMarkdown(const std::string& text);

}  // namespace pelu::lsp

#endif  // PELU_LSP_HOVER_TEXT_H_
