/*
 * Turns a command line into an MkdictOptions and refuses combinations that cannot work, such as an
 * output that is also a source. ParseMkdictOptions first runs ReadArguments, which fills the
 * struct from left to right, and then CheckArguments, which compares the finished values and the
 * paths behind them. Both answer with kBuildGoesOn or an exit status, and a status other than
 * kBuildGoesOn ends the parsing at once. Complaints go through UsageError, which prints one line
 * and yields the status 2, so that a caller can return its result directly.
 */
#include "tools/mkdict/build_options.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dictfile/data_file.h"
#include "dictfile/displayed_text.h"
#include "dictfile/output_file.h"
#include "dictfile/source_name.h"
#include "suggest/index_file.h"

namespace pelu {
namespace {

// The defaults named in this text are set elsewhere (32000 entries and the WordNet directory in
// MkdictOptions, the length of a source name in kMaxSourceName), so a change there needs a change
// here too.
constexpr const char kUsage[] =
    "usage: pelu-mkdict -o FILE [--wordnet DIR] [--frequency FILE] [--words LEVEL:PATH]...\n"
    "                   [--add FILE]\n"
    "                   [--text FILE [--source NAME]]\n"
    "                   [--skip-bad] [--entries N] [--three-slot N] [--max-read N]\n"
    "                   [--dump FILE] [--verify] [--accuracy] [--quiet]\n"
    "                   [--vocabulary LEXICON]\n"
    "       pelu-mkdict --help | --version\n"
    "\n"
    "  -o FILE            the data file to write (through a symbolic link to the\n"
    "                     file it names); the old file stays as it was until the\n"
    "                     new one is complete.  The index of its word forms for\n"
    "                     suggestions is written beside it (FILE with .sug for .dat)\n"
    "  --wordnet DIR      WordNet 3.0 database (default /usr/share/wordnet)\n"
    "  --frequency FILE   a word-frequency list (npm's popular-english-words words.js,\n"
    "                     or one word a line, commonest first) that ranks the entries\n"
    "                     by how people write today, with the word lists' levels\n"
    "  --words LEVEL:PATH a word list whose words count as common at LEVEL (smaller is\n"
    "                     more common); default: the graded scowl lists, else wamerican\n"
    "  --add FILE         merge a reviewed text source (the format of --text) into the\n"
    "                     WordNet build: its entries lead, its definitions before WordNet's\n"
    "  --text FILE        build from a plain text source instead: one entry a line,\n"
    "                     headword TAB definition [TAB form, form, ...]\n"
    "  --source NAME      with --text: the source the file names, shown in the window's\n"
    "                     credit line: 1 to 13 printable ASCII characters (default: the\n"
    "                     text file's name, cut and with \"?\" for what cannot be shown)\n"
    "  --skip-bad         with --text: write the file without the lines and word\n"
    "                     forms that cannot be stored, and say how many were left\n"
    "                     out (without it such a source writes nothing)\n"
    "  --entries N        at most N entries (default for WordNet builds 32000,\n"
    "                     for text sources no limit but the file's)\n"
    "  --three-slot N     the N most common entries may take three slots\n"
    "  --max-read N       slots one look-up pass may read (default 174, so that two\n"
    "                     passes stay below the 350 of the candidate buffer)\n"
    "  --dump FILE        also write the entries as built, in the text source format\n"
    "  --verify           look every headword and form up in the built file before\n"
    "                     writing it\n"
    "  --accuracy         measure how often misspelt and inflected common words find\n"
    "                     their entry (WordNet builds)\n"
    "  --accuracy-targets FILE\n"
    "                     with --accuracy: the headwords to misspell, one a line\n"
    "                     (default: the 3000 most common)\n"
    "  --quiet            no build report\n"
    "  --vocabulary LEXICON  also index every word of this lexicon file (PELU.lex)\n"
    "                     for the suggestions, beside the data file's own forms\n"
    "\n"
    "Exit status: 0 when the file was written; 1 when nothing was written (a\n"
    "source that cannot be read, a text source with lines or forms that cannot\n"
    "be stored and no --skip-bad, an --add source with such a line, a\n"
    "dictionary of no entries, a file that fails --verify, a write that fails)\n"
    "or when the suggestion index or --accuracy could not be made after the\n"
    "file was written; 2 for bad arguments, among them an output that is one\n"
    "of the inputs and a --source name that the credit line cannot show.\n";

// Prints the message on standard error and returns the exit status for bad arguments. The message
// may hold text from the command line, so it goes through WriteDisplayedText while the fixed parts
// around it are written directly.
int UsageError(const std::string& message) {
  std::fputs("pelu-mkdict: ", stderr);
  WriteDisplayedText(message, stderr);
  std::fputs(" (see pelu-mkdict --help)\n", stderr);
  return 2;
}

// Whether the window's credit line shows name whole.
bool IsShownSourceName(const std::string& name) {
  // Both ends of the length are checked before the characters: an empty name is refused, and one
  // of exactly kMaxSourceName characters still passes.
  if (name.empty() || name.size() > static_cast<size_t>(kMaxSourceName)) return false;
  for (char c : name)
    if (!IsSourceNameChar(c)) return false;
  return true;
}

// The options one by one; kBuildGoesOn, or the exit status.
int ReadArguments(int argc, char** argv, MkdictOptions& options) {
  // Starts at 1 because argv[0] is the program's own name. An option given twice keeps its last
  // value, except --words, which adds a list each time.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool missing = false;
    // Fetches the value of the current option and moves i past it, so the loop does not read the
    // value as an option. At the end of the line it sets missing and returns an empty string; the
    // check below the chain turns that into an error. The next argument is taken whatever it looks
    // like: "-o --verify" names an output called "--verify".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        missing = true;
        return std::string();
      }
      return argv[++i];
    };
    // In the numeric options atoi gives 0 for text that does not start with a number. Where a flag
    // such as entriesGiven is set beside the value, it tells a value that was typed from the
    // default already in the struct.
    if (arg == "-o" || arg == "--output")
      options.output = value();
    else if (arg == "--wordnet")
      options.wordnetDir = value();
    else if (arg == "--text")
      options.textPath = value();
    else if (arg == "--add")
      options.addPath = value();
    else if (arg == "--frequency")
      options.frequencyPath = value();
    else if (arg == "--dump")
      options.dumpPath = value();
    else if (arg == "--vocabulary")
      options.vocabularyPath = value();
    else if (arg == "--entries")
      options.build.maxEntries = std::atoi(value().c_str()), options.entriesGiven = true;
    else if (arg == "--three-slot")
      options.build.threeSlotTop = std::atoi(value().c_str());
    else if (arg == "--max-read")
      options.build.maxRead = std::atoi(value().c_str());
    else if (arg == "--verify")
      options.verify = true;
    else if (arg == "--accuracy")
      options.accuracy = true;
    else if (arg == "--accuracy-targets")
      options.targetsPath = value();
    else if (arg == "--quiet")
      options.quiet = true;
    else if (arg == "--source")
      options.sourceName = value(), options.sourceGiven = true;
    else if (arg == "--skip-bad")
      options.skipBad = true;
    else if (arg == "--words") {
      std::string v = value();
      // Checked here as well as after the chain, because the empty string of a missing value has
      // no colon and would get the wrong message.
      if (missing) return UsageError(arg + " needs a value");
      // The first colon divides level and path, so a path may hold colons itself: "40:/a:b" gives
      // level 40 and path "/a:b".
      size_t colon = v.find(':');
      if (colon == std::string::npos) return UsageError("--words wants LEVEL:PATH");
      options.lists.push_back({v.substr(colon + 1), std::atoi(v.substr(0, colon).c_str())});
    } else if (arg == "-h" || arg == "--help") {
      // Ends the parsing at once with status 0: what follows --help is not looked at, and no
      // output file is asked for, but a bad argument before it has already returned 2.
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("pelu-mkdict (Pelu) %s\n", PELU_VERSION_TEXT);
      return 0;
    } else {
      bool more = false;  // a pasted text is not echoed whole
      return UsageError("unknown argument '" + std::string(QuotedPart(arg, more)) +
                        (more ? "...'" : "'"));
    }
    // One check serves the options above that called value(). The field has been given an empty
    // string by then, which does no harm as the build stops here.
    if (missing) return UsageError(arg + " needs a value");
  }
  return kBuildGoesOn;
}

// The options against each other: kBuildGoesOn, or the exit status.
int CheckArguments(const MkdictOptions& o) {
  // Runs after the whole line is read, so the order of the options does not matter: --source may
  // stand before the --text it belongs to.
  const std::string& output = o.output;
  if (output.empty()) return UsageError("no output file given (-o FILE)");
  // sourceGiven is tested instead of the name itself, so that an empty --source "" is noticed here
  // and by the next check.
  if (o.sourceGiven && o.textPath.empty()) return UsageError("--source goes with --text");
  // A name the credit line would not show would be dropped for WordNet's.
  if (o.sourceGiven && !IsShownSourceName(o.sourceName))
    return UsageError("--source takes 1 to " + std::to_string(kMaxSourceName) +
                      " printable ASCII characters, not '" + o.sourceName + "'");
  // Writing a file that is read, or both outputs to one file, would lose it.
  std::vector<std::string> inputs;
  // Paths that were not given are empty and are left out, so that the comparisons below meet real
  // names alone.
  if (!o.textPath.empty()) inputs.push_back(o.textPath);
  if (!o.addPath.empty()) inputs.push_back(o.addPath);
  if (!o.frequencyPath.empty()) inputs.push_back(o.frequencyPath);
  for (const WordListFile& list : o.lists) inputs.push_back(list.path);
  // Each input is held against the three files a build can write: the data file, the index beside
  // it and the dump.
  for (const std::string& in : inputs) {
    if (SameFile(output, in)) return UsageError("the output " + output + " is the input " + in);
    // The index path is derived from the output and not typed by the user, so a clash with it is
    // easy to miss; the message spells the derived path out.
    if (SameFile(IndexFilePath(output.c_str()), in))
      return UsageError("the index " + IndexFilePath(output.c_str()) + " is the input " + in);
    if (!o.dumpPath.empty() && SameFile(o.dumpPath, in))
      return UsageError("the dump " + o.dumpPath + " is the input " + in);
  }
  // A match by either test is enough to refuse: SameFile on the two paths, or the same result from
  // FollowLinks for both.
  if (!o.dumpPath.empty() &&
      (SameFile(o.dumpPath, output) || FollowLinks(o.dumpPath) == FollowLinks(output)))
    return UsageError("the dump and the output are one file");
  return kBuildGoesOn;
}

}  // namespace

// The checks run only when reading went well, since they expect a completely filled struct. After
// a status other than kBuildGoesOn, options may be partly filled and is not meant for a build.
int ParseMkdictOptions(int argc, char** argv, MkdictOptions& options) {
  const int status = ReadArguments(argc, argv, options);
  return status != kBuildGoesOn ? status : CheckArguments(options);
}

}  // namespace pelu
