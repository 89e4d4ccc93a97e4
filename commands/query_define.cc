// pelu-query define: the whole lexicon entry of each word (every sense of
// the word and of the lemmas it is a form of), or, for a word that finds no
// entry, the words it may be a misspelling of.
#include <malloc.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/command_options.h"
#include "commands/command_table.h"
#include "commands/output.h"
#include "dictfile/default_path.h"
#include "lexicon/entry_text.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexicon_path.h"
#include "lexicon/schema.h"
#include "lexicon/vocabulary_index.h"

namespace pelu {
namespace {

constexpr char kName[] = "define";
constexpr int kSuggestionCount = 5;

const char kUsage[] = "define [--data FILE] [--json] [--] [WORD...]";

const char kHelp[] =
    "  Shows, for each WORD, its whole entry in the lexicon: the headword, then per\n"
    "  part of speech the numbered senses with their glosses, examples in quotes\n"
    "  and synonyms.  An inflected form shows the lemmas it is a form of (\"went\"\n"
    "  go; \"saw\" saw and see).  A word that finds no entry gets the words it may\n"
    "  be a misspelling of.  Without WORDs, reads one word a line from standard\n"
    "  input.  On a terminal the text is wrapped to its width.\n"
    "  --data FILE  the lexicon (default: PELU.lex beside the program's dictionary)\n"
    "  --json       one JSON object per word: {\"word\", \"entries\": [{\"headword\",\n"
    "               \"form_of\" (for an inflected form), \"senses\": [{\"pos\", \"gloss\",\n"
    "               \"examples\", \"synonyms\", ...}]}]}, and \"suggestions\" when\n"
    "               nothing is found\n"
    "  Exit status 0 when every word found an entry, 1 when some found none or the\n"
    "  lexicon cannot be read, 2 for bad arguments.";

struct Options {
  std::string dataPath;
  bool json = false;
  int width = 0;
  std::vector<const char*> words;
};

int Failed(const std::string& error) {
  std::fprintf(stderr, "pelu-query %s: %s\n", kName, ReadableText(error).c_str());
  return 1;
}

// The terminal's width when standard output is one, else 0 (plain lines).
int OutputWidth() {
  if (!isatty(STDOUT_FILENO)) return 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col >= 20) return size.ws_col;
  return 80;
}

nlohmann::ordered_json SenseJson(const LexiconSenseText& sense) {
  nlohmann::ordered_json out = {{"pos", LexiconPosName(sense.pos)},
                                {"gloss", sense.gloss},
                                {"examples", sense.examples},
                                {"synonyms", sense.synonyms}};
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"antonyms", &sense.antonyms},
      {"similar_to", &sense.similar},
      {"see_also", &sense.seeAlso},
      {"kind_of", &sense.kindOf},
  };
  for (const auto& [name, list] : lists)
    if (!list->empty()) out[name] = *list;
  return out;
}

std::string Json(const std::string& word, const std::vector<LexiconEntry>& entries,
                 const std::vector<std::string>& suggestions) {
  nlohmann::ordered_json out = {{"word", word}, {"entries", nlohmann::ordered_json::array()}};
  for (const LexiconEntry& entry : entries) {
    nlohmann::ordered_json e = {{"headword", entry.headword}};
    if (!entry.formOf.empty()) e["form_of"] = entry.formOf;
    e["senses"] = nlohmann::ordered_json::array();
    for (const LexiconSenseText& sense : entry.senses) e["senses"].push_back(SenseJson(sense));
    out["entries"].push_back(std::move(e));
  }
  if (entries.empty()) {
    out["suggestions"] = nlohmann::ordered_json::array();
    for (const std::string& s : suggestions) out["suggestions"].push_back(s);
  }
  // Bytes that are no UTF-8 (a word as typed) are replaced, not refused.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string Text(const std::string& word, const std::vector<LexiconEntry>& entries,
                 const std::vector<std::string>& suggestions, int width) {
  if (entries.empty()) {
    std::string out = "no entry for " + ReadableText(word);
    for (size_t i = 0; i < suggestions.size(); ++i)
      out += (i == 0 ? "; did you mean: " : ", ") + suggestions[i];
    return out + "\n";
  }
  std::string out;
  for (const LexiconEntry& entry : entries) out += DefineText(entry, ReadableText(word), width);
  return out;
}

// The index of the lexicon's words, asked for only when it is needed; null
// when there is none.
using WordIndex = std::function<const SuggestIndex*()>;

// Defines one word and prints its answer; 0 found, 1 not found, -1 the
// lexicon failed (error set).
int DefineOne(Lexicon& lexicon, const WordIndex& index, const Options& options,
              const std::string& word, bool first, std::string& error) {
  std::vector<LexiconEntry> entries;
  std::vector<std::string> suggestions;
  if (!lexicon.Define(word, entries, error)) return -1;
  const SuggestIndex* words = entries.empty() ? index() : nullptr;
  if (words != nullptr &&
      !SuggestLexiconWords(lexicon, *words, word, kSuggestionCount, suggestions, error))
    return -1;
  std::string out = options.json ? Json(word, entries, suggestions)
                                 : Text(word, entries, suggestions, options.width);
  if (!options.json && !first) out.insert(out.begin(), '\n');
  std::fwrite(out.data(), 1, out.size(), stdout);
  return entries.empty() ? 1 : 0;
}

// A process that defines one word spends more on the first touch of each
// page of heap (a page fault each) than on the look-up: the heap it needs is
// made once and populated in one call, and kept when freed.  (64 KiB: more,
// populated for a word of few senses, costs as much as the faults it saves
// a word of many.)
void PrepareHeap() {
  constexpr size_t kHeap = 1 << 16;
  mallopt(M_MMAP_THRESHOLD, 1 << 19);
  mallopt(M_TRIM_THRESHOLD, 1 << 20);
  void* block = std::malloc(kHeap);
  if (block == nullptr) return;
  const uintptr_t page = 4096;
  const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
  madvise(reinterpret_cast<void*>(start), kHeap - page, MADV_POPULATE_WRITE);
  std::free(block);
}

int RunDefine(int argc, char** argv) {
  PrepareHeap();
  Options options;
  const char* dataPath = nullptr;
  int status = 0;
  if (!ParseCommandOptions(argc, argv, kDefineCommand,
                           {FlagOption("--json", options.json), FileOption("--data", dataPath)},
                           options.words, status))
    return status;
  if (dataPath != nullptr) options.dataPath = dataPath;
  if (options.dataPath.empty()) options.dataPath = DefaultLexiconPath();
  options.width = OutputWidth();

  // The lexicon is left open at exit: closing it would free, block by
  // block, what the end of the process frees at once.  Held here, it is
  // still reachable then, and no leak.
  static Lexicon* kept = nullptr;
  delete kept;
  kept = new Lexicon;
  Lexicon& lexicon = *kept;
  std::string error;
  if (!lexicon.Open(options.dataPath, error)) return Failed(error);
  // The words of the command line, a few: 12 pages hold every table's path
  // from root to leaf that one look-up follows (fewer make it read some
  // twice), where keeping all it reads would cost it a fresh page of memory
  // each.  A batch from standard input keeps SQLite's default.
  constexpr int kPagesForAFewWords = 12;
  if (!options.words.empty()) lexicon.KeepPages(kPagesForAFewWords);
  // The suggestion index of the lexicon's words is read only for a word
  // that finds no entry.
  std::unique_ptr<SuggestIndex> words;
  bool wordsRead = false;
  const WordIndex index = [&]() -> const SuggestIndex* {
    if (!wordsRead) words = LexiconSuggestIndex(lexicon, DefaultDataPath());
    wordsRead = true;
    return words.get();
  };
  status = 0;
  bool first = true;
  auto one = [&](const std::string& word) {
    const int result = DefineOne(lexicon, index, options, word, first, error);
    first = false;
    if (result < 0) return false;
    if (result > 0) status = 1;
    return true;
  };
  if (!options.words.empty()) {
    for (const char* word : options.words)
      if (!one(word)) return Failed(error);
  } else {
    char* buffer = nullptr;
    size_t room = 0;
    ssize_t got;
    while ((got = getline(&buffer, &room, stdin)) >= 0) {
      std::string line(buffer, static_cast<size_t>(got));
      if (!line.empty() && line.back() == '\n') line.pop_back();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!one(line)) {
        std::free(buffer);
        return Failed(error);
      }
    }
    std::free(buffer);
  }
  return status;
}

}  // namespace

const QueryCommand kDefineCommand = {kName, kUsage, kHelp, RunDefine};

}  // namespace pelu
