/*
 * Builds a dictionary file from either a text source or WordNet with its word lists, and writes it
 * with its suggestion index. ReadTextInput or ReadWordNetInput fills a BuildInput; BuildAndCheck
 * uses up its plans and leaves the finished bytes in a BuiltDictionary; WriteOutputs puts these on
 * disk, and MeasureAsked can measure them. The steps depend on each other in that order. Nothing
 * is written to the output before the bytes have passed the check in memory, and each step that
 * can fail reports the reason itself and returns false.
 */
#include "tools/mkdict/build_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "builder/accuracy.h"
#include "builder/capital_forms.h"
#include "builder/merge_sources.h"
#include "builder/text_source.h"
#include "builder/verify.h"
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

namespace pelu {
namespace {

// "pelu-mkdict: " and text, its control characters escaped, on standard error.
void Say(const std::string& text) {
  std::fputs("pelu-mkdict: ", stderr);
  WriteDisplayedText(text, stderr);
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

LeftOut CountLeftOut(const std::vector<std::string>& problems, const BuiltDictionary& built) {
  std::set<int> kept;
  for (const PlacedEntry& e : built.entries) kept.insert(e.line);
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
  // Parses the finished bytes from memory, so a bad build is caught before a file is touched.
  // Warnings are passed over, and the first broken rule is reported and ends the check.
  MemoryDataFile file(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  auto dict = std::make_unique<Dictionary>();
  const CheckReport report = CheckDataFile(file, *dict);
  for (const CheckProblem& p : report.problems) {
    if (IsWarning(p.rule)) continue;
    Say(std::string("internal: the built file breaks a rule: ") + CheckRuleMessage(p.rule) +
        " (bucket " + std::to_string(p.bucket) + ", slot " + std::to_string(p.slot) + ": " +
        p.detail + ")");
    return false;
  }
  return true;
}

std::string DumpText(const BuiltDictionary& built) {
  std::string dump;
  for (const PlacedEntry& e : built.entries) {
    // The headword is placed in front of its forms because the capitalisation covers them as one
    // list. DisplayWithCapitals must keep the order, as the first result is then written as the
    // headword and the rest as its forms.
    std::vector<std::string> words = {e.headword};
    words.insert(words.end(), e.forms.begin(), e.forms.end());
    std::vector<std::string> shown = DisplayWithCapitals(words, e.capitalisation);
    dump += FormatTextLine(shown[0], e.definition,
                           std::vector<std::string>(shown.begin() + 1, shown.end())) +
            "\n";
  }
  return dump;
}

// What the credit line can show of a text file's name: "?" for each
// character it cannot show (a UTF-8 character counted once), cut at
// kMaxSourceName characters.
std::string ShownSourceName(const std::string& fileName) {
  std::string shown;
  // The limit applies to the characters shown, not the bytes read, so a name with multi-byte
  // characters is not cut early.
  for (size_t i = 0; i < fileName.size() && shown.size() < kMaxSourceName; ++i) {
    const unsigned char c = static_cast<unsigned char>(fileName[i]);
    if (IsSourceNameChar(static_cast<char>(c))) {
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
  const std::string path = IndexFilePath(output.c_str());
  std::vector<std::string> words;
  // An empty error is part of the success test below, so text left by an earlier step would be
  // taken for a failure here.
  error.clear();
  if (!vocabulary.empty()) {
    Lexicon lexicon;
    const bool read = lexicon.Open(vocabulary, error) && lexicon.Vocabulary(words, error);
    // The fingerprint worked out from the words just read must equal the one the lexicon carries.
    // Otherwise the index would be built from words that are not those the lexicon vouches for.
    if (read && VocabularyFingerprint(words) != lexicon.VocabularyFingerprint())
      error = vocabulary + ": the lexicon's words do not match its fingerprint";
    if (!read || !error.empty()) {
      unlink(FollowLinks(path).c_str());
      return false;
    }
  }
  // The index is made from the same bytes that went to the output, loaded again from memory rather
  // than read back from disk. Without a vocabulary file, words is empty at this point.
  MemoryDataFile file(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  auto dict = std::make_unique<Dictionary>();
  auto index = std::make_unique<SuggestIndex>();
  bool written = false;
  // The order matters: the index is built only from a dictionary that loaded.
  if (LoadDictionary(file, *dict) != LoadResult::Loaded ||
      BuildSuggestIndex(*dict, *index, words) != SuggestIndexResult::Built) {
    error = "internal: no suggestion index could be made of the built file";
  } else {
    written = WriteIndexFile(*index, path.c_str(), error);
  }
  if (!written) unlink(FollowLinks(path).c_str());
  return written;
}

}  // namespace

// Fails only when the file cannot be read. Lines that cannot be used are collected in
// input.problems, and BuildAndCheck later decides whether they stop the build.
bool ReadTextInput(MkdictOptions& o, BuildInput& input) {
  const std::string& text_path = o.textPath;
  BuildOptions& options = o.build;
  std::string text;
  if (!ReadWholeFile(text_path, text)) {
    Say("cannot read " + text_path + ": " + std::strerror(errno));
    return false;
  }
  input.plans = ReadTextSource(text, input.problems);
  AddPointerEntries(input.plans);
  options.strict = true;
  // The WordNet build's entry limit is no limit on a source of one's own:
  // every line goes in or is named.
  if (!o.entriesGiven) options.maxEntries = 0;
  // The file names its source for the window's credit line: a file name
  // that it cannot show whole is stored as it will be shown.
  options.sourceName = o.sourceName;
  if (!o.sourceGiven) {
    // In a path without a slash, find_last_of gives npos, and adding 1 wraps it to 0, so the whole
    // path is taken as the name.
    const std::string fileName = text_path.substr(text_path.find_last_of('/') + 1);
    options.sourceName = ShownSourceName(fileName);
    if (options.sourceName != fileName)
      Say("the window's credit line names the source \"" + options.sourceName +
          "\" (the file's name cannot be shown whole; --source NAME names it)");
  }
  return true;
}

// Makes the entry plans from WordNet, the word lists and, if given, a frequency file and a file of
// added entries. Any input that cannot be read ends the build. The word levels are kept in input,
// not in a local, so they are still there after this returns.
bool ReadWordNetInput(MkdictOptions& o, BuildInput& input) {
  std::vector<WordListFile>& lists = o.lists;
  WordLevels& levels = input.levels;
  WordNet wordnet;
  std::string error;
  if (!LoadWordNet(o.wordnetDir, wordnet, error)) {
    Say(error);
    return false;
  }
  // lists refers to the options themselves, so the defaults chosen here are stored in o.lists too.
  if (lists.empty()) lists = DefaultWordLists();
  for (const WordListFile& list : lists)
    if (!levels.AddList(list.path, list.level)) {
      Say("cannot read word list " + list.path);
      return false;
    }
  FrequencyRank frequency;
  if (!o.frequencyPath.empty() && !frequency.Load(o.frequencyPath, &error)) {
    Say(error);
    return false;
  }
  WordNetEntryCounts counts;
  input.plans = WordNetEntries(wordnet, levels, counts, &frequency);
  if (!o.addPath.empty()) {
    const std::string& add_path = o.addPath;
    std::string text;
    if (!ReadWholeFile(add_path, text)) {
      Say("cannot read " + add_path + ": " + std::strerror(errno));
      return false;
    }
    std::vector<std::string> add_problems;
    std::vector<EntryPlan> reviewed = ReadTextSource(text, add_problems);
    for (const std::string& p : add_problems) Say(add_path + ": " + p);
    // All problems of the added file are printed first, then any one of them stops the build.
    // --skip-bad has no say here, unlike for a text source.
    if (!add_problems.empty()) return false;
    MergeReviewedEntries(input.plans, std::move(reviewed));
  }
  if (!o.quiet)
    std::fprintf(stderr,
                 "pelu-mkdict: %d WordNet lemmas, %zu word-list words; left out: %d that cannot "
                 "be typed, %d longer than 20, %d beginning with kom/kon, %d whose capitals no "
                 "type shows, %d rare forms of commoner words kept as their forms; %d forms "
                 "left out for their capitals\n",
                 counts.lemmas, levels.size(), counts.notTypable, counts.tooLong, counts.komKon,
                 counts.noCapitalType, counts.mergedIntoBase, counts.formsDroppedForCapitals);
  return true;
}

// Turns the plans into bytes and decides whether they may be written. The plans are moved out of
// input, so it can be used for one build only.
bool BuildAndCheck(const MkdictOptions& o, BuildInput& input, BuiltDictionary& built) {
  const std::string& text_path = o.textPath;
  const std::string& output = o.output;
  std::vector<std::string>& problems = input.problems;
  std::string error;
  if (!BuildDictionary(std::move(input.plans), o.build, built, error)) {
    Say(error);
    return false;
  }
  // The builder's problems join those found while reading, so both kinds are printed, counted and
  // able to stop the build.
  for (const std::string& p : built.report.problems) problems.push_back(p);
  for (const std::string& p : problems) {
    WriteDisplayedText(text_path + ": " + p, stderr);
    std::fputc('\n', stderr);
  }
  if (!o.quiet) PrintBuildReport(built.report, stderr);
  if (!problems.empty()) {
    const LeftOut left = CountLeftOut(problems, built);
    // Gives, for example, "3 lines and 1 word form"; a part that is zero is left out, and so is
    // the "and".
    std::string what = left.lines > 0 ? Plural(left.lines, "line", "lines") : "";
    if (left.forms > 0)
      what += (what.empty() ? "" : " and ") + Plural(left.forms, "word form", "word forms");
    if (!o.skipBad) {
      Say(text_path + ": " + what + " cannot be stored; nothing written (--skip-bad writes " +
          output + " without them)");
      return false;
    }
    Say("--skip-bad: left out " + what + " of " + text_path);
  }
  // Tested after the problems, since --skip-bad can let every line be left out and still get this
  // far.
  if (built.entries.empty()) {
    Say("no entries to write; " + output + " not written");
    return false;
  }
  // This check runs on every build, while the comparison of the bytes with the built entries below
  // runs only when asked for.
  if (!CheckBuilt(built.bytes)) return false;
  if (o.verify) {
    VerifyReport check;
    if (!VerifyBytes(built.bytes, built, check, stderr)) {
      Say(output + " not written");
      return false;
    }
  }
  return true;
}

// The dictionary is replaced first, then its index, then the dump. A failure does not undo the
// earlier steps: if the index fails, the new dictionary stays in place without one, and the dump
// is not written.
bool WriteOutputs(const MkdictOptions& o, const BuiltDictionary& built) {
  std::string error;
  if (!ReplaceFile(o.output, built.bytes, error)) {
    Say(error);
    return false;
  }
  if (!WriteSuggestionIndex(o.output, built.bytes, o.vocabularyPath, error)) {
    Say(error);
    return false;
  }
  if (!o.dumpPath.empty() && !ReplaceFile(o.dumpPath, DumpText(built), error)) {
    Say(error);
    return false;
  }
  return true;
}

void ReportWritten(const MkdictOptions& o, const BuiltDictionary& built, double seconds) {
  if (o.quiet) return;
  std::fputs("pelu-mkdict: wrote ", stderr);
  WriteDisplayedText(o.output, stderr);
  std::fprintf(stderr, ", %zu bytes, and its suggestion index, in %.1f s\n", built.bytes.size(),
               seconds);
}

// True also means that no measurement was asked for. The targets file is read before that is
// looked at, so an unreadable one fails even without the accuracy option.
bool MeasureAsked(const MkdictOptions& o, const BuiltDictionary& built, const WordLevels& levels) {
  const std::string& targets_path = o.targetsPath;
  AccuracyOptions accuracy_options;
  if (!targets_path.empty()) {
    std::string text;
    if (!ReadWholeFile(targets_path, text)) {
      Say("cannot read " + targets_path + ": " + std::strerror(errno));
      return false;
    }
    size_t start = 0;
    // One word per line, with blank lines and a trailing carriage return dropped: "cat\r\n\ndog"
    // gives cat and dog. A last line without a newline ends at the end of the text, and start then
    // moves past it, which ends the loop.
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string word = text.substr(start, end - start);
      if (!word.empty() && word.back() == '\r') word.pop_back();
      if (!word.empty()) accuracy_options.targetWords.push_back(word);
      start = end + 1;
    }
  }
  return !o.accuracy || MeasureAccuracy(built.bytes, built, levels, accuracy_options, stderr);
}

}  // namespace pelu
