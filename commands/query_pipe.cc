// pelu-query -a: the ispell pipe, as editors drive a spelling checker (the
// protocol of "ispell -a").  After a version line, each line of input is a
// command or a line of text; for each word of a text line one answer line,
// then a blank line:
//   *                      correct
//   + ROOT                 correct as a form of ROOT (a possessive)
//   -                      correct as a compound of words
//   & WORD N OFFSET: S, S  misspelt, N suggestions
//   # WORD OFFSET          misspelt, no suggestion
// OFFSET counts characters from the start of the input line (its leading
// "^" included).  Commands: *WORD adds to the personal list, &WORD adds it
// in lower case, @WORD accepts it for the session, # saves the list, ! and
// % turn terse mode (no answers for correct words) on and off, ^LINE is
// checked as it stands, + and - turn TeX mode (skipping \commands) on and
// off, ~ and $$ lines are taken and ignored.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "commands/output.h"
#include "commands/spell_text.h"
#include "commands/text_pieces.h"
#include "lexicon/lexicon_path.h"
#include "spell/speller.h"

namespace pelu {
namespace {

constexpr char kName[] = "-a";
constexpr int kSuggestions = 10;

const char kUsage[] = "-a [-d DICT] [-p FILE] [--lexicon FILE] [OPTIONS ignored]";

const char kHelp[] =
    "  The ispell pipe for editors (Emacs's ispell and flyspell): prints the\n"
    "  version line, then answers each line of standard input as \"ispell -a\"\n"
    "  does: \"*\" for a correct word, \"& WORD N OFFSET: SUGGESTIONS\" or\n"
    "  \"# WORD OFFSET\" for a misspelt one, a blank line after each line.  Lines\n"
    "  beginning *WORD (add to the personal list), &WORD (add in lower case),\n"
    "  @WORD (accept for the session), # (save the list), ! and % (terse mode on\n"
    "  and off), ^ (check the rest as it stands), + and - (TeX mode on and off)\n"
    "  are commands.  -p FILE names the personal list; other ispell and aspell\n"
    "  options (-m, -B, -C, -d DICT, --encoding=utf-8, ...) are accepted and\n"
    "  ignored.  pelu-query -v prints only the version line.\n"
    "  Exit status 0 at the end of input, 2 for bad arguments or a lexicon that\n"
    "  cannot be read.";

struct Pipe {
  spell::Speller speller;
  bool terse = false;
  bool tex = false;
  std::string out;
};

void Flush(Pipe& pipe) {
  std::fwrite(pipe.out.data(), 1, pipe.out.size(), stdout);
  std::fflush(stdout);
  pipe.out.clear();
}

// Answers each word of text, a line or a piece of one; offsets count
// characters from the line's start, firstColumn of them before text.
void CheckText(Pipe& pipe, std::string_view text, size_t firstColumn) {
  SentenceTracker sentence;  // each line of the pipe stands alone
  size_t counted = 0, column = firstColumn;
  size_t previousEnd = 0;
  spell::ForEachWord(text, spell::TextKind::kProse, [&](spell::WordSpan span) {
    const bool afterStop = [&] {
      for (size_t i = previousEnd; i < span.offset; ++i)
        if (text[i] == '.' || text[i] == '!' || text[i] == '?') return true;
      return previousEnd == 0;
    }();
    previousEnd = span.offset + span.length;
    if (pipe.tex && span.offset > 0 && text[span.offset - 1] == '\\') return;
    const std::string_view word = text.substr(span.offset, span.length);
    std::string root;
    const spell::Speller::Verdict verdict = pipe.speller.Judge(word, afterStop, &root);
    if (verdict != spell::Speller::Verdict::kMisspelt) {
      if (pipe.terse) return;
      if (verdict == spell::Speller::Verdict::kRoot)
        pipe.out += "+ " + root + "\n";
      else if (verdict == spell::Speller::Verdict::kCompound)
        pipe.out += "-\n";
      else
        pipe.out += "*\n";
      return;
    }
    for (const spell::WordSpan& part : pipe.speller.MisspeltParts(word, afterStop)) {
      const size_t at = span.offset + part.offset;
      column += CharacterCount(text.substr(counted, at - counted));
      counted = at;
      const std::string_view bad = text.substr(at, part.length);
      const std::vector<std::string> list = pipe.speller.Suggest(bad, kSuggestions);
      if (list.empty()) {
        pipe.out += "# " + std::string(bad) + " " + std::to_string(column) + "\n";
        continue;
      }
      pipe.out += "& " + std::string(bad) + " " + std::to_string(list.size()) + " " +
                  std::to_string(column) + ":";
      for (size_t i = 0; i < list.size(); ++i) pipe.out += (i == 0 ? " " : ", ") + list[i];
      pipe.out += "\n";
    }
  });
}

std::string_view Trimmed(std::string_view word) {
  while (!word.empty() && (word.back() == ' ' || word.back() == '\t')) word.remove_suffix(1);
  while (!word.empty() && (word.front() == ' ' || word.front() == '\t')) word.remove_prefix(1);
  return word;
}

void Warn(const std::string& error) {
  std::fprintf(stderr, "pelu-query -a: %s\n", ReadableText(error).c_str());
}

// One line of input: a command, or text to check.
void Answer(Pipe& pipe, const TextPiece& piece) {
  const std::string_view line = piece.text;
  std::string error;
  // Only the first piece of a line can be a command.
  const char command = piece.lineOffset == 0 && !line.empty() ? line[0] : 0;
  const std::string_view argument = Trimmed(line.substr(command != 0 ? 1 : 0));
  switch (command) {
    case '*':
      if (!pipe.speller.AddToPersonal(argument, error)) Warn(error);
      return;
    case '&': {
      std::string lower(argument);
      for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (!pipe.speller.AddToPersonal(lower, error)) Warn(error);
      return;
    }
    case '@':
      pipe.speller.AcceptForSession(argument);
      return;
    case '#':
      if (!pipe.speller.SavePersonal(error)) Warn(error);
      return;
    case '!':
      pipe.terse = true;
      return;
    case '%':
      pipe.terse = false;
      return;
    case '+':
      pipe.tex = true;
      return;
    case '-':
      pipe.tex = false;
      return;
    case '~':
      return;
    case '$':
      if (line.starts_with("$$")) return;
      break;
    case '^':
      CheckText(pipe, line.substr(1), 1);
      if (piece.lineEnds) pipe.out += "\n";
      Flush(pipe);
      return;
    default:
      break;
  }
  CheckText(pipe, line, 0);
  if (piece.lineEnds) pipe.out += "\n";
  Flush(pipe);
}

int RunPipe(int argc, char** argv) {
  std::string lexiconPath, personalPath;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // Options with a value, as ispell and aspell take them.
    const bool valued = std::strcmp(a, "-d") == 0 || std::strcmp(a, "-p") == 0 ||
                        std::strcmp(a, "--lexicon") == 0 || std::strcmp(a, "-w") == 0 ||
                        std::strcmp(a, "-T") == 0 || std::strcmp(a, "--lang") == 0;
    if (valued && i + 1 == argc) {
      std::fprintf(stderr, "pelu-query -a: %s needs a value\n", a);
      return 2;
    }
    if (std::strcmp(a, "--lexicon") == 0) lexiconPath = argv[i + 1];
    if (std::strcmp(a, "-p") == 0) personalPath = argv[i + 1];
    if (std::strcmp(a, "--help") == 0) {
      std::printf("usage: pelu-query %s\n%s\n", kUsage, kHelp);
      return 0;
    }
    if (valued) ++i;
  }
  if (lexiconPath.empty()) lexiconPath = DefaultLexiconPath();
  Pipe pipe;
  if (!personalPath.empty()) pipe.speller.set_personalPath(personalPath);
  std::string error;
  if (!pipe.speller.Open(lexiconPath, error)) {
    Warn(error);
    return 2;
  }
  pipe.out = PipeVersionLine() + "\n";
  Flush(pipe);
  size_t lineCharacters = 0;  // of the pieces of this line before
  ForEachTextPiece(stdin, [&](const TextPiece& piece) {
    if (piece.lineOffset == 0) {
      lineCharacters = 0;
      Answer(pipe, piece);
    } else {
      // A later piece of a long line goes on with its text and offsets.
      CheckText(pipe, piece.text, lineCharacters);
      if (piece.lineEnds) pipe.out += "\n";
      Flush(pipe);
    }
    lineCharacters += CharacterCount(piece.text);
  });
  return 0;
}

}  // namespace

std::string PipeVersionLine() {
  return std::string("@(#) International Ispell Version 3.1.20 (but really Pelu ") +
         PELU_VERSION_TEXT + ")";
}

const QueryCommand kPipeCommand = {kName, kUsage, kHelp, RunPipe};

}  // namespace pelu
