/*
 * Picks out the byte ranges of a text that are to be checked and tags each as prose or code, going
 * by a language id. CheckedRegions chooses a scanner: Markdown loses its code, markup its tags,
 * source is reduced to its comments and strings, and TeX and unknown ids give the whole text as
 * prose. Each scanner moves one offset forward through the text and hands ranges to a Regions
 * collector, so they come out in ascending order without overlap. The source scanner is driven by
 * a Syntax record, found through the table of ids.
 */
#include "lsp/checked_regions.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace pelu::lsp {
namespace {

// How a family of languages writes its comments and strings.
struct Syntax {
  const char* lineComments[3];  // nullptr-terminated
  const char* blockOpen;        // nullptr: none
  const char* blockClose;
  const char* quotes;    // the characters that open a string
  bool tripleQuotes;     // Python's """ and '''
  bool hashAtWordStart;  // the shell's # begins a comment only after a blank
  bool luaLongBrackets;  // Lua's [[ ]] strings and --[[ ]] comments
};

// Counted in bytes from the end of the opening run of backticks; the closing run must lie wholly
// within it.
constexpr size_t kMaxCodeSpan = 4096;

// The single quote is left out of the string quotes here, so a character literal such as 'a'
// yields no region.
constexpr Syntax kCStyle = {{"//", nullptr}, "/*", "*/", "\"", false, false, false};
constexpr Syntax kScript = {{"//", nullptr}, "/*", "*/", "\"'`", false, false, false};
constexpr Syntax kGo = {{"//", nullptr}, "/*", "*/", "\"`", false, false, false};
constexpr Syntax kPython = {{"#", nullptr}, nullptr, nullptr, "\"'", true, false, false};
constexpr Syntax kShell = {{"#", nullptr}, nullptr, nullptr, "\"'", false, true, false};
constexpr Syntax kHash = {{"#", nullptr}, nullptr, nullptr, "\"'", false, false, false};
constexpr Syntax kLua = {{"--", nullptr}, nullptr, nullptr, "\"'", false, false, true};
constexpr Syntax kSql = {{"--", nullptr}, "/*", "*/", "'", false, false, false};
constexpr Syntax kHaskell = {{"--", nullptr}, "{-", "-}", "\"", false, false, false};
constexpr Syntax kLisp = {{";", nullptr}, nullptr, nullptr, "\"", false, false, false};
constexpr Syntax kMarkup = {{nullptr}, "<!--", "-->", "", false, false, false};
constexpr Syntax kTex = {{"%", nullptr}, nullptr, nullptr, "", false, false, false};

struct Language {
  const char* id;
  const Syntax* syntax;
};

// SourceRegions works from the Syntax alone, so an id whose language shares an existing style
// needs only a row here.
constexpr Language kLanguages[] = {
    {"c", &kCStyle},
    {"cpp", &kCStyle},
    {"objective-c", &kCStyle},
    {"objective-cpp", &kCStyle},
    {"cuda", &kCStyle},
    {"java", &kCStyle},
    {"csharp", &kCStyle},
    {"rust", &kCStyle},
    {"swift", &kCStyle},
    {"kotlin", &kCStyle},
    {"scala", &kCStyle},
    {"groovy", &kCStyle},
    {"php", &kScript},
    {"css", &kCStyle},
    {"scss", &kCStyle},
    {"less", &kCStyle},
    {"zig", &kCStyle},
    {"proto", &kCStyle},
    {"d", &kCStyle},
    {"go", &kGo},
    {"javascript", &kScript},
    {"javascriptreact", &kScript},
    {"typescript", &kScript},
    {"typescriptreact", &kScript},
    {"dart", &kScript},
    {"python", &kPython},
    {"shellscript", &kShell},
    {"sh", &kShell},
    {"bash", &kShell},
    {"zsh", &kShell},
    {"fish", &kShell},
    {"ruby", &kHash},
    {"perl", &kHash},
    {"r", &kHash},
    {"yaml", &kHash},
    {"toml", &kHash},
    {"makefile", &kHash},
    {"make", &kHash},
    {"cmake", &kHash},
    {"dockerfile", &kHash},
    {"elixir", &kHash},
    {"nim", &kHash},
    {"powershell", &kHash},
    {"julia", &kHash},
    {"lua", &kLua},
    {"sql", &kSql},
    {"haskell", &kHaskell},
    {"elm", &kHaskell},
    {"lisp", &kLisp},
    {"scheme", &kLisp},
    {"clojure", &kLisp},
    {"html", &kMarkup},
    {"xml", &kMarkup},
    {"latex", &kTex},
    {"tex", &kTex},
    {"json", &kCStyle},
    {"jsonc", &kCStyle},
};

// Matches the whole id, case included. The address returned also serves as an identity: callers
// compare it with &kMarkup and &kTex, so those two need objects of their own.
const Syntax* SyntaxOf(std::string_view id) {
  for (const Language& language : kLanguages) {
    if (id == language.id) return language.syntax;
  }
  return nullptr;
}

// Needs at <= text.size(): beyond that the unsigned subtraction wraps round and the length test
// passes wrongly. At the very end it is simply false for a non-empty prefix.
bool StartsWith(std::string_view text, size_t at, const char* prefix) {
  size_t length = std::strlen(prefix);
  return text.size() - at >= length && text.compare(at, length, prefix) == 0;
}

class Regions {
 public:
  explicit Regions(std::vector<CheckedRegion>& out) : out_(out) {}
  // Takes a half-open range and stores it as offset and length. Empty ranges are dropped here, so
  // the scanners call it without checking, for instance for "" or for two adjacent tags.
  void Add(size_t begin, size_t end, CheckedKind kind) {
    if (end > begin) out_.push_back(CheckedRegion{begin, end - begin, kind});
  }

 private:
  std::vector<CheckedRegion>& out_;
};

// A string from just after its opening quote; returns the offset after its
// closing one.  Escapes split the string's regions.
size_t ScanString(std::string_view text, size_t at, std::string_view close, bool escapes,
                  Regions& regions) {
  size_t begin = at;
  while (at < text.size()) {
    // The backslash and the character after it belong to no region: a\tb gives "a" and "b", never
    // "tb". Skipping both also keeps an escaped quote from closing the string, and an escaped
    // newline from ending it. A backslash as the last byte moves only to the end of the text.
    if (escapes && text[at] == '\\') {
      regions.Add(begin, at, CheckedKind::kCode);
      at = at + 2 <= text.size() ? at + 2 : text.size();
      begin = at;
      continue;
    }
    if (StartsWith(text, at, std::string(close).c_str())) {
      regions.Add(begin, at, CheckedKind::kCode);
      return at + close.size();
    }
    // A one-line string ends at the end of its line, closed or not.
    if (text[at] == '\n' && close.size() == 1 && close[0] != '`') break;
    ++at;
  }
  regions.Add(begin, at, CheckedKind::kCode);
  return at;
}

bool IsWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Whether the quote at text[at] follows letters or digits that are not one
// of the string prefixes of Python, C, C++ and Rust.
bool QuoteInWord(std::string_view text, size_t at) {
  // Walks back over the whole word before the quote and compares all of it: f"..." has the word
  // "f" and opens a string, while don't has "don" and does not. Closing quotes don't come here,
  // since ScanString has already passed them.
  size_t begin = at;
  while (begin > 0 && IsWordCharacter(text[begin - 1])) --begin;
  if (begin == at) return false;
  std::string_view prefix = text.substr(begin, at - begin);
  for (const char* known :
       {"r",  "R",  "f",  "F",  "b",  "B",  "u",  "U",  "L",  "u8", "rb", "br",
        "Rb", "bR", "RB", "BR", "rf", "fr", "Rf", "fR", "rF", "Fr", "RF", "FR"}) {
    if (prefix == known) return false;
  }
  return true;
}

void SourceRegions(std::string_view text, const Syntax& syntax, Regions& regions) {
  size_t at = 0;
  while (at < text.size()) {
    char c = text[at];
    // Must come before the line comment test: "--" also matches here and would end the comment at
    // the first newline. An unclosed comment runs to the end of the text.
    if (syntax.luaLongBrackets && StartsWith(text, at, "--[[")) {
      size_t close = text.find("]]", at + 4);
      size_t end = close == std::string_view::npos ? text.size() : close;
      regions.Add(at + 4, end, CheckedKind::kCode);
      at = close == std::string_view::npos ? end : end + 2;
      continue;
    }
    if (syntax.luaLongBrackets && StartsWith(text, at, "[[")) {
      // Long brackets span lines and take a backslash literally, hence no escapes.
      at = ScanString(text, at + 2, "]]", false, regions);
      continue;
    }
    bool lineComment = false;
    for (const char* const* prefix = syntax.lineComments; *prefix; ++prefix) {
      if (StartsWith(text, at, *prefix)) {
        // With hashAtWordStart, the # in a#b is an ordinary character; the scan then falls through
        // to the tests below and moves on by one.
        lineComment = !syntax.hashAtWordStart || at == 0 || text[at - 1] == ' ' ||
                      text[at - 1] == '\t' || text[at - 1] == '\n';
        if (lineComment) {
          size_t end = text.find('\n', at);
          if (end == std::string_view::npos) end = text.size();
          regions.Add(at + std::strlen(*prefix), end, CheckedKind::kCode);
          at = end;
        }
        break;
      }
    }
    if (lineComment) continue;
    if (syntax.blockOpen && StartsWith(text, at, syntax.blockOpen)) {
      size_t open = at + std::strlen(syntax.blockOpen);
      size_t close = text.find(syntax.blockClose, open);
      size_t end = close == std::string_view::npos ? text.size() : close;
      regions.Add(open, end, CheckedKind::kCode);
      at = close == std::string_view::npos ? end : end + std::strlen(syntax.blockClose);
      continue;
    }
    // strchr also finds the terminating zero of quotes, so without the first test a zero byte in
    // the text would count as a quote.
    if (c != '\0' && std::strchr(syntax.quotes, c)) {
      // A quote inside a word ("don't" in a shell word, 1'000 in C++) opens
      // nothing; after a string prefix (f"...", r'...', u8"...") it does.
      if (!QuoteInWord(text, at)) {
        // Tested before the single quote, or """ would read as an empty string followed by the
        // opening of another.
        if (syntax.tripleQuotes && StartsWith(text, at, std::string(3, c).c_str())) {
          at = ScanString(text, at + 3, std::string(3, c), true, regions);
        } else {
          // In the shell's single quotes a backslash is literal, so 'a\' closes at its second
          // quote. The flag hashAtWordStart stands for the shell here.
          bool escapes = !(syntax.hashAtWordStart && c == '\'');
          at = ScanString(text, at + 1, std::string(1, c), escapes, regions);
        }
        continue;
      }
    }
    ++at;
  }
}

// Markdown less its fenced code blocks and code spans.
void MarkdownRegions(std::string_view text, Regions& regions) {
  // begin is the start of the prose not yet added; it moves only when a fenced block or a code
  // span is cut out.
  size_t at = 0, begin = 0;
  bool lineStart = true;
  while (at < text.size()) {
    char c = text[at];
    if (lineStart) {
      size_t indent = at;
      while (indent < text.size() && indent - at < 4 && text[indent] == ' ') ++indent;
      if (StartsWith(text, indent, "```") || StartsWith(text, indent, "~~~")) {
        regions.Add(begin, at, CheckedKind::kProse);
        std::string fence(3, text[indent]);
        size_t lineEnd = text.find('\n', indent);
        // close stays on the newline of the opening line, so the first search below finds that one
        // and tests the very next line. In "```\nx\n```\ny" the newlines at 3 and 5 are tried, the
        // fence is found at 6 and the block ends at 9. An unclosed block takes the rest of the
        // text.
        size_t close = lineEnd == std::string_view::npos ? text.size() : lineEnd;
        // The block ends at a line that starts with the same fence.
        for (;;) {
          size_t found = text.find("\n", close);
          if (found == std::string_view::npos) {
            close = text.size();
            break;
          }
          size_t next = found + 1;
          while (next < text.size() && text[next] == ' ') ++next;
          if (StartsWith(text, next, fence.c_str())) {
            size_t end = text.find('\n', next);
            close = end == std::string_view::npos ? text.size() : end;
            break;
          }
          close = found + 1;
        }
        // Scanning resumes on the newline after the closing fence; reading it sets lineStart
        // again, so a block on the next line is recognised.
        at = begin = close;
        lineStart = false;
        continue;
      }
    }
    lineStart = c == '\n';
    if (c == '`') {
      size_t run = at;
      while (run < text.size() && text[run] == '`') ++run;
      std::string ticks(run - at, '`');
      // A code span closes within its paragraph, looked for no further than
      // kMaxCodeSpan: unmatched runs of backticks cost no more than that each.
      size_t paragraphEnd = text.find("\n\n", run);
      // Without a blank line paragraphEnd is npos, the largest size_t, and drops out of the
      // minimum.
      size_t limit = std::min({paragraphEnd, run + kMaxCodeSpan, text.size()});
      size_t close = text.substr(0, limit).find(ticks, run);
      if (close != std::string_view::npos) {
        regions.Add(begin, at, CheckedKind::kProse);
        at = begin = close + ticks.size();
        continue;
      }
      // An unmatched run stays in the prose and is passed whole. Going on by one byte in "``a`"
      // would pair the second backtick with the last.
      at = run;
      continue;
    }
    ++at;
  }
  regions.Add(begin, text.size(), CheckedKind::kProse);
}

// The text between the tags, and the comments.
void MarkupRegions(std::string_view text, Regions& regions) {
  size_t at = 0, begin = 0;
  while (at < text.size()) {
    if (text[at] != '<') {
      ++at;
      continue;
    }
    // Adds the text before the tag: in "<p>Hi</p>" the first call is empty and the second adds
    // offset 3, length 2.
    regions.Add(begin, at, CheckedKind::kProse);
    // Comments are told apart first, because a '>' inside one would otherwise end it as if it were
    // a tag.
    if (StartsWith(text, at, "<!--")) {
      size_t close = text.find("-->", at + 4);
      size_t end = close == std::string_view::npos ? text.size() : close;
      regions.Add(at + 4, end, CheckedKind::kProse);
      at = close == std::string_view::npos ? end : end + 3;
    } else {
      size_t close = text.find('>', at);
      at = close == std::string_view::npos ? text.size() : close + 1;
    }
    begin = at;
  }
  regions.Add(begin, text.size(), CheckedKind::kProse);
}

}  // namespace

// True for just the ids that CheckedRegions passes to SourceRegions; "markdown" has no row in the
// table and so gives false. Keep the two in step when adding a syntax with its own scanner.
bool IsSourceLanguage(std::string_view languageId) {
  const Syntax* syntax = SyntaxOf(languageId);
  return syntax != nullptr && syntax != &kMarkup && syntax != &kTex;
}

std::vector<CheckedRegion> CheckedRegions(std::string_view text, std::string_view languageId) {
  std::vector<CheckedRegion> out;
  Regions regions(out);
  // Handled before the lookup, which would find no syntax and return the code blocks as prose too.
  if (languageId == "markdown") {
    MarkdownRegions(text, regions);
    return out;
  }
  const Syntax* syntax = SyntaxOf(languageId);
  if (syntax == nullptr) {
    regions.Add(0, text.size(), CheckedKind::kProse);
    return out;
  }
  if (syntax == &kTex) {
    regions.Add(0, text.size(), CheckedKind::kProse);
    return out;
  }
  if (syntax == &kMarkup) {
    MarkupRegions(text, regions);
    return out;
  }
  SourceRegions(text, *syntax, regions);
  return out;
}

}  // namespace pelu::lsp
