/*
 * Splits a command line into words and supplies the tests for what counts as text. SplitCommand
 * first rejects lines that are too long or fail IsText, then copies the unquoted words one after
 * another into out.storage, with out.words as views into it. The views point into that one object,
 * so they must not be used after it is gone or refilled.
 */
#include "dictserver/command_words.h"

#include <cstdint>

namespace pelu {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The length of the UTF-8 sequence at p (at most n bytes left), or 0 when it
// is malformed.
int SequenceLength(const uint8_t* p, size_t n) {
  const uint8_t b = p[0];
  if (b < 0x80) return 1;
  int length;
  // The smallest code point that needs this length. A lower one is an overlong form: C0 AF decodes
  // to 2F, below 80.
  uint32_t min;
  uint32_t code;
  if ((b & 0xE0) == 0xC0) {
    length = 2, min = 0x80, code = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    length = 3, min = 0x800, code = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, code = b & 0x07;
  } else {
    return 0;
  }
  if (n < static_cast<size_t>(length)) return 0;
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    // Each continuation byte adds its low six bits: C3 A9 gives (3 << 6) | 29h = E9h.
    code = (code << 6) | (p[i] & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  // C1 control characters are no more text than C0 ones.
  if (code >= 0x80 && code <= 0x9F) return 0;
  return length;
}

}  // namespace

int TextCharLength(std::string_view bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  // These are well-formed one-byte UTF-8, so SequenceLength alone would accept them.
  if ((*p < 0x20 && *p != '\t') || *p == 0x7F) return 0;
  return SequenceLength(p, bytes.size());
}

bool IsText(std::string_view bytes) {
  while (!bytes.empty()) {
    const int length = TextCharLength(bytes);
    if (length == 0) return false;
    bytes.remove_prefix(static_cast<size_t>(length));
  }
  return true;
}

SplitResult SplitCommand(std::string_view line, CommandWords& out) {
  out.count = 0;
  if (line.size() > static_cast<size_t>(kMaxCommandText)) return SplitResult::kTooLong;
  if (!IsText(line)) return SplitResult::kNotText;

  int count = 0;
  size_t at = 0;
  // Each byte stored uses up at least one byte of line, so stored never passes at, and the length
  // check above keeps it within storage.
  size_t stored = 0;
  const size_t end = line.size();
  while (true) {
    while (at < end && IsSpace(line[at])) ++at;
    if (at == end) break;
    if (count == kMaxCommandWords) return SplitResult::kTooManyWords;
    const size_t start = stored;
    char quote = 0;
    while (at < end && (quote != 0 || !IsSpace(line[at]))) {
      const char c = line[at++];
      if (c == '\\') {
        if (at == end) return SplitResult::kUnclosedQuote;
        // Before a multi-byte character this stores only the first byte; the rest follow as
        // ordinary characters.
        out.storage[stored++] = line[at++];
      } else if (quote != 0 && c == quote) {
        quote = 0;
      } else if (quote == 0 && (c == '"' || c == '\'')) {
        quote = c;
      } else {
        out.storage[stored++] = c;
      }
    }
    if (quote != 0) return SplitResult::kUnclosedQuote;
    out.words[count++] = std::string_view(out.storage + start, stored - start);
  }
  if (count == 0) return SplitResult::kEmpty;
  // Set only here, so that the earlier returns leave count at 0 even when some words were already
  // written.
  out.count = count;
  return SplitResult::kWords;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    // Folds by range, without the locale that tolower would consult.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace pelu
