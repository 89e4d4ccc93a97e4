// pelu-query spell: the misspelt words of texts, one a line in the order
// met, or with --json one object each with its place and suggestions.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/command_options.h"
#include "commands/command_table.h"
#include "commands/output.h"
#include "commands/spell_text.h"
#include "commands/text_pieces.h"
#include "lexicon/lexicon_path.h"
#include "spell/speller.h"

namespace pelu {
namespace {

// Finds the misspelt words of files or of standard input and prints them as plain lines or JSON
// objects. RunSpell reads the options, opens one speller and hands it to CheckFile for each input
// in turn. CheckFile takes the input piece by piece, keeps sentence and column state from one
// piece to the next, and gathers its output in a buffer. An input that fails does not stop the
// ones after it, but its status 2 outranks the 1 for misspelt words.
constexpr char kName[] = "spell";

struct Options {
  bool json = false;
  spell::TextKind kind = spell::TextKind::kProse;
  // The help text states this default and the range 0 to 100 in words, so change them together.
  int count = 10;
  std::string lexiconPath;
  std::vector<const char*> files;
};

const char kUsage[] = "spell [--json] [--code] [-n N] [--lexicon FILE] [--] [FILE...]";

const char kHelp[] =
    "  Lists the misspelt words of each FILE (standard input when none, or \"-\"),\n"
    "  one a line in the order met.  A word is correct when the lexicon, scowl's\n"
    "  word lists or the personal list ($XDG_CONFIG_HOME/pelu/words, default\n"
    "  ~/.config/pelu/words) holds it, in its own case, capitalised or in\n"
    "  capitals; possessives and hyphenated compounds of words are correct.\n"
    "  Numbers, URLs, e-mail addresses, paths, words with digits and single\n"
    "  letters are not checked, nor bytes that are not UTF-8 text.\n"
    "  --json       one object a word: {\"file\", \"line\", \"column\", \"byte\", \"word\",\n"
    "               \"suggestions\"}; line, column (UTF-16 units) and byte (bytes)\n"
    "               are 1-based; suggestions ranked, best first\n"
    "  --code       the text is a program's comments and strings: identifiers\n"
    "               are split into words (camelCase, snake_case)\n"
    "  -n N         suggestions per word with --json, 0 to 100 (default 10)\n"
    "  --lexicon FILE  the lexicon (PELU.spl is read beside it)\n"
    "  Exit status 0 when no word is misspelt, 1 when one is, 2 for bad\n"
    "  arguments or a file that cannot be read.";

// Checks one file; true when a word was misspelt.  readable is false after
// a read error (said on standard error).
bool CheckFile(const spell::Speller& speller, const Options& options, std::FILE* in,
               const char* name, bool& readable) {
  bool found = false;
  // One tracker serves the whole input, because a sentence may run over several pieces, and a new
  // one for each input keeps sentences from running between files.
  SentenceTracker sentence;
  std::string out;
  size_t utf16Column = 0;  // UTF-16 units of the line before the piece
  readable = ForEachTextPiece(in, [&](const TextPiece& piece) {
    if (piece.lineOffset == 0) utf16Column = 0;
    size_t counted = 0, units = 0;  // bytes of the piece counted, their units
    ForEachMisspelt(speller, piece.text, options.kind, sentence, [&](spell::WordSpan span) {
      found = true;
      const std::string_view word = piece.text.substr(span.offset, span.length);
      if (!options.json) {
        out.append(word);
        out += '\n';
      } else {
        // Only the text since the last reported word is measured, so no byte is counted twice;
        // this needs the spans in ascending order. For a line of "é", a space, U+1F600, a space
        // and "recieve", the 8 bytes before the word are 1 + 1 + 2 + 1 = 5 units, giving byte 9
        // and column 6.
        units += Utf16Length(piece.text.substr(counted, span.offset - counted));
        counted = span.offset;
        JsonValue object = JsonValue::object();
        // Standard input has no name, so its objects carry no "file" key, also when it was asked
        // for as "-".
        if (name != nullptr) object["file"] = name;
        object["line"] = piece.line;
        object["column"] = utf16Column + units + 1;
        object["byte"] = piece.lineOffset + span.offset + 1;
        object["word"] = std::string(word);
        object["suggestions"] = speller.Suggest(word, options.count);
        out += JsonText(object);
        out += '\n';
      }
      // Checked after each word rather than each piece, so the buffer passes 64 KiB by no more
      // than one word's output.
      if (out.size() > 64 * 1024) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
      }
    });
    // A long line may come in several pieces. Its units add up until the piece that ends it; the
    // next piece then starts at offset 0 and resets the column.
    if (piece.lineEnds) {
      sentence.LineEnds();
    } else if (options.json) {
      utf16Column += Utf16Length(piece.text);
    }
  });
  // This comes before the test for a read error, so words found up to the error are still printed.
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (!readable) {
    std::fprintf(stderr, "pelu-query %s: %s: %s\n", kName,
                 ReadableText(name != nullptr ? name : "standard input").c_str(),
                 std::strerror(errno));
  }
  return found;
}

int RunSpell(int argc, char** argv) {
  Options options;
  bool code = false;
  const char* lexiconPath = nullptr;
  int status = 0;
  if (!ParseCommandOptions(
          argc, argv, kSpellCommand,
          {FlagOption("--json", options.json), FlagOption("--code", code),
           CountOption("-n", options.count, 0, 100), FileOption("--lexicon", lexiconPath)},
          options.files, status))
    return status;
  if (code) options.kind = spell::TextKind::kCode;
  if (lexiconPath != nullptr) options.lexiconPath = lexiconPath;
  // An empty path stands for "not given" and falls back to the default lexicon.
  if (options.lexiconPath.empty()) options.lexiconPath = DefaultLexiconPath();
  spell::Speller speller;
  std::string error;
  if (!speller.Open(options.lexiconPath, error)) {
    std::fprintf(stderr, "pelu-query %s: %s\n", kName, ReadableText(error).c_str());
    return 2;
  }
  bool found = false, readable = true;
  if (options.files.empty()) {
    found = CheckFile(speller, options, stdin, nullptr, readable);
    // A read error is tested first: the answer is 2 even if misspelt words were already listed.
    return !readable ? 2 : found ? 1 : 0;
  }
  status = 0;
  for (const char* path : options.files) {
    const bool isStdin = std::strcmp(path, "-") == 0;
    std::FILE* in = isStdin ? stdin : std::fopen(path, "rb");
    if (in == nullptr) {
      std::fprintf(stderr, "pelu-query %s: %s: %s\n", kName, ReadableText(path).c_str(),
                   std::strerror(errno));
      status = 2;
      continue;
    }
    // The |= calls CheckFile for each file; a short-circuiting || would skip the rest after the
    // first misspelt word.
    found |= CheckFile(speller, options, in, isStdin ? nullptr : path, readable);
    // The next call overwrites readable, so the failure has to be kept in status.
    if (!readable) status = 2;
    if (!isStdin) std::fclose(in);
  }
  std::fflush(stdout);
  return status != 0 ? status : found ? 1 : 0;
}

}  // namespace

const QueryCommand kSpellCommand = {kName, kUsage, kHelp, RunSpell};

}  // namespace pelu
