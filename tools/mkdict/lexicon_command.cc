/*
 * Builds a lexicon database in one straight pass: it reads the arguments, loads the sources,
 * combines them into one LexiconContent, writes that, then opens the result again for the report.
 * Bad arguments end in Usage with status 2 and a failed step ends in Fail with status 1, so no
 * later step runs after a failure. The sources are loaded and checked before WriteLexicon is
 * called, so a source that cannot be used stops the run before the output is written.
 */
#include "tools/mkdict/lexicon_command.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "builder/frequency_rank.h"
#include "builder/inflection.h"
#include "builder/lexicon_source.h"
#include "builder/text_source.h"
#include "builder/word_levels.h"
#include "builder/wordnet.h"
#include "dictfile/data_file.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexicon_writer.h"

namespace pelu {
namespace {

constexpr char kUsage[] =
    "usage: pelu-mkdict --lexicon FILE [--wordnet DIR] [--add FILE] [--frequency FILE]\n"
    "                   [--quiet]\n"
    "\n"
    "  --lexicon FILE     the lexicon to write: every WordNet lemma with all its senses,\n"
    "                     its inflected forms and its familiarity, as an SQLite database\n"
    "  --wordnet DIR      WordNet 3.0 database (default /usr/share/wordnet)\n"
    "  --add FILE         the reviewed common words (the format of --text); those\n"
    "                     WordNet lacks become lemmas of their own\n"
    "  --frequency FILE   the word-frequency list that ranks the words (npm's\n"
    "                     popular-english-words words.js, or one word a line)\n"
    "  --quiet            no build report\n";

int Usage(const std::string& message) {
  std::fprintf(stderr, "pelu-mkdict: %s (see pelu-mkdict --lexicon FILE --help)\n",
               message.c_str());
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "pelu-mkdict: %s\n", message.c_str());
  return 1;
}

}  // namespace

int LexiconCommand(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  std::string output, wordnet_dir = "/usr/share/wordnet", add_path, frequency_path;
  bool quiet = false;
  // Starts at argv[1], so --lexicon itself is parsed here like the other options. A repeated
  // option keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--quiet") {
      quiet = true;
      continue;
    }
    // From here on an option takes the next argument as its value, whatever it looks like: --help
    // is seen as a flag in "--lexicon FILE --help" only because FILE comes before it.
    if (i + 1 >= argc) return Usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--lexicon")
      output = value;
    else if (arg == "--wordnet")
      wordnet_dir = value;
    else if (arg == "--add")
      add_path = value;
    else if (arg == "--frequency")
      frequency_path = value;
    else
      return Usage("unknown argument '" + arg + "'");
  }
  if (output.empty()) return Usage("no lexicon file given");

  WordNet wordnet;
  std::string error;
  if (!LoadWordNet(wordnet_dir, wordnet, error)) return Fail(error);
  WordLevels levels;
  for (const WordListFile& list : DefaultWordLists())
    if (!levels.AddList(list.path, list.level)) return Fail("cannot read word list " + list.path);
  FrequencyRank ranks;
  // Without --frequency the ranks stay as constructed, and that is no error.
  if (!frequency_path.empty() && !ranks.Load(frequency_path, &error)) return Fail(error);
  std::vector<EntryPlan> common;
  if (!add_path.empty()) {
    std::string text;
    if (!ReadWholeFile(add_path, text)) return Fail("cannot read " + add_path);
    std::vector<std::string> problems;
    common = ReadTextSource(text, problems);
    // One bad line in the added words stops the build, and only the first problem is named.
    if (!problems.empty()) return Fail(add_path + ": " + problems.front());
  }
  // The inflector is made from WordNet and the levels, so both have to be loaded by now.
  const Inflector inflector(wordnet, levels);
  const LexiconContent content = LexiconFromWordNet(wordnet, inflector, ranks, common);
  if (!WriteLexicon(content, output, error)) return Fail(error);

  if (!quiet) {
    // The counts come from the file just written, not from content, so the report also proves that
    // it opens. If it does not, the status is 1 although WriteLexicon succeeded; --quiet skips
    // this step.
    Lexicon lexicon;
    LexiconCounts counts;
    if (!lexicon.Open(output, error) || !lexicon.Count(counts, error)) return Fail(error);
    std::FILE* file = std::fopen(output.c_str(), "rb");
    // Stays 0 if the file cannot be opened or sought; the report is printed all the same.
    long size = 0;
    if (file != nullptr && std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (file != nullptr) std::fclose(file);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr,
                 "pelu-mkdict: wrote %s: %lld lemmas, %lld synsets, %lld senses, %lld forms, "
                 "%lld spellings; %ld bytes, in %.1f s\n",
                 output.c_str(), static_cast<long long>(counts.lemmas),
                 static_cast<long long>(counts.synsets), static_cast<long long>(counts.senses),
                 static_cast<long long>(counts.forms), static_cast<long long>(counts.spellings),
                 size, seconds);
  }
  return 0;
}

}  // namespace pelu
