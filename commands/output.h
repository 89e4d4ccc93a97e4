// What the pelu-query commands share: reading word arguments and preparing
// them as the look-up prepares a typed word, and writing byte strings for
// scripts (JSON) and for people.
#ifndef PELU_COMMANDS_OUTPUT_H_
#define PELU_COMMANDS_OUTPUT_H_

#include <cstdint>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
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

// The bytes of a line of standard input that are kept: more than any word
// has, so that only a line that is no word is cut.
inline constexpr size_t kMaxInputLine = 1024;

// Calls take with each line of in, one word a line for the commands that
// read standard input when given no words: without its newline, or the
// carriage return before it, and at most kMaxInputLine bytes of it (the
// rest of a longer line is dropped, and standard error says so, naming
// the command `name`).
void ForEachInputLine(std::FILE* in, const char* name,
                      const std::function<void(const std::string&)>& take);

// A word as the look-up takes it: A to Z lower-cased and prefix-coded, or,
// when raw, the argument unchanged (already a coded word).  The argument is
// at most kMaxWordArgument bytes; coded has room for it and its terminator.
void PrepareWord(const char* argument, bool raw, char* coded);

// What the commands print with --json: objects keep their fields in the
// order they are set.
using JsonValue = nlohmann::ordered_json;

// value as compact JSON text (no newline).  Strings are taken as UTF-8;
// each byte of one that is not part of a well-formed UTF-8 character comes
// out as U+FFFD, so the text is valid UTF-8 whatever the input was.
std::string JsonText(const JsonValue& value);

// A JSON string literal of bytes taken as UTF-8, as JsonText writes it.
std::string JsonString(std::string_view bytes);

// Text of the data file (headwords, definitions) as a JSON string holds it:
// in the window's character set, so bytes 80h-FFh become the characters
// the window shows for them.
JsonValue DataText(std::string_view bytes);

// bytes as a message quotes them: ReadableText of their QuotedPart, and
// "..." after it when it is cut.
std::string QuotedInput(std::string_view bytes);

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
  explicit OutputLine(bool json) : json_(json), object_(JsonValue::object()) {}
  // bytes are the command's own input or what it made of it (taken as
  // UTF-8 in JSON).
  void AddBytes(const char* name, std::string_view bytes, std::string_view readable);
  void AddNumber(const char* name, int64_t value);
  // The finished line with its newline.
  std::string Finish() const;

 private:
  void Separate(const char* name);

  bool json_;
  JsonValue object_;
  std::string text_;
};

}  // namespace pelu

#endif  // PELU_COMMANDS_OUTPUT_H_
