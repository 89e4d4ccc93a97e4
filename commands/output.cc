/*
 * Turns arguments and input lines into words, and results into lines for scripts or for people.
 * Words come from ReadWordArguments or ForEachInputLine, and PrepareWord puts one in its coded
 * form. Results are gathered field by field in an OutputLine, which fills only the form its json
 * flag selects. JsonString and OutputLine both write JSON through JsonText, so control characters
 * are spelt alike in both.
 */
#include "commands/output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/command_table.h"
#include "dictfile/code_page.h"
#include "dictfile/displayed_text.h"
#include "soundkey/key_tables.h"
#include "soundkey/prefix_code.h"
#include "soundkey/string_primitives.h"

namespace pelu {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHexEscape(std::string& out, const char* lead, uint8_t byte) {
  out += lead;
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// How much of the first byte is interpreted: nothing, a prefix code, or a prefix code or one of
// the two other lead symbols of a key.
enum class Lead { kText, kCode, kKey };

std::string Readable(std::string_view bytes, Lead lead) {
  std::string out;
  std::size_t i = 0;
  if (lead != Lead::kText && !bytes.empty()) {
    const char first = bytes[0];
    // p counts from 1 and is 0 when the byte is no prefix code, hence p - 1 below; the string and
    // the table must list the codes in the same order. For 21h out starts as "[ch]" and the loop
    // goes on from the second byte.
    const int16_t p = CharPos(first, PrefixCodeString.data());
    if (p != 0) {
      out = std::string("[") + PrefixCodeTable[p - 1].prefix + "]";
      i = 1;
    } else if (lead == Lead::kKey && (first == '\x29' || first == '\x27')) {
      out = first == '\x29' ? "[kr]" : "[sk]";
      i = 1;
    }
  }
  for (; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    // With the quote and the backslash escaped too, a field that AddBytes puts in quotes cannot
    // end early, and a backslash in the result always starts an escape.
    if (byte < 0x20 || byte >= 0x7F || byte == '\\' || byte == '"') {
      AppendHexEscape(out, "\\x", byte);
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

}  // namespace

ParseResult ParseWordArguments(int argc, char** argv, bool allowRaw, WordArguments& arguments,
                               std::string& error) {
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!options_ended && arg[0] == '-' && arg[1] != '\0') {
      if (std::strcmp(arg, "--") == 0) {
        options_ended = true;
      } else if (std::strcmp(arg, "--json") == 0) {
        arguments.json = true;
      } else if (allowRaw && std::strcmp(arg, "--raw") == 0) {
        arguments.raw = true;
      } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
        return ParseResult::kHelp;
      } else {
        // QuotedInput escapes a newline in the argument as \x0a, which keeps the error to one
        // line.
        error = std::string("unknown option '") + QuotedInput(arg) + "'";
        return ParseResult::kError;
      }
      continue;
    }
    // Refused here because PrepareWord stops at the same limit without a word about it.
    if (std::strlen(arg) > static_cast<std::size_t>(kMaxWordArgument)) {
      error = "word longer than " + std::to_string(kMaxWordArgument) + " bytes: '" +
              QuotedInput(arg) + "'";
      return ParseResult::kError;
    }
    arguments.words.push_back(arg);
  }
  if (arguments.words.empty()) {
    error = "no words given";
    return ParseResult::kError;
  }
  return ParseResult::kWords;
}

bool ReadWordArguments(int argc, char** argv, const char* name, bool allowRaw,
                       WordArguments& arguments, int& status) {
  std::string error;
  switch (ParseWordArguments(argc, argv, allowRaw, arguments, error)) {
    case ParseResult::kWords:
      return true;
    case ParseResult::kHelp:
      if (const QueryCommand* command = FindQueryCommand(name); command != nullptr) {
        std::printf("usage: pelu-query %s\n%s\n", command->usage, command->help);
      }
      status = 0;
      return false;
    case ParseResult::kError:
      break;
  }
  std::fprintf(stderr, "pelu-query %s: %s (see pelu-query --help)\n", name, error.c_str());
  status = 2;
  return false;
}

namespace {

// Reads one line of in into word without its line end (LF or CR LF),
// keeping at most kMaxInputLine bytes: the rest of a longer line is read
// and dropped, and cut set.  False at the end of the input.
bool ReadBoundedLine(std::FILE* in, std::string& word, bool& cut) {
  word.clear();
  cut = false;
  int c = getc_unlocked(in);
  // Only an end before any byte ends the input: a last line without a newline is still returned,
  // and an empty line gives true with an empty word.
  if (c == EOF) return false;
  // One byte more than is kept: it may be the CR of a CR LF.
  for (; c != EOF && c != '\n'; c = getc_unlocked(in)) {
    if (word.size() <= kMaxInputLine) {
      word += static_cast<char>(c);
    } else {
      cut = true;
    }
  }
  // A line of 1024 bytes and CR LF holds 1025 here, loses the CR and is whole; with any other last
  // byte it stays at 1025 and is cut below. When cut is already set, a CR at the end of word was
  // in the middle of the line and is no line end.
  if (!cut && !word.empty() && word.back() == '\r') word.pop_back();
  if (word.size() > kMaxInputLine) {
    word.resize(kMaxInputLine);
    cut = true;
  }
  return true;
}

}  // namespace

void ForEachInputLine(std::FILE* in, const char* name,
                      const std::function<void(const std::string&)>& take) {
  std::string line;
  bool cut = false;
  for (long number = 1; ReadBoundedLine(in, line, cut); ++number) {
    if (cut) {
      // Puts out what the earlier lines printed first, so that the warning follows it when both
      // streams go to one place.
      std::fflush(stdout);
      std::fprintf(
          stderr, "pelu-query %s: line %ld is longer than %zu bytes: only its first %zu are read\n",
          name, number, kMaxInputLine, kMaxInputLine);
    }
    // line is overwritten by the next read, so take must copy what it wants to keep.
    take(line);
  }
}

void PrepareWord(const char* argument, bool raw, char* coded) {
  std::size_t i = 0;
  for (; argument[i] != '\0' && i < static_cast<std::size_t>(kMaxWordArgument); ++i) {
    const char c = argument[i];
    // Folding has to come before EncodePrefix, because a capital letter can itself be a prefix
    // code (H is the one for "phas").
    coded[i] = !raw && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  coded[i] = '\0';
  if (!raw) EncodePrefix(coded);
}

std::string JsonText(const JsonValue& value) {
  // The replace handler matters: by default dump throws on a string that is not UTF-8.
  const std::string dumped = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The library writes five control characters as \b \f \n \r \t; every
  // other one, and these in what the tools wrote before, as \u00XX.  One
  // spelling keeps the output comparable line by line with earlier builds
  // (the prefix code 0Ch of "des" words is in every key).
  std::string out;
  out.reserve(dumped.size());
  for (size_t i = 0; i < dumped.size(); ++i) {
    out += dumped[i];
    if (dumped[i] != '\\' || i + 1 >= dumped.size()) continue;
    // Takes the escape as a pair, so in an escaped backslash followed by an f the second backslash
    // is used up here and the f stays a plain letter.
    const char next = dumped[++i];
    const char* code = next == 'b'   ? "u0008"
                       : next == 'f' ? "u000c"
                       : next == 'n' ? "u000a"
                       : next == 'r' ? "u000d"
                       : next == 't' ? "u0009"
                                     : nullptr;
    if (code != nullptr) {
      out += code;
    } else {
      out += next;
    }
  }
  return out;
}

std::string JsonString(std::string_view bytes) { return JsonText(JsonValue(std::string(bytes))); }

JsonValue DataText(std::string_view bytes) { return JsonValue(CodePageToUtf8(bytes)); }

std::string QuotedInput(std::string_view bytes) {
  bool more = false;
  // Cut first and escaped after, so no escape is split; the text can be longer than the part it
  // shows, as one byte may take four characters.
  std::string text = ReadableText(QuotedPart(bytes, more));
  if (more) text += "...";
  return text;
}

std::string ReadableText(std::string_view bytes) { return Readable(bytes, Lead::kText); }

std::string ReadableWord(std::string_view bytes) { return Readable(bytes, Lead::kCode); }

std::string ReadableKey(std::string_view bytes) { return Readable(bytes, Lead::kKey); }

// Two spaces between fields and one after a name, as in: word "cat"  key "kt". Used for the
// readable form only.
void OutputLine::Separate(const char* name) {
  if (!text_.empty()) text_ += "  ";
  text_ += name;
  text_ += ' ';
}

void OutputLine::AddBytes(const char* name, std::string_view bytes, std::string_view readable) {
  if (json_) {
    object_[name] = std::string(bytes);
    return;
  }
  Separate(name);
  text_ += '"';
  // Added as it is, so the caller must have escaped any quote in it.
  text_ += readable;
  text_ += '"';
}

void OutputLine::AddNumber(const char* name, int64_t value) {
  if (json_) {
    object_[name] = value;
    return;
  }
  Separate(name);
  text_ += std::to_string(value);
}

std::string OutputLine::Finish() const { return (json_ ? JsonText(object_) : text_) + "\n"; }

}  // namespace pelu
