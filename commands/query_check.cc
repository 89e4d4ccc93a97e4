// pelu-query check: whether a data file keeps every rule of its layout
// (doc/datafile.md), what it breaks, and its figures.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "commands/open_data_file.h"
#include "commands/output.h"
#include "dictfile/data_file.h"
#include "dictfile/default_path.h"
#include "dictfile/dictionary.h"
#include "dictfile/displayed_text.h"
#include "dictfile/file_check.h"

namespace pelu {
namespace {

// Runs the check as a single pass: RunCheck reads the arguments, opens the data file, has
// CheckDataFile load it into a Dictionary and fill a CheckReport, and closes the file before the
// report is printed. From then on the printers work from the path and that report alone, PrintJson
// as one object on one line, PrintForPeople as a verdict followed by a shortened list and the
// figures. The report's Sound() decides both the printed verdict and the exit status, so the two
// cannot disagree. Bad arguments and --help end the run before a file is opened.
constexpr char kName[] = "check";

// Problems listed for people; the JSON output lists them all.
constexpr size_t kShownProblems = 100;

// These strings are the values of "load" in the JSON output, so scripts may compare them:
// rewording one changes the output format, while the sentence for people comes from
// LoadResultMessage. The switch has no default, which lets a compiler warn when a new LoadResult
// has no name here.
const char* LoadResultName(LoadResult result) {
  switch (result) {
    case LoadResult::Loaded:
      return "loaded";
    case LoadResult::Unreadable:
      return "unreadable";
    case LoadResult::ShortHeader:
      return "short_header";
    case LoadResult::TooManyBuckets:
      return "too_many_buckets";
    case LoadResult::TooManyEndings:
      return "too_many_endings";
    case LoadResult::ShortTables:
      return "short_tables";
    case LoadResult::BucketsOutOfOrder:
      return "buckets_out_of_order";
    case LoadResult::FirstSlotsDecrease:
      return "first_slots_decrease";
    case LoadResult::FirstSlotAboveTotal:
      return "first_slot_above_total";
    case LoadResult::ShortEntryArea:
      return "short_entry_area";
  }
  return "unknown";
}

// Taking int64_t lets the int figures and the size of the problem list, cast by its caller, go
// through one function.
std::string Number(int64_t value) { return std::to_string(value); }

// Returns the status for bad arguments, so that a caller can report and leave in one return
// statement.
int UsageError(const std::string& error) {
  std::fprintf(stderr, "pelu-query %s: %s (see pelu-query --help)\n", kName, error.c_str());
  return 2;
}

// Takes the text from the command table instead of naming the constant, and prints nothing if the
// table has no such command.
void PrintHelp() {
  const QueryCommand* command = FindQueryCommand(kName);
  if (command != nullptr) std::printf("usage: pelu-query %s\n%s\n", command->usage, command->help);
}

// Bucket and slot are written even when they are negative, which is how a problem tied to no
// bucket or slot is marked; PrintProblem leaves such numbers out instead.
std::string JsonProblem(const CheckProblem& p) {
  return "{\"rule\": " + JsonString(CheckRuleName(p.rule)) +
         ", \"warning\": " + (IsWarning(p.rule) ? "true" : "false") +
         ", \"message\": " + JsonString(CheckRuleMessage(p.rule)) +
         ", \"bucket\": " + Number(p.bucket) + ", \"slot\": " + Number(p.slot) +
         ", \"detail\": " + JsonString(p.detail) + "}";
}

// Builds the whole object in one string and writes it once. The keys are listed in the command's
// help text as well, so the two have to change together.
void PrintJson(const char* path, const CheckReport& r) {
  std::string out = "{\"file\": " + JsonString(path);
  out += std::string(", \"sound\": ") + (r.Sound() ? "true" : "false");
  out += ", \"load\": " + JsonString(LoadResultName(r.load));
  out += ", \"load_message\": " + JsonString(LoadResultMessage(r.load));
  out += ", \"bad_index_entry\": " + Number(r.loadBadEntry);
  out += ", \"buckets\": " + Number(r.buckets);
  out += ", \"slots\": " + Number(r.slots);
  out += ", \"entries\": " + Number(r.entries);
  out += ", \"ending_records\": " + Number(r.endingRecords);
  out += ", \"largest_bucket\": {\"bucket\": " + Number(r.largestBucketNumber) +
         ", \"slots\": " + Number(r.largestBucket) + "}";
  out += ", \"largest_read\": {\"bucket\": " + Number(r.largestReadBucket) +
         ", \"slots\": " + Number(r.largestRead) + "}";
  out += ", \"word_forms\": " + Number(r.wordForms);
  out += ", \"trailing_bytes\": " + Number(r.trailingBytes);
  // Counts warnings too, unlike the number in the verdict for people: two broken rules and three
  // warnings give 5 here and "broken, 2 problems" there.
  out += ", \"problem_count\": " + Number(static_cast<int64_t>(r.problems.size()));
  out += ", \"problems\": [";
  for (size_t i = 0; i < r.problems.size(); ++i) {
    if (i > 0) out += ", ";
    out += JsonProblem(r.problems[i]);
  }
  out += "]}\n";
  std::fputs(out.c_str(), stdout);
}

// The place is put together from whichever numbers are not negative: bucket 12 with slot 3 gives
// "bucket 12, slot 3: ", slot 3 alone gives "slot 3: ", and with neither the message follows the
// indent directly.
void PrintProblem(const CheckProblem& p) {
  std::string line = IsWarning(p.rule) ? "  warning: " : "  ";
  if (p.bucket >= 0) line += "bucket " + Number(p.bucket);
  if (p.slot >= 0) line += (p.bucket >= 0 ? ", slot " : "slot ") + Number(p.slot);
  if (p.bucket >= 0 || p.slot >= 0) line += ": ";
  line += CheckRuleMessage(p.rule);
  if (!p.detail.empty()) line += " (" + ReadableText(p.detail) + ")";
  std::printf("%s\n", line.c_str());
}

void PrintForPeople(const char* path, const CheckReport& r) {
  int errors = 0;
  // Only broken rules count towards the verdict; warnings are still listed below it, marked as
  // such.
  for (const CheckProblem& p : r.problems) errors += IsWarning(p.rule) ? 0 : 1;
  WriteDisplayedPath(path, stdout);
  if (r.Sound()) {
    std::printf(": sound\n");
  } else {
    std::printf(": broken, %d problem%s\n", errors, errors == 1 ? "" : "s");
  }
  // A file refused at loading gets the reason and nothing more: the problem list and the figures
  // are left out.
  if (r.load != LoadResult::Loaded) {
    std::printf("  refused at loading: %s", LoadResultMessage(r.load));
    // A negative loadBadEntry means that the refusal points at no single index entry.
    if (r.loadBadEntry >= 0) std::printf(" (index entry %d)", r.loadBadEntry);
    std::printf("\n");
    return;
  }
  // Errors and warnings share the limit, in the order of the report: of 130 problems the first 100
  // are printed and the next line says that 30 more exist.
  for (size_t i = 0; i < r.problems.size() && i < kShownProblems; ++i) PrintProblem(r.problems[i]);
  if (r.problems.size() > kShownProblems) {
    std::printf("  ... and %zu more (--json lists them all)\n", r.problems.size() - kShownProblems);
  }
  std::printf("  buckets          %d\n", r.buckets);
  std::printf("  slots            %d\n", r.slots);
  std::printf("  entries          %d\n", r.entries);
  std::printf("  ending records   %d\n", r.endingRecords);
  std::printf("  largest bucket   %d slots (bucket %d)\n", r.largestBucket, r.largestBucketNumber);
  std::printf("  largest look-up  %d slots (bucket %d and its beginnings)\n", r.largestRead,
              r.largestReadBucket);
  std::printf("  word forms       %d\n", r.wordForms);
}

int RunCheck(int argc, char** argv) {
  const char* dataPath = nullptr;
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data") == 0) {
      // Steps onto the value, so the loop does not read it as an option. Whatever follows --data
      // is taken as the file name, even "--json"; when --data is given twice, the last one counts.
      if (++i == argc) return UsageError("--data needs a file");
      dataPath = argv[i];
    } else if (std::strcmp(argv[i], "--json") == 0) {
      json = true;
    } else if (std::strcmp(argv[i], "--help") == 0) {
      // Arguments are handled from left to right, so a bad one standing before --help is reported
      // first and ends the run with 2.
      PrintHelp();
      return 0;
    } else {
      return UsageError("unexpected argument '" + QuotedText(argv[i]) + "'");
    }
  }
  if (dataPath == nullptr) dataPath = DefaultDataPath();

  PosixDataFile file;
  if (!OpenDataFileFor(kName, dataPath, file)) {
    // With --json a file that cannot be opened still yields an object, but a short one with three
    // fields. Its "cannot_open" is not among the names of LoadResultName, since no loading took
    // place.
    if (json) {
      std::printf("{\"file\": %s, \"sound\": false, \"load\": \"cannot_open\"}\n",
                  JsonString(dataPath).c_str());
    }
    return 1;
  }
  // Static storage keeps the dictionary off the stack.
  static Dictionary dict;
  const CheckReport report = CheckDataFile(file, dict);
  file.Close();
  if (json) {
    PrintJson(dataPath, report);
  } else {
    PrintForPeople(dataPath, report);
  }
  // Warnings do not make the status 1; a file refused at loading ends here as well, after its
  // report is printed.
  return report.Sound() ? 0 : 1;
}

}  // namespace

// The usage and help strings here are what PrintHelp prints, and RunCheck is the entry point that
// the command table calls.
const QueryCommand kCheckCommand = {
    kName,
    "check [--data FILE] [--json]",
    "  Loads a data file as the dictionary does, walks every bucket and entry,\n"
    "  and says whether the file is sound: what it breaks (the loading rules,\n"
    "  headwords of at most 20 lower-case characters with no marker byte,\n"
    "  definitions of at most 101 characters in lines of at most 50, each\n"
    "  entry in the bucket of its headword's key, continuation slots and\n"
    "  digits, marker lists, word forms within the 500 bytes of the look-up's\n"
    "  list, ending records of word characters ended by a zero byte) and its\n"
    "  figures (buckets, slots, entries, ending records, the largest bucket,\n"
    "  the most slots one look-up reads, word forms).  Warnings are kept apart:\n"
    "  they name what a file may hold and still be right.  Exit status 0 for a\n"
    "  sound file (warnings allowed), 1 for a broken or unreadable one, 2 for\n"
    "  bad arguments.\n"
    "  --data FILE  the data file (default: the program's own dictionary)\n"
    "  --json       one JSON object: file, sound, load, buckets, slots, entries,\n"
    "               ending_records, largest_bucket, largest_read, word_forms,\n"
    "               trailing_bytes, problem_count, problems (rule, warning,\n"
    "               message, bucket, slot, detail)",
    RunCheck,
};

}  // namespace pelu
