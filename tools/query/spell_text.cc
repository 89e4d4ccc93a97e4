/*
 * Walks the words of a text and hands take the span of each part the speller rejects. The
 * SentenceTracker belongs to the caller, so a sentence can run on from one call to the next.
 */
#include "tools/query/spell_text.h"

namespace pelu {

void ForEachMisspelt(const spell::Speller& speller, std::string_view text, spell::TextKind kind,
                     SentenceTracker& sentence, const std::function<void(spell::WordSpan)>& take) {
  size_t previousEnd = 0;
  for (char c : text) {
    if (c != ' ' && c != '\t') {
      sentence.lineHasText = true;
      break;
    }
  }
  spell::ForEachWord(text, kind, [&](spell::WordSpan span) {
    for (size_t i = previousEnd; i < span.offset; ++i) {
      if (text[i] == '.' || text[i] == '!' || text[i] == '?') sentence.atStart = true;
    }
    previousEnd = span.offset + span.length;
    const std::string_view word = text.substr(span.offset, span.length);
    // Parts are counted from the word's start: a part at 3 in a word at 10 is reported at 13.
    for (const spell::WordSpan& part : speller.MisspeltParts(word, sentence.atStart))
      take({span.offset + part.offset, part.length});
    sentence.atStart = false;
  });
  for (size_t i = previousEnd; i < text.size(); ++i) {
    if (text[i] == '.' || text[i] == '!' || text[i] == '?') sentence.atStart = true;
  }
}

}  // namespace pelu
