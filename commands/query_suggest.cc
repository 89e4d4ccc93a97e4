// pelu-query suggest: a ranked list of stored word forms for each word, from
// the arguments or, without them, one word a line from standard input.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_options.h"
#include "commands/command_table.h"
#include "commands/open_data_file.h"
#include "commands/output.h"
#include "dictfile/data_file.h"
#include "dictfile/default_path.h"
#include "dictfile/dictionary.h"
#include "dictfile/displayed_text.h"
#include "lexicon/vocabulary_index.h"
#include "suggest/index_file.h"
#include "suggest/suggest.h"

namespace pelu {
namespace {

// Prints a ranked list of known word forms for each word given as an argument or read from
// standard input. RunSuggest loads the dictionary, then loads or builds the index, and from there
// on works with the index alone. Each word goes through SuggestOne, which fills a list shared by
// all words and has Json or Readable turn it into one line. With --write-index the index is saved
// before any word is looked up. The exit status is 0 only if no step failed and no word went
// without a candidate.
constexpr char kName[] = "suggest";
// The help text repeats this number, so change both.
constexpr int kDefaultCount = 10;

struct Options {
  // Null means the option was not given: the default data file is used, and no index is written.
  const char* dataPath = nullptr;
  const char* writeIndex = nullptr;
  bool json = false;
  int count = kDefaultCount;
  std::vector<const char*> words;
};

std::string Json(const std::string& word, const Suggestion* list, int n) {
  JsonValue candidates = JsonValue::array();
  for (int i = 0; i < n; ++i) {
    const Suggestion& s = list[i];
    // Such a word has no slot or form index to report, so "in_data": false takes the place of both
    // keys. A reader can tell the two kinds apart by which keys are there.
    if (s.entrySlot == kNoEntry) {
      candidates.push_back({{"form", DataText(s.form)},
                            {"headword", DataText(s.headword)},
                            {"in_data", false},
                            {"score", s.score}});
      continue;
    }
    candidates.push_back({{"form", DataText(s.form)},
                          {"headword", DataText(s.headword)},
                          {"entry", s.entrySlot},
                          {"form_index", s.formIndex},
                          {"score", s.score}});
  }
  // The word goes in as it was given, while forms and headwords pass through DataText first.
  // Without candidates the array is still there, empty.
  return JsonText({{"word", word}, {"candidates", std::move(candidates)}}) + "\n";
}

// "word: form (headword, slot N, score), ..." or "word: -" when none; a word
// with no entry in the data file is "form (form, score)".
std::string Readable(const std::string& word, const Suggestion* list, int n) {
  // Bytes that are not readable text come out escaped: a word with the byte 0xFF between "c" and
  // "at" is shown as c\xffat. An empty word leaves just the colon, so its whole line is ": -".
  std::string out = ReadableText(word) + ":";
  if (n == 0) out += " -";
  for (int i = 0; i < n; ++i) {
    const Suggestion& s = list[i];
    out += i == 0 ? " " : ", ";
    out += ReadableText(s.form) + " (" + ReadableText(s.headword) + ", ";
    if (s.entrySlot != kNoEntry) out += "slot " + std::to_string(s.entrySlot) + ", ";
    out += std::to_string(s.score) + ")";
  }
  return out + "\n";
}

// Suggests for one word and prints its line; true when it got a candidate.
bool SuggestOne(const SuggestIndex& index, const Options& options, const std::string& word,
                Suggestion* list) {
  // The list must have room for options.count candidates. Only the first n are filled for this
  // word; whatever lies behind them may be left from an earlier one.
  const int n = Suggest(index, word.c_str(), list, options.count);
  const std::string line = options.json ? Json(word, list, n) : Readable(word, list, n);
  std::fwrite(line.data(), 1, line.size(), stdout);
  return n > 0;
}

const char kUsage[] = "suggest [--data FILE] [--json] [-n N] [--write-index FILE] [--] [WORD...]";

const char kHelp[] =
    "  Lists, for each WORD, up to N (default 10, at most 100) known words that\n"
    "  it may be a misspelling of, best first: the data file's word forms and,\n"
    "  for the program's own dictionary, every word of the lexicon (all WordNet\n"
    "  lemmas and their forms); a form equal to the word\n"
    "  (A to Z taken as lower case) comes first.  Without WORDs, reads one word a\n"
    "  line from standard input (of a longer line, its first 1024 bytes).\n"
    "  Candidates come from every form one slip away (a letter left out, put in,\n"
    "  changed, or two swapped) and every form with the word's sound-alike key,\n"
    "  ranked by how often people make such slips, the distance between the\n"
    "  sound keys and how common the entry is.\n"
    "  --data FILE  the data file (default: the program's own dictionary)\n"
    "  -n N         candidates per word, 1 to 100\n"
    "  --json       one JSON object per word: {\"word\": ..., \"candidates\": [...]}, each\n"
    "               candidate {\"form\", \"headword\", \"entry\", \"form_index\", \"score\"};\n"
    "               a word with no entry in the data file has \"in_data\": false in\n"
    "               place of \"entry\" and \"form_index\"\n"
    "  --write-index FILE  build the index of all forms and save it in FILE; with\n"
    "               no WORDs, only that.  The index saved beside the data file (its\n"
    "               name with .sug for .dat) is used when it was made from that\n"
    "               file, which saves building it in every process.\n"
    "  Without --json one line per word: the word, a colon, then each candidate as\n"
    "  FORM (HEADWORD, slot ENTRY, SCORE), or \"-\" when there is none; a word with\n"
    "  no entry in the data file is FORM (FORM, SCORE).  HEADWORD is\n"
    "  shown as the window shows it; ENTRY is the entry's head slot in the file;\n"
    "  SCORE is out of 1000 (an exact match) and orders one word's list only.\n"
    "  Exit status 0 when every word got a candidate, 1 when some got none or the\n"
    "  data file cannot be opened or is refused, 2 for bad arguments.";

// Returns the exit status 1 so that a caller can report and leave in one statement. The path is
// written by WriteDisplayedPath, not by the format string, since it is the user's own text.
int Refused(const char* path, const char* why) {
  std::fprintf(stderr, "pelu-query %s: ", kName);
  WriteDisplayedPath(path, stderr);
  std::fprintf(stderr, ": %s\n", why);
  return 1;
}

int RunSuggest(int argc, char** argv) {
  Options options;
  int status = 0;
  // The upper bound for -n is the same constant that sizes the list below, which is what keeps
  // Suggest within the array.
  if (!ParseCommandOptions(
          argc, argv, kSuggestCommand,
          {FlagOption("--json", options.json),
           // Once the way to the lexicon's words, which are now always ranked.
           IgnoredOption("--all-words"), CountOption("-n", options.count, 1, kMaxSuggestions),
           FileOption("--data", options.dataPath), FileOption("--write-index", options.writeIndex)},
          options.words, status))
    return status;
  if (options.dataPath == nullptr) options.dataPath = DefaultDataPath();

  PosixDataFile file;
  if (!OpenDataFileFor(kName, options.dataPath, file)) return 1;
  auto dict = std::make_unique<Dictionary>();
  const LoadResult loaded = LoadDictionary(file, *dict);
  if (loaded != LoadResult::Loaded) return Refused(options.dataPath, LoadResultMessage(loaded));
  // The side file made for this dictionary saves building the index; any
  // other is passed over.
  auto index = std::make_unique<SuggestIndex>();
  // With --write-index the index is built anew from the dictionary, so an index saved earlier
  // never ends up in the new file. Words given along with the option are ranked by this new index
  // too.
  const bool built = options.writeIndex == nullptr
                         ? LoadVocabularyIndex(*dict, options.dataPath, *index)
                         : BuildSuggestIndex(*dict, *index) == SuggestIndexResult::Built;
  if (!built) {
    return Refused(options.dataPath, "the entry area cannot be read");
  }
  // The dictionary is not used after this point, so its file can go before the words are read,
  // which may take long on standard input.
  file.Close();
  if (options.writeIndex != nullptr) {
    std::string error;
    // A failed write ends the run before any word is answered, so standard output stays empty.
    if (!WriteIndexFile(*index, options.writeIndex, error)) {
      std::fprintf(stderr, "pelu-query %s: %s\n", kName, DisplayedText(error).c_str());
      return 1;
    }
    // Without this return, a call meant only to write the index would go on to wait for words on
    // standard input.
    if (options.words.empty()) return 0;
  }

  Suggestion list[kMaxSuggestions];
  bool allFound = true;
  if (!options.words.empty()) {
    // The &= does not short-circuit, so each word gets its line even after one without candidates:
    // "cat zzzzzzzz cot" prints three lines and ends with status 1.
    for (const char* word : options.words) allFound &= SuggestOne(*index, options, word, list);
  } else {
    // An empty line counts as a word without candidates and makes the status 1. Input with no
    // lines at all leaves allFound true, so the status is 0.
    ForEachInputLine(stdin, kName, [&](const std::string& line) {
      allFound &= SuggestOne(*index, options, line, list);
    });
  }
  return allFound ? 0 : 1;
}

}  // namespace

// RunSuggest hands this same record to the option parser, so the name, usage and help belong to
// the command that is run.
const QueryCommand kSuggestCommand = {kName, kUsage, kHelp, RunSuggest};

}  // namespace pelu
