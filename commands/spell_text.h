// The misspelt words of a piece of text, for pelu-query spell and the
// ispell pipe: where a sentence begins is followed across pieces.
#ifndef PELU_COMMANDS_SPELL_TEXT_H_
#define PELU_COMMANDS_SPELL_TEXT_H_

#include <functional>
#include <string>
#include <string_view>

#include "spell/speller.h"

namespace pelu {

// Whether the next word begins a sentence: at the start, after ".", "!" or
// "?", and after a blank line.
struct SentenceTracker {
  bool atStart = true;
  bool lineHasText = false;
  void LineEnds() {
    if (!lineHasText) atStart = true;
    lineHasText = false;
  }
};

// Calls take for each misspelt word or misspelt part of a compound of text,
// in order (spans into text).
void ForEachMisspelt(const spell::Speller& speller, std::string_view text, spell::TextKind kind,
                     SentenceTracker& sentence, const std::function<void(spell::WordSpan)>& take);

// The ispell pipe's first line, which editors read the protocol's version
// from: "@(#) International Ispell Version 3.1.20 (but really Pelu V)".
std::string PipeVersionLine();

}  // namespace pelu

#endif  // PELU_COMMANDS_SPELL_TEXT_H_
