// What the pelu-query commands share: reading word arguments and preparing
// them as the look-up prepares a typed word, and writing byte strings for
// scripts (JSON) and for people.
#ifndef PELU_TOOLS_QUERY_OUTPUT_H_
#define PELU_TOOLS_QUERY_OUTPUT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "soundkey/sound_key.h"

namespace pelu {

// The longest word argument, in bytes as given.
inline constexpr int kMaxWordArgument = kMaxKeyWord;

struct WordArguments {
  bool json = false;
  bool raw = false;
  std::vector<const char*> words;
};

enum class ParseResult { kWords, kHelp, kError };

// Reads argv[1] to argv[argc - 1] (argv[0] is the command name): the options
// --json, --raw (only when allowRaw), --help, and "--", after which every
// argument is a word.  Without "--", an argument that begins with "-" and is
// longer than that is an option.  kError, with error set to one line without
// a newline, for an unknown option, a word over kMaxWordArgument bytes or no
// words.
ParseResult ParseWordArguments(int argc, char** argv, bool allowRaw, WordArguments& arguments,
                               std::string& error);

// ParseWordArguments for the command called name, with its outcome handled:
// true when there are words to work on; otherwise false and status is the
// exit status, 0 after printing the command's help, 2 after one line
// "pelu-query NAME: ERROR" on standard error.
bool ReadWordArguments(int argc, char** argv, const char* name, bool allowRaw,
                       WordArguments& arguments, int& status);

// A word as the look-up takes it: A to Z lower-cased and prefix-coded, or,
// when raw, the argument unchanged (already a coded word).  The argument is
// at most kMaxWordArgument bytes; coded has room for it and its terminator.
void PrepareWord(const char* argument, bool raw, char* coded);

// A JSON string literal in which each byte stands for the code point of the
// same value (UTF-8 encoded); control bytes 00-1F, 7F and 80-9F as \u00XX,
// quote and backslash escaped.
std::string JsonString(std::string_view bytes);

// For people: backslash, double quote and every byte outside printable ASCII
// as \xNN.  ReadableWord, for coded words, also shows a first byte that is a
// prefix code as its prefix in brackets ("[ch]eetah"); ReadableKey, for keys
// and reduced forms (whose first byte is a lead symbol), also shows the two
// lead symbols that are no prefix codes, ")" as "[kr]" and "'" as "[sk]".
std::string ReadableText(std::string_view bytes);
std::string ReadableWord(std::string_view bytes);
std::string ReadableKey(std::string_view bytes);

// One output line of named fields: a JSON object, or for people name and
// value pairs (byte strings in double quotes, already made readable).
class OutputLine {
 public:
  explicit OutputLine(bool json) : json_(json) {}
  void AddBytes(const char* name, std::string_view bytes, std::string_view readable);
  void AddNumber(const char* name, int64_t value);
  // The finished line with its newline.
  std::string Finish() const;

 private:
  void Separate(const char* name);

  bool json_;
  std::string text_;
};

}  // namespace pelu

#endif  // PELU_TOOLS_QUERY_OUTPUT_H_
