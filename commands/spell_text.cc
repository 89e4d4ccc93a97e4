/*
 * Asks the speller about each word of one piece of text and hands its misspelt parts on as spans
 * into the piece. The tracker carries the sentence state from call to call, so pieces must come in
 * reading order.
 */
#include "commands/spell_text.h"

namespace pelu {
namespace {

bool IsStop(char c) { return c == '.' || c == '!' || c == '?'; }

}  // namespace

void ForEachMisspelt(const spell::Speller& speller, std::string_view text, spell::TextKind kind,
                     SentenceTracker& sentence, const std::function<void(spell::WordSpan)>& take) {
  for (char c : text) {
    if (c != ' ' && c != '\t') {
      sentence.lineHasText = true;
      break;
    }
  }
  size_t previousEnd = 0;
  bool first = true;
  spell::ForEachWord(text, kind, [&](spell::WordSpan span) {
    const std::string_view word = text.substr(span.offset, span.length);
    std::vector<spell::WordSpan> parts = speller.MisspeltParts(word, false);
    // Where a sentence begins matters only to a misspelt word with a
    // capital, so it is looked for only then.
    const unsigned char initial = word[0];
    if (!parts.empty() && ((initial >= 'A' && initial <= 'Z') || initial >= 0x80)) {
      bool start = first && sentence.atStart;
      // Only the gap since the previous word is searched: in "end. Teh" that is bytes 3 and 4.
      for (size_t i = previousEnd; i < span.offset && !start; ++i) start = IsStop(text[i]);
      if (start) parts = speller.MisspeltParts(word, true);
    }
    for (const spell::WordSpan& part : parts) take({span.offset + part.offset, part.length});
    previousEnd = span.offset + span.length;
    first = false;
  });
  // Cleared before the tail is scanned, so that a stop after the last word still counts.
  if (!first) sentence.atStart = false;
  for (size_t i = previousEnd; i < text.size(); ++i) {
    if (IsStop(text[i])) sentence.atStart = true;
  }
}

}  // namespace pelu
