// pelu-mkdict: builds PELU.dat from WordNet and graded word lists, or from a
// plain text source.  The build report goes to standard error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/mkdict/accuracy.h"
#include "tools/mkdict/capital_forms.h"
#include "tools/mkdict/dictionary_builder.h"
#include "tools/mkdict/merge_sources.h"
#include "tools/mkdict/text_source.h"
#include "tools/mkdict/verify.h"
#include "tools/mkdict/word_levels.h"
#include "tools/mkdict/wordnet.h"
#include "tools/mkdict/wordnet_entries.h"

namespace {

constexpr const char kUsage[] =
    "usage: pelu-mkdict -o FILE [--wordnet DIR] [--words LEVEL:PATH]... [--add FILE] [--text "
    "FILE]\n"
    "                   [--entries N] [--three-slot N] [--max-read N] [--dump FILE] [--verify] "
    "[--accuracy]\n"
    "                   [--quiet]\n"
    "\n"
    "  -o FILE            the data file to write\n"
    "  --wordnet DIR      WordNet 3.0 database (default /usr/share/wordnet)\n"
    "  --words LEVEL:PATH a word list whose words count as common at LEVEL (smaller is\n"
    "                     more common); default: the graded scowl lists, else wamerican\n"
    "  --add FILE         merge a reviewed text source (the format of --text) into the\n"
    "                     WordNet build: its entries lead, its definitions before WordNet's\n"
    "  --text FILE        build from a plain text source instead: one entry a line,\n"
    "                     headword TAB definition [TAB form, form, ...]\n"
    "  --entries N        at most N entries\n"
    "  --three-slot N     the N most common entries may take three slots\n"
    "  --max-read N       slots one look-up pass may read (default 174, so that two\n"
    "                     passes stay below the 350 of the candidate buffer)\n"
    "  --dump FILE        also write the entries as built, in the text source format\n"
    "  --verify           look every headword and form up in the written file\n"
    "  --accuracy         measure how often misspelt and inflected common words find\n"
    "                     their entry (WordNet builds)\n"
    "  --quiet            no build report\n";

bool ReadFile(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char buffer[1 << 16];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return true;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fclose(file) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  std::string output, wordnet_dir = "/usr/share/wordnet", text_path, dump_path, add_path;
  std::vector<pelu::WordListFile> lists;
  pelu::BuildOptions options;
  options.three_slot_top = 4000;
  options.max_entries = 34000;
  bool verify = false, quiet = false, accuracy = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "pelu-mkdict: %s needs a value\n%s", arg.c_str(), kUsage);
        std::exit(2);
      }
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
    else if (arg == "--dump")
      dump_path = value();
    else if (arg == "--entries")
      options.max_entries = std::atoi(value().c_str());
    else if (arg == "--three-slot")
      options.three_slot_top = std::atoi(value().c_str());
    else if (arg == "--max-read")
      options.max_read = std::atoi(value().c_str());
    else if (arg == "--verify")
      verify = true;
    else if (arg == "--accuracy")
      accuracy = true;
    else if (arg == "--quiet")
      quiet = true;
    else if (arg == "--words") {
      std::string v = value();
      size_t colon = v.find(':');
      if (colon == std::string::npos) {
        std::fprintf(stderr, "pelu-mkdict: --words wants LEVEL:PATH\n");
        return 2;
      }
      lists.push_back({v.substr(colon + 1), std::atoi(v.substr(0, colon).c_str())});
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "pelu-mkdict: unknown argument '%s'\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (output.empty()) {
    std::fprintf(stderr, "pelu-mkdict: no output file given (-o FILE)\n%s", kUsage);
    return 2;
  }

  std::vector<pelu::EntryPlan> plans;
  std::vector<std::string> problems;
  pelu::WordLevels levels;
  if (!text_path.empty()) {
    std::string text;
    if (!ReadFile(text_path, text)) {
      std::fprintf(stderr, "pelu-mkdict: cannot read %s\n", text_path.c_str());
      return 1;
    }
    plans = pelu::ReadTextSource(text, problems);
    options.strict = true;
  } else {
    pelu::WordNet wordnet;
    std::string error;
    if (!pelu::LoadWordNet(wordnet_dir, wordnet, error)) {
      std::fprintf(stderr, "pelu-mkdict: %s\n", error.c_str());
      return 1;
    }
    if (lists.empty()) lists = pelu::DefaultWordLists();
    for (const pelu::WordListFile& list : lists)
      if (!levels.AddList(list.path, list.level)) {
        std::fprintf(stderr, "pelu-mkdict: cannot read word list %s\n", list.path.c_str());
        return 1;
      }
    pelu::WordNetEntryCounts counts;
    plans = pelu::WordNetEntries(wordnet, levels, counts);
    if (!add_path.empty()) {
      std::string text;
      if (!ReadFile(add_path, text)) {
        std::fprintf(stderr, "pelu-mkdict: cannot read %s\n", add_path.c_str());
        return 1;
      }
      std::vector<std::string> add_problems;
      std::vector<pelu::EntryPlan> reviewed = pelu::ReadTextSource(text, add_problems);
      for (const std::string& p : add_problems)
        std::fprintf(stderr, "%s: %s\n", add_path.c_str(), p.c_str());
      if (!add_problems.empty()) return 1;
      pelu::MergeReviewedEntries(plans, std::move(reviewed));
    }
    if (!quiet)
      std::fprintf(stderr,
                   "pelu-mkdict: %d WordNet lemmas, %zu word-list words; left out: %d that cannot "
                   "be typed, %d longer than 20, %d beginning with kom/kon, %d whose capitals no "
                   "type shows, %d rare forms of commoner words kept as their forms; %d forms "
                   "left out for their capitals\n",
                   counts.lemmas, levels.size(), counts.not_typable, counts.too_long,
                   counts.kom_kon, counts.no_capital_type, counts.merged_into_base,
                   counts.forms_dropped_for_capitals);
  }

  pelu::BuiltDictionary built;
  std::string error;
  if (!pelu::BuildDictionary(std::move(plans), options, built, error)) {
    std::fprintf(stderr, "pelu-mkdict: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& p : built.report.problems) problems.push_back(p);
  for (const std::string& p : problems)
    std::fprintf(stderr, "%s: %s\n", text_path.c_str(), p.c_str());
  if (!WriteFile(output, built.bytes)) {
    std::fprintf(stderr, "pelu-mkdict: cannot write %s\n", output.c_str());
    return 1;
  }
  if (!dump_path.empty()) {
    std::string dump;
    for (const pelu::PlacedEntry& e : built.entries) {
      std::vector<std::string> words = {e.headword};
      words.insert(words.end(), e.forms.begin(), e.forms.end());
      std::vector<std::string> shown = pelu::DisplayWithCapitals(words, e.capitalisation);
      dump += pelu::FormatTextLine(shown[0], e.definition,
                                   std::vector<std::string>(shown.begin() + 1, shown.end())) +
              "\n";
    }
    if (!WriteFile(dump_path, dump)) {
      std::fprintf(stderr, "pelu-mkdict: cannot write %s\n", dump_path.c_str());
      return 1;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!quiet) {
    pelu::PrintBuildReport(built.report, stderr);
    std::fprintf(stderr, "pelu-mkdict: wrote %s, %zu bytes, in %.1f s\n", output.c_str(),
                 built.bytes.size(), seconds);
  }
  if (verify) {
    pelu::VerifyReport check;
    if (!pelu::VerifyDictionary(output, built, check, stderr)) return 1;
  }
  if (accuracy && !pelu::MeasureAccuracy(built.bytes, built, levels, {}, stderr)) return 1;
  return 0;
}
