// The lexicon's entries as text: compact for pelu-query define (headword,
// then per part of speech the numbered senses with their glosses, examples
// in quotes and synonyms), and in the layout of the DICT protocol's WordNet
// answers for pelu-dictd.
#ifndef PELU_LEXICON_ENTRY_TEXT_H_
#define PELU_LEXICON_ENTRY_TEXT_H_

#include <string>
#include <vector>

#include "lexicon/lexicon.h"

namespace pelu {

// Breaks text into lines of at most width bytes (a longer word stands
// alone on its line): the first line begins with first, every further one
// with indent.  width 0: one line.  Each line ends in "\n".
std::string WrapText(const std::string& text, const std::string& first, const std::string& indent,
                     int width);

// One entry for define:
//   go  (went is a form of go)
//     verb
//       1. change location; move, travel, or proceed; "How fast does your new car go?"
//          synonyms: travel, move, locomote
// width 0 writes each sense on one line; else lines are wrapped to width.
std::string DefineText(const LexiconEntry& entry, const std::string& word, int width);

// One entry as the DICT server's WordNet database answers it: the headword,
// then "n 1: gloss; \"example\" [syn: {a}, {b}]" per sense, wrapped to 72
// columns with the continuation lines under the gloss.
std::string DictEntryText(const LexiconEntry& entry);

}  // namespace pelu

#endif  // PELU_LEXICON_ENTRY_TEXT_H_
