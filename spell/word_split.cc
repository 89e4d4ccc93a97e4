// ForEachWord: the words of a text that the checker looks at.
//
// The text is cut at white space into chunks.  A chunk that is a URL, an
// e-mail address or a path is skipped whole, as is one that holds invalid
// UTF-8 or control bytes (binary data), and so is a file name or a dotted
// name ("libs/config", "main.cpp", "e.g.").  Inside a chunk a word is a run of
// letters, digits and (in code) underscores, with an apostrophe or a hyphen
// allowed between two letters; it is skipped when it holds a digit, an
// underscore (prose) or a letter of another script, or is a single letter.
#include <cstdint>

#include "spell/speller.h"

namespace pelu::spell {
namespace {

// The longest word handed out; anything longer is no word.
constexpr size_t kMaxWord = 100;

enum class Kind {
  kSpace,
  kLetter,
  kForeign,
  kDigit,
  kUnderscore,
  kApostrophe,
  kHyphen,
  kOther,
  kBad
};

struct Char {
  Kind kind;
  size_t length;  // bytes
  bool upper;     // a capital letter
};

constexpr bool IsAsciiLetter(unsigned char c) { return (c | 32) >= 'a' && (c | 32) <= 'z'; }

constexpr Kind AsciiKind(unsigned char c) {
  if (IsAsciiLetter(c)) return Kind::kLetter;
  if (c >= '0' && c <= '9') return Kind::kDigit;
  if (c == ' ' || (c >= '\t' && c <= '\r')) return Kind::kSpace;
  if (c < 0x20 || c == 0x7F) return Kind::kBad;
  if (c == '_') return Kind::kUnderscore;
  if (c == '\'') return Kind::kApostrophe;
  if (c == '-') return Kind::kHyphen;
  return Kind::kOther;
}

struct AsciiKinds {
  Kind kind[128];
  constexpr AsciiKinds() : kind() {
    for (int c = 0; c < 128; ++c) kind[c] = AsciiKind(static_cast<unsigned char>(c));
  }
};
constexpr AsciiKinds kAsciiKinds;

// What the scan for chunks looks for in an ASCII byte.
enum ChunkFlag : uint8_t { kEndsChunk = 1, kBadByte = 2, kAddressByte = 4 };
struct ChunkFlags {
  uint8_t flag[128];
  constexpr ChunkFlags() : flag() {
    for (int c = 0; c < 128; ++c) {
      const Kind k = AsciiKind(static_cast<unsigned char>(c));
      flag[c] = k == Kind::kSpace ? kEndsChunk : k == Kind::kBad ? kBadByte : 0;
      if (c == '@' || c == ':' || c == '/' || c == '.' || c == '\\') flag[c] = kAddressByte;
    }
  }
};
constexpr ChunkFlags kChunkFlags;

Char ReadWideChar(std::string_view text, size_t i);

// The character at text[i] (i < size).
inline Char ReadChar(std::string_view text, size_t i) {
  const unsigned char c = text[i];
  if (c < 0x80) return {kAsciiKinds.kind[c], 1, c >= 'A' && c <= 'Z'};
  return ReadWideChar(text, i);
}

Char ReadWideChar(std::string_view text, size_t i) {
  const unsigned char c = text[i];
  size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
  if (length == 0 || c > 0xF4 || i + length > text.size()) return {Kind::kBad, 1, false};
  uint32_t code = c & (0x3F >> (length - 1));
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = text[i + k];
    if ((next & 0xC0) != 0x80) return {Kind::kBad, 1, false};
    code = (code << 6) | (next & 0x3F);
  }
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return {Kind::kBad, 1, false};
  if (code == 0x2019) return {Kind::kApostrophe, length, false};
  if (code == 0xA0 || code == 0x2028 || code == 0x2029 || (code >= 0x2000 && code <= 0x200A))
    return {Kind::kSpace, length, false};
  if (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7)
    return {Kind::kLetter, length, code <= 0xDE || (code < 0x180 && code % 2 == 0)};
  if (code < 0x250 || (code >= 0x2000 && code <= 0x2BFF) || (code >= 0x3000 && code <= 0x303F) ||
      code == 0xFEFF)
    return {Kind::kOther, length, false};  // punctuation, symbols
  return {Kind::kForeign, length, false};
}

// A file name or a dotted name: a slash or backslash inside ("libs/x",
// "and/or" too), or a dot between two letters ("main.cpp", "e.g").
bool IsPathOrDottedName(std::string_view chunk) {
  for (size_t i = 1; i + 1 < chunk.size(); ++i) {
    const unsigned char c = chunk[i];
    if ((c == '/' || c == '\\') && chunk[i + 1] != ' ') return true;
    if (c == '.' && IsAsciiLetter(chunk[i - 1]) && IsAsciiLetter(chunk[i + 1])) return true;
  }
  return false;
}

bool IsUrlOrAddress(std::string_view chunk) {
  if (chunk.find("://") != std::string_view::npos || chunk.find('@') != std::string_view::npos)
    return true;
  size_t start = 0;
  while (start < chunk.size() &&
         (chunk[start] == '(' || chunk[start] == '<' || chunk[start] == '"' ||
          chunk[start] == '[' || chunk[start] == '\''))
    ++start;
  const std::string_view rest = chunk.substr(start);
  return IsPathOrDottedName(chunk) || rest.starts_with("www.") || rest.starts_with("mailto:") ||
         rest.starts_with("/") || rest.starts_with("./") || rest.starts_with("../") ||
         rest.starts_with("~/") || rest.starts_with("file:");
}

struct Piece {
  size_t offset, length;
  bool upper;  // begins with a capital
};

// Splits an identifier of code at underscores and changes of case:
// "parseHTTPRequest" gives parse, HTTP, Request.
void SplitIdentifier(std::string_view text, size_t offset, size_t length,
                     const std::function<void(WordSpan)>& take) {
  std::vector<Piece> chars;
  for (size_t i = offset; i < offset + length;) {
    const Char ch = ReadChar(text, i);
    chars.push_back({i, ch.length, ch.kind == Kind::kLetter && ch.upper});
    i += ch.length;
  }
  size_t start = 0;
  auto flush = [&](size_t end) {
    if (end > start) {
      const size_t from = chars[start].offset;
      const size_t to = chars[end - 1].offset + chars[end - 1].length;
      if (end - start > 1) take({from, to - from});
    }
    start = end;
  };
  for (size_t k = 0; k < chars.size(); ++k) {
    if (text[chars[k].offset] == '_') {
      flush(k);
      start = k + 1;
      continue;
    }
    if (k > start && chars[k].upper) {
      const bool prevUpper = chars[k - 1].upper;
      const bool nextLower = k + 1 < chars.size() && !chars[k + 1].upper &&
                             text[chars[k + 1].offset] != '_' &&
                             ReadChar(text, chars[k + 1].offset).kind == Kind::kLetter;
      if (!prevUpper || nextLower) flush(k);
    }
  }
  flush(chars.size());
}

// Hands out the words of one chunk (no spaces in it).
void ChunkWords(std::string_view text, size_t from, size_t to, TextKind kind,
                const std::function<void(WordSpan)>& take) {
  size_t i = from;
  while (i < to) {
    Char ch = ReadChar(text, i);
    if (ch.kind != Kind::kLetter && ch.kind != Kind::kDigit && ch.kind != Kind::kUnderscore &&
        ch.kind != Kind::kForeign) {
      i += ch.length;
      continue;
    }
    const size_t start = i;
    size_t end = i;
    bool digit = false, underscore = false, foreign = false;
    Kind last = Kind::kOther;
    while (i < to) {
      const unsigned char c = text[i];
      if (c < 0x80 && kAsciiKinds.kind[c] == Kind::kLetter) {  // the common case
        end = ++i;
        last = Kind::kLetter;
        continue;
      }
      ch = ReadChar(text, i);
      if (ch.kind == Kind::kLetter || ch.kind == Kind::kDigit || ch.kind == Kind::kUnderscore ||
          ch.kind == Kind::kForeign) {
        digit |= ch.kind == Kind::kDigit;
        underscore |= ch.kind == Kind::kUnderscore;
        foreign |= ch.kind == Kind::kForeign;
        i += ch.length;
        end = i;
        last = ch.kind;
        continue;
      }
      // An apostrophe or hyphen joins two letters.
      if ((ch.kind == Kind::kApostrophe || ch.kind == Kind::kHyphen) && last == Kind::kLetter &&
          i + ch.length < to) {
        const Char next = ReadChar(text, i + ch.length);
        if (next.kind == Kind::kLetter) {
          i += ch.length;
          last = ch.kind;
          continue;
        }
      }
      break;
    }
    const size_t length = end - start;
    if (foreign || length > kMaxWord) continue;
    if (kind == TextKind::kCode) {
      // Each part of an identifier; a part with a digit is skipped.
      size_t partStart = start;
      for (size_t k = start; k <= end; ++k) {
        const bool cut =
            k == end || text[k] == '-' || text[k] == '\'' || (text[k] >= '0' && text[k] <= '9');
        if (!cut) continue;
        // An apostrophe keeps its word whole ("don't").
        if (k < end && text[k] == '\'') continue;
        if (k > partStart) {
          bool hasDigit = false;
          for (size_t d = partStart; d < k; ++d) hasDigit |= text[d] >= '0' && text[d] <= '9';
          if (!hasDigit) SplitIdentifier(text, partStart, k - partStart, take);
        }
        partStart = k + 1;
      }
      continue;
    }
    if (digit || underscore) continue;
    if (ReadChar(text, start).length == length) continue;  // a single letter
    take({start, length});
  }
}

}  // namespace

void ForEachWord(std::string_view text, TextKind kind, const std::function<void(WordSpan)>& take) {
  size_t i = 0;
  while (i < text.size()) {
    Char ch = ReadChar(text, i);
    if (ch.kind == Kind::kSpace) {
      i += ch.length;
      continue;
    }
    const size_t start = i;
    uint8_t seen = 0;
    size_t letters = std::string_view::npos;  // where the first byte that is no ASCII letter is
    while (i < text.size()) {
      const unsigned char c = text[i];
      if (c < 0x80) {  // most of a text: no character to decode
        const uint8_t flag = kChunkFlags.flag[c];
        if (flag & kEndsChunk) break;
        seen |= flag;
        if (letters == std::string_view::npos && !IsAsciiLetter(c)) letters = i;
        ++i;
        continue;
      }
      if (letters == std::string_view::npos) letters = i;
      ch = ReadWideChar(text, i);
      if (ch.kind == Kind::kSpace) break;
      if (ch.kind == Kind::kBad) seen |= kBadByte;
      i += ch.length;
    }
    const bool bad = seen & kBadByte, mayBeAddress = seen & kAddressByte;
    if (bad || (mayBeAddress && IsUrlOrAddress(text.substr(start, i - start)))) continue;
    // The common chunk: a word of ASCII letters, perhaps with a stop after
    // it ("word", "word,", "word.)").
    if (letters == std::string_view::npos) letters = i;
    const bool plain =
        letters > start && letters - start <= kMaxWord &&
        text.substr(letters, i - letters).find_first_not_of(",.;:!?)\"") == std::string_view::npos;
    if (!plain) {
      ChunkWords(text, start, i, kind, take);
    } else if (letters - start > 1) {
      if (kind == TextKind::kCode) {
        SplitIdentifier(text, start, letters - start, take);
      } else {
        take({start, letters - start});
      }
    }
  }
}

}  // namespace pelu::spell
