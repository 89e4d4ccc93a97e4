// pelu-mkdict: builds PELU.dat from WordNet and graded word lists, or from a
// plain text source.  The build report goes to standard error.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "builder/accuracy.h"
#include "builder/capital_forms.h"
#include "builder/dictionary_builder.h"
#include "builder/merge_sources.h"
#include "builder/text_source.h"
#include "builder/verify.h"
#include "builder/word_levels.h"
#include "builder/wordnet.h"
#include "builder/wordnet_entries.h"
#include "dictfile/data_file.h"
#include "dictfile/dictionary.h"
#include "dictfile/displayed_text.h"
#include "dictfile/file_check.h"
#include "dictfile/memory_data_file.h"
#include "dictfile/output_file.h"
#include "dictfile/source_name.h"
#include "lexicon/lexicon.h"
#include "suggest/index_file.h"
#include "suggest/suggest.h"
#include "tools/mkdict/lexicon_command.h"

namespace {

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

int UsageError(const std::string& message) {
  std::fputs("pelu-mkdict: ", stderr);
  pelu::WriteDisplayedText(message, stderr);
  std::fputs(" (see pelu-mkdict --help)\n", stderr);
  return 2;
}

// "pelu-mkdict: " and text, its control characters escaped, on standard error.
void Say(const std::string& text) {
  std::fputs("pelu-mkdict: ", stderr);
  pelu::WriteDisplayedText(text, stderr);
  std::fputc('\n', stderr);
}

// The line number a problem names ("line 12: ..."), or 0.
int ProblemLine(const std::string& problem) {
  if (problem.compare(0, 5, "line ") != 0) return 0;
  return std::atoi(problem.c_str() + 5);
}

// What the problems of a text build left out: lines that gave no entry, and
// word forms of lines that did.
struct LeftOut {
  int lines = 0;
  int forms = 0;
};

LeftOut CountLeftOut(const std::vector<std::string>& problems, const pelu::BuiltDictionary& built) {
  std::set<int> kept;
  for (const pelu::PlacedEntry& e : built.entries) kept.insert(e.line);
  std::set<int> lines;
  LeftOut left;
  for (const std::string& p : problems) {
    const int line = ProblemLine(p);
    if (kept.count(line)) {
      ++left.forms;
    } else {
      lines.insert(line);
    }
  }
  left.lines = static_cast<int>(lines.size());
  return left;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The file as the check reads it must be sound: a builder fault is reported
// rather than written.
bool CheckBuilt(const std::string& bytes) {
  pelu::MemoryDataFile file(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  auto dict = std::make_unique<pelu::Dictionary>();
  const pelu::CheckReport report = pelu::CheckDataFile(file, *dict);
  for (const pelu::CheckProblem& p : report.problems) {
    if (pelu::IsWarning(p.rule)) continue;
    Say(std::string("internal: the built file breaks a rule: ") + pelu::CheckRuleMessage(p.rule) +
        " (bucket " + std::to_string(p.bucket) + ", slot " + std::to_string(p.slot) + ": " +
        p.detail + ")");
    return false;
  }
  return true;
}

std::string DumpText(const pelu::BuiltDictionary& built) {
  std::string dump;
  for (const pelu::PlacedEntry& e : built.entries) {
    std::vector<std::string> words = {e.headword};
    words.insert(words.end(), e.forms.begin(), e.forms.end());
    std::vector<std::string> shown = pelu::DisplayWithCapitals(words, e.capitalisation);
    dump += pelu::FormatTextLine(shown[0], e.definition,
                                 std::vector<std::string>(shown.begin() + 1, shown.end())) +
            "\n";
  }
  return dump;
}

// Whether the window's credit line shows name whole.
bool IsShownSourceName(const std::string& name) {
  if (name.empty() || name.size() > static_cast<size_t>(pelu::kMaxSourceName)) return false;
  for (char c : name)
    if (!pelu::IsSourceNameChar(c)) return false;
  return true;
}

// What the credit line can show of a text file's name: "?" for each
// character it cannot show (a UTF-8 character counted once), cut at
// kMaxSourceName characters.
std::string ShownSourceName(const std::string& fileName) {
  std::string shown;
  for (size_t i = 0; i < fileName.size() && shown.size() < pelu::kMaxSourceName; ++i) {
    const unsigned char c = static_cast<unsigned char>(fileName[i]);
    if (pelu::IsSourceNameChar(static_cast<char>(c))) {
      shown += static_cast<char>(c);
      continue;
    }
    shown += '?';
    if (c >= 0xC0) {
      while (i + 1 < fileName.size() &&
             (static_cast<unsigned char>(fileName[i + 1]) & 0xC0) == 0x80)
        ++i;
    }
  }
  return shown;
}

// The suggestions' index of the file just written, where its readers look
// for it (suggest/index_file.h), so that the index of an older build is never
// left beside the new file.  When it cannot be written, the old one is
// removed.
bool WriteSuggestionIndex(const std::string& output, const std::string& bytes,
                          const std::string& vocabulary, std::string& error) {
  const std::string path = pelu::IndexFilePath(output.c_str());
  std::vector<std::string> words;
  error.clear();
  if (!vocabulary.empty()) {
    pelu::Lexicon lexicon;
    const bool read = lexicon.Open(vocabulary, error) && lexicon.Vocabulary(words, error);
    if (read && pelu::VocabularyFingerprint(words) != lexicon.VocabularyFingerprint())
      error = vocabulary + ": the lexicon's words do not match its fingerprint";
    if (!read || !error.empty()) {
      unlink(pelu::FollowLinks(path).c_str());
      return false;
    }
  }
  pelu::MemoryDataFile file(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  auto dict = std::make_unique<pelu::Dictionary>();
  auto index = std::make_unique<pelu::SuggestIndex>();
  bool written = false;
  if (pelu::LoadDictionary(file, *dict) != pelu::LoadResult::Loaded ||
      pelu::BuildSuggestIndex(*dict, *index, words) != pelu::SuggestIndexResult::Built) {
    error = "internal: no suggestion index could be made of the built file";
  } else {
    written = pelu::WriteIndexFile(*index, path.c_str(), error);
  }
  if (!written) unlink(pelu::FollowLinks(path).c_str());
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--lexicon") == 0) return pelu::LexiconCommand(argc, argv);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  std::string output, wordnet_dir = "/usr/share/wordnet", text_path, dump_path, add_path,
                      vocabulary_path, sourceName, frequency_path, targets_path;
  std::vector<pelu::WordListFile> lists;
  pelu::BuildOptions options;
  options.threeSlotTop = 4000;
  options.maxEntries = 32000;
  bool verify = false, quiet = false, accuracy = false, skip_bad = false, entries_given = false,
       source_given = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) std::exit(UsageError(arg + " needs a value"));
      return argv[++i];
    };
    if (arg == "-o" || arg == "--output")
      output = value();
    else if (arg == "--wordnet")
      wordnet_dir = value();
    else if (arg == "--text")
      text_path = value();
    else if (arg == "--add")
      add_path = value();
    else if (arg == "--frequency")
      frequency_path = value();
    else if (arg == "--dump")
      dump_path = value();
    else if (arg == "--vocabulary")
      vocabulary_path = value();
    else if (arg == "--entries")
      options.maxEntries = std::atoi(value().c_str()), entries_given = true;
    else if (arg == "--three-slot")
      options.threeSlotTop = std::atoi(value().c_str());
    else if (arg == "--max-read")
      options.maxRead = std::atoi(value().c_str());
    else if (arg == "--verify")
      verify = true;
    else if (arg == "--accuracy")
      accuracy = true;
    else if (arg == "--accuracy-targets")
      targets_path = value();
    else if (arg == "--quiet")
      quiet = true;
    else if (arg == "--source")
      sourceName = value(), source_given = true;
    else if (arg == "--skip-bad")
      skip_bad = true;
    else if (arg == "--words") {
      std::string v = value();
      size_t colon = v.find(':');
      if (colon == std::string::npos) return UsageError("--words wants LEVEL:PATH");
      lists.push_back({v.substr(colon + 1), std::atoi(v.substr(0, colon).c_str())});
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("pelu-mkdict (Pelu) %s\n", PELU_VERSION_TEXT);
      return 0;
    } else {
      bool more = false;  // a pasted text is not echoed whole
      return UsageError("unknown argument '" + std::string(pelu::QuotedPart(arg, more)) +
                        (more ? "...'" : "'"));
    }
  }
  if (output.empty()) return UsageError("no output file given (-o FILE)");
  if (source_given && text_path.empty()) return UsageError("--source goes with --text");
  // A name the credit line would not show would be dropped for WordNet's.
  if (source_given && !IsShownSourceName(sourceName))
    return UsageError("--source takes 1 to " + std::to_string(pelu::kMaxSourceName) +
                      " printable ASCII characters, not '" + sourceName + "'");
  // Writing a file that is read, or both outputs to one file, would lose it.
  std::vector<std::string> inputs;
  if (!text_path.empty()) inputs.push_back(text_path);
  if (!add_path.empty()) inputs.push_back(add_path);
  if (!frequency_path.empty()) inputs.push_back(frequency_path);
  for (const pelu::WordListFile& list : lists) inputs.push_back(list.path);
  for (const std::string& in : inputs) {
    if (pelu::SameFile(output, in))
      return UsageError("the output " + output + " is the input " + in);
    if (pelu::SameFile(pelu::IndexFilePath(output.c_str()), in))
      return UsageError("the index " + pelu::IndexFilePath(output.c_str()) + " is the input " + in);
    if (!dump_path.empty() && pelu::SameFile(dump_path, in))
      return UsageError("the dump " + dump_path + " is the input " + in);
  }
  if (!dump_path.empty() && (pelu::SameFile(dump_path, output) ||
                             pelu::FollowLinks(dump_path) == pelu::FollowLinks(output)))
    return UsageError("the dump and the output are one file");

  std::vector<pelu::EntryPlan> plans;
  std::vector<std::string> problems;
  pelu::WordLevels levels;
  if (!text_path.empty()) {
    std::string text;
    if (!pelu::ReadWholeFile(text_path, text)) {
      Say("cannot read " + text_path + ": " + std::strerror(errno));
      return 1;
    }
    plans = pelu::ReadTextSource(text, problems);
    pelu::AddPointerEntries(plans);
    options.strict = true;
    // The WordNet build's entry limit is no limit on a source of one's own:
    // every line goes in or is named.
    if (!entries_given) options.maxEntries = 0;
    // The file names its source for the window's credit line: a file name
    // that it cannot show whole is stored as it will be shown.
    options.sourceName = sourceName;
    if (!source_given) {
      const std::string fileName = text_path.substr(text_path.find_last_of('/') + 1);
      options.sourceName = ShownSourceName(fileName);
      if (options.sourceName != fileName)
        Say("the window's credit line names the source \"" + options.sourceName +
            "\" (the file's name cannot be shown whole; --source NAME names it)");
    }
  } else {
    pelu::WordNet wordnet;
    std::string error;
    if (!pelu::LoadWordNet(wordnet_dir, wordnet, error)) {
      Say(error);
      return 1;
    }
    if (lists.empty()) lists = pelu::DefaultWordLists();
    for (const pelu::WordListFile& list : lists)
      if (!levels.AddList(list.path, list.level)) {
        Say("cannot read word list " + list.path);
        return 1;
      }
    pelu::FrequencyRank frequency;
    if (!frequency_path.empty() && !frequency.Load(frequency_path, &error)) {
      Say(error);
      return 1;
    }
    pelu::WordNetEntryCounts counts;
    plans = pelu::WordNetEntries(wordnet, levels, counts, &frequency);
    if (!add_path.empty()) {
      std::string text;
      if (!pelu::ReadWholeFile(add_path, text)) {
        Say("cannot read " + add_path + ": " + std::strerror(errno));
        return 1;
      }
      std::vector<std::string> add_problems;
      std::vector<pelu::EntryPlan> reviewed = pelu::ReadTextSource(text, add_problems);
      for (const std::string& p : add_problems) Say(add_path + ": " + p);
      if (!add_problems.empty()) return 1;
      pelu::MergeReviewedEntries(plans, std::move(reviewed));
    }
    if (!quiet)
      std::fprintf(stderr,
                   "pelu-mkdict: %d WordNet lemmas, %zu word-list words; left out: %d that cannot "
                   "be typed, %d longer than 20, %d beginning with kom/kon, %d whose capitals no "
                   "type shows, %d rare forms of commoner words kept as their forms; %d forms "
                   "left out for their capitals\n",
                   counts.lemmas, levels.size(), counts.notTypable, counts.tooLong, counts.komKon,
                   counts.noCapitalType, counts.mergedIntoBase, counts.formsDroppedForCapitals);
  }

  pelu::BuiltDictionary built;
  std::string error;
  if (!pelu::BuildDictionary(std::move(plans), options, built, error)) {
    Say(error);
    return 1;
  }
  for (const std::string& p : built.report.problems) problems.push_back(p);
  for (const std::string& p : problems) {
    pelu::WriteDisplayedText(text_path + ": " + p, stderr);
    std::fputc('\n', stderr);
  }
  if (!quiet) pelu::PrintBuildReport(built.report, stderr);
  if (!problems.empty()) {
    const LeftOut left = CountLeftOut(problems, built);
    std::string what = left.lines > 0 ? Plural(left.lines, "line", "lines") : "";
    if (left.forms > 0)
      what += (what.empty() ? "" : " and ") + Plural(left.forms, "word form", "word forms");
    if (!skip_bad) {
      Say(text_path + ": " + what + " cannot be stored; nothing written (--skip-bad writes " +
          output + " without them)");
      return 1;
    }
    Say("--skip-bad: left out " + what + " of " + text_path);
  }
  if (built.entries.empty()) {
    Say("no entries to write; " + output + " not written");
    return 1;
  }
  if (!CheckBuilt(built.bytes)) return 1;
  if (verify) {
    pelu::VerifyReport check;
    if (!pelu::VerifyBytes(built.bytes, built, check, stderr)) {
      Say(output + " not written");
      return 1;
    }
  }
  if (!pelu::ReplaceFile(output, built.bytes, error)) {
    Say(error);
    return 1;
  }
  if (!WriteSuggestionIndex(output, built.bytes, vocabulary_path, error)) {
    Say(error);
    return 1;
  }
  if (!dump_path.empty() && !pelu::ReplaceFile(dump_path, DumpText(built), error)) {
    Say(error);
    return 1;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!quiet) {
    std::fputs("pelu-mkdict: wrote ", stderr);
    pelu::WriteDisplayedText(output, stderr);
    std::fprintf(stderr, ", %zu bytes, and its suggestion index, in %.1f s\n", built.bytes.size(),
                 seconds);
  }
  pelu::AccuracyOptions accuracy_options;
  if (!targets_path.empty()) {
    std::string text;
    if (!pelu::ReadWholeFile(targets_path, text)) {
      Say("cannot read " + targets_path + ": " + std::strerror(errno));
      return 1;
    }
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string word = text.substr(start, end - start);
      if (!word.empty() && word.back() == '\r') word.pop_back();
      if (!word.empty()) accuracy_options.targetWords.push_back(word);
      start = end + 1;
    }
  }
  if (accuracy && !pelu::MeasureAccuracy(built.bytes, built, levels, accuracy_options, stderr))
    return 1;
  return 0;
}
