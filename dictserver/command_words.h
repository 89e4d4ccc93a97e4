// A command line of the dictionary protocol split into its words: the
// command word and its parameters, separated by spaces or tabs.  A word may
// be quoted with double or single quotes, so that it can hold spaces; inside
// and outside quotes a backslash takes the next character literally.
// Quoted and unquoted pieces that touch form one word ('a'b is "ab").
#ifndef PELU_DICTSERVER_COMMAND_WORDS_H_
#define PELU_DICTSERVER_COMMAND_WORDS_H_

#include <string_view>

namespace pelu {

// A command line holds at most 1024 bytes with its CR LF.
inline constexpr int kMaxCommandLine = 1024;
inline constexpr int kMaxCommandText = kMaxCommandLine - 2;
// More than any command takes; a line with more words is a syntax error.
inline constexpr int kMaxCommandWords = 8;

enum class SplitResult {
  kWords,          // count >= 1
  kEmpty,          // nothing but spaces
  kNotText,        // a control byte (other than tab) or a byte sequence that is not UTF-8
  kUnclosedQuote,  // a quote or a trailing backslash without its end
  kTooManyWords,   // more than kMaxCommandWords
  kTooLong,        // more than kMaxCommandText bytes
};

// The words of one line, their bytes unquoted.  Each word views storage.
struct CommandWords {
  int count = 0;
  std::string_view words[kMaxCommandWords];
  char storage[kMaxCommandText];
};

// Splits line (without its line end).  On anything but kWords, count is 0.
SplitResult SplitCommand(std::string_view line, CommandWords& out);

// The length, 1 to 4, of the character that bytes (not empty) begin with, or
// 0 when they do not begin with one that IsText takes.
int TextCharLength(std::string_view bytes);

// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF) without control characters other than tab.
bool IsText(std::string_view bytes);

// Command words, database and strategy names compare without regard to the
// case of ASCII letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace pelu

#endif  // PELU_DICTSERVER_COMMAND_WORDS_H_
