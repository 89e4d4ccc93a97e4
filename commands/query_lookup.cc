// pelu-query lookup: the look-up without the window.  Each word is taken as
// the input field would take it, looked up, and what the results panel would
// show is printed.
#include <cstdio>
#include <cstring>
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
#include "dictfile/memory_data_file.h"
#include "lookup/grade_text.h"
#include "lookup/look_up.h"
#include "lookup/look_up_state.h"
#include "lookup/preview.h"
#include "lookup/word_forms.h"

namespace pelu {
namespace {

// Takes each word from the arguments or standard input through the same steps: FieldText reduces
// it to what can be typed, LookUpWord runs the look-up and copies the outcome into a Result, and
// Json or Readable prints it. One Dictionary serves the whole run, and one LookUpState is made
// afresh for each word. That state is also scratch space, since building forms or a preview writes
// into it, so results are copied out as strings before it is used again. RunLookUp ties this
// together and remembers whether every word was found.
constexpr char kName[] = "lookup";
// The leading newline produces the empty line that the help text describes.
constexpr char kBadSelectorLine[] = "\n** Error in RoredIre**\n";

// A null dataPath stands for the default file, and an empty list of words for reading standard
// input.
struct Options {
  const char* dataPath = nullptr;
  bool json = false;
  bool all = false;
  std::vector<const char*> words;
};

// Tests ASCII ranges and not the locale, so the bytes of an accented letter in UTF-8 are no
// letters and the field drops them.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What the input field holds after the argument is typed into it: a letter
// first, then letters, apostrophes, spaces and hyphens; anything else is
// ignored, and the field ends the word at 20 characters.
std::string FieldText(const char* argument, bool& dropped, bool& cut) {
  std::string field;
  dropped = false;
  cut = false;
  for (const char* p = argument; *p != 0; ++p) {
    // The extra characters count only once a letter is in the field: "'tis" becomes "tis" with
    // dropped set, while "o'clock" stays whole. An argument such as "123" leaves an empty field,
    // which is looked up all the same.
    const bool accepted = IsLetter(*p) || (!field.empty() && std::strchr("' -", *p) != nullptr);
    if (!accepted) {
      // This test comes before the one for length, so 20 letters followed by "!" are reported as
      // dropped, not as cut. Only a further character that the field would accept sets cut, and
      // reading stops there.
      dropped = true;
    } else if (field.size() == kTypedWordLength) {
      cut = true;
      break;
    } else {
      field += *p;
    }
  }
  return field;
}

// The strings of the FormList, the headword first.
std::vector<std::string> Forms(const LookUpState& s) {
  std::vector<std::string> forms;
  // FormList holds its strings back to back, each ended by a zero byte, and FormCount says how
  // many there are. For "go" and "goes" the pointer moves on by 3 and then by 5.
  const char* p = s.FormList;
  for (int i = 0; i < s.FormCount; ++i) {
    forms.emplace_back(p);
    p += forms.back().size() + 1;
  }
  return forms;
}

// The displayed headword of every entry in the candidate buffer, in buffer
// order, as browsing shows them.
std::vector<std::string> Entries(const Dictionary& dict, LookUpState& s) {
  std::vector<std::string> entries;
  const int total = CandidateSlots(s);
  for (int i = 0; i < total; ++i) {
    const char* head = s.CandidateBuffer + i * kSlotSize;
    // A slot that begins with a digit continues the entry before it and has no headword of its
    // own.
    if (*head >= '0' && *head <= '9') continue;
    // Passes the number of slots from this one to the end of the buffer as the limit: with 10
    // slots in all, the entry at slot 7 gets 3.
    BuildForms(dict.endings, s, head, static_cast<int16_t>(total - i), FormsFor::Display);
    // Copies up to the first zero byte, which is the headword alone; the forms after it are left
    // out.
    entries.emplace_back(s.FormList);
  }
  return entries;
}

// The result of one look-up, taken out of the state.
struct Result {
  std::string word;
  int grade = 0;
  std::string mark;
  bool found = false;
  std::string currentWord;
  int entry = 0;
  std::string headword;
  std::string definition;
  // Offset into definition of the byte at which it is parted into two lines; 0 for a single line.
  int split = 0;
  std::vector<std::string> forms;  // the further forms
  std::string preview;
  int firstPass = 0;
  int secondPass = 0;
  // Filled by RunLookUp, and only with --all.
  std::vector<std::string> entries;
};

JsonValue JsonList(const std::vector<std::string>& items) {
  // Begins as an array, so that no items print as an empty list and not as null.
  JsonValue list = JsonValue::array();
  for (const std::string& item : items) list.push_back(DataText(item));
  return list;
}

std::string Json(const Result& r, bool all) {
  // These two give null when nothing was found, which keeps a missing entry apart from a found one
  // in slot 0 or with a split of 0.
  auto text = [&r](const std::string& value) { return r.found ? DataText(value) : JsonValue(); };
  auto number = [&r](int value) { return r.found ? JsonValue(value) : JsonValue(); };
  // The word goes in without DataText: FieldText lets through only ASCII letters, apostrophes,
  // spaces and hyphens.
  JsonValue out = {{"word", r.word},
                   {"grade", r.grade},
                   {"mark", r.mark},
                   {"current_word", text(r.currentWord)},
                   {"entry", number(r.entry)},
                   {"headword", text(r.headword)},
                   {"definition", text(r.definition)},
                   {"split", number(r.split)},
                   {"forms", JsonList(r.forms)},
                   {"preview", text(r.preview)},
                   {"first_pass", r.firstPass},
                   {"second_pass", r.secondPass}};
  // The key is there whenever --all is given, even if its list is empty.
  if (all) out["entries"] = JsonList(r.entries);
  return JsonText(out) + "\n";
}

std::string Quoted(const std::string& bytes) { return "\"" + ReadableText(bytes) + "\""; }

// For people: one labelled line per row of the panel, a blank line after.
std::string Readable(const Result& r, bool all) {
  // Pads the label to 12 columns, so an empty label lines its value up under the row above. The
  // resize would also shorten a longer label; the longest in use, "definition", has 10 characters.
  auto row = [](const char* label, const std::string& value) {
    std::string line = label;
    line.resize(12, ' ');
    return line + value + "\n";
  };
  std::string out = row("word", Quoted(r.word));
  out += row("mark", Quoted(r.mark));
  if (r.found) {
    out += row("current", Quoted(r.currentWord));
    out += row("headword", Quoted(r.headword));
    const size_t split = static_cast<size_t>(r.split);
    // The byte at the split is printed on neither line: "ab cd" with split 2 gives "ab" and "cd".
    // A split of 0 or one outside the text means a single line, and the upper bound also keeps
    // split + 1 within what substr accepts.
    if (split != 0 && split < r.definition.size()) {
      out += row("definition", Quoted(r.definition.substr(0, split)));
      out += row("", Quoted(r.definition.substr(split + 1)));
    } else {
      out += row("definition", Quoted(r.definition));
    }
    for (size_t i = 0; i < r.forms.size(); ++i)
      out += row(i == 0 ? "forms" : "", Quoted(r.forms[i]));
    out += row("preview", Quoted(r.preview));
    out += row("entry", "slot " + std::to_string(r.entry));
  }
  // Printed for words that were not found too, since the passes read slots whatever the outcome.
  out +=
      row("passes", std::to_string(r.firstPass) + " + " + std::to_string(r.secondPass) + " slots");
  if (all) {
    for (size_t i = 0; i < r.entries.size(); ++i) {
      out += row(i == 0 ? "entries" : "", Quoted(r.entries[i]));
    }
  }
  return out + "\n";
}

Result LookUpWord(const Dictionary& dict, LookUpState& s, const std::string& field) {
  // Made afresh in place: assigning a fresh state would build a 12 KB
  // temporary and copy it, once per word.
  std::destroy_at(&s);
  // Nothing may use s between these two calls, because no object lives there until this one
  // returns. The caller's reference and pointer stay good, as the new object has the same type and
  // place.
  std::construct_at(&s);
  // The extra byte is the ending zero. The field has to come from FieldText, which keeps it within
  // kTypedWordLength characters.
  std::memcpy(s.TypedWord, field.c_str(), field.size() + 1);
  LookUp(dict, s);

  Result r;
  r.word = field;
  r.grade = s.MatchGrade;
  r.mark = MatchMarkText(s.MatchGrade);
  r.firstPass = s.FirstPassCount;
  r.secondPass = s.SecondPassCount;
  // Any grade but none counts as found, an overflow included.
  r.found = s.MatchGrade != kGradeNone;
  if (r.found) {
    r.currentWord = s.CurrentWord;
    r.entry = s.CurrentEntry;
    std::vector<std::string> forms = Forms(s);
    // The first form is the headword and the others are the further forms. The check for an empty
    // list matters below as well, where begin() + 1 would be undefined.
    r.headword = forms.empty() ? "" : forms[0];
    if (!forms.empty()) r.forms.assign(forms.begin() + 1, forms.end());
    r.definition = s.Definition.text;
    r.split = s.Definition.split;
    // Called last because it writes into the state: the forms and the definition are already
    // copied by then.
    BuildPreview(s);
    r.preview = s.PreviewText;
  }
  return r;
}

// Describes the keys that Json writes and the grades and marks it reports, so a change to any of
// them belongs here too.
const char kHelp[] =
    "  Looks up each WORD as the dictionary window does and prints what its\n"
    "  results panel would show.  WORD is first taken as the input field takes\n"
    "  typed keys: a letter first, then letters, apostrophes, spaces and hyphens;\n"
    "  other characters are dropped and the word ends at 20 characters (a note on\n"
    "  standard error says so).  Each word gets a fresh look-up state.  Without\n"
    "  WORDs, reads one word a line from standard input.\n"
    "  --data FILE  the data file (default: the program's own dictionary)\n"
    "  --all        also list every entry in the candidate buffer, in buffer order\n"
    "  --json       one JSON object per word, with the fields\n"
    "     word          the word as the field took it\n"
    "     grade         0 none, 1 weak, 2 close, 3 exact, 4 overflow\n"
    "     mark          the grade's mark (\"*  \", \"** \", \"***\", \" ! \"), \"  ?  \" for none\n"
    "     current_word  the word form that matched, as displayed\n"
    "     entry         slot number of the current entry in the candidate buffer\n"
    "     headword      the entry's headword as displayed (expanded, capitalised)\n"
    "     definition    the definition text, expanded\n"
    "     split         the offset at which the definition is shown on two lines:\n"
    "                   the text before it, then the text after it; 0 for one line\n"
    "     forms         the further word forms, as displayed\n"
    "     preview       the headword of the entry the next browse step would show\n"
    "     first_pass    slots read by the first pass (0 when it found nothing)\n"
    "     second_pass   slots read by the second pass\n"
    "     entries       with --all: the displayed headword of each entry\n"
    "   When nothing is found, grade is 0, mark \"  ?  \", the entry's fields are\n"
    "   null and the lists empty.  Without --json the same is printed as\n"
    "   labelled lines, the definition on two lines when split.\n"
    "  An ending record with a bad suffix-list selector prints the line\n"
    "  \"** Error in RoredIre**\" after an empty line, once each time the look-up\n"
    "  meets it: on standard output, or with --json on standard error.\n"
    "  Exit status 0 when every WORD found an entry; 1 when some WORD found\n"
    "  nothing (grade 0; the others are still printed) or the data file cannot\n"
    "  be opened or is refused; 2 for bad arguments.";

int RunLookUp(int argc, char** argv) {
  Options options;
  int status = 0;
  // False ends the run with the status that the parser has set.
  if (!ParseCommandOptions(argc, argv, kLookUpCommand,
                           {FlagOption("--json", options.json), FlagOption("--all", options.all),
                            FileOption("--data", options.dataPath)},
                           options.words, status))
    return status;
  if (options.dataPath == nullptr) options.dataPath = DefaultDataPath();

  PosixDataFile file;
  if (!OpenDataFileFor(kName, options.dataPath, file)) return 1;
  // A batch reads the same buckets over and over (the short-key buckets of a
  // first symbol for every word that begins with it): from this many words on,
  // one read of the whole file costs less than the system calls it saves.
  constexpr size_t kWordsForOneRead = 100;
  // Has to outlive the look-ups, as the file does: LookUp is handed only the dictionary and the
  // state, so slots are read through the source that the dictionary was loaded from.
  MemoryDataFile wholeFile;
  DataFile* source = &file;
  // Words from standard input are a batch of unknown size.
  const bool batch = options.words.empty() || options.words.size() >= kWordsForOneRead;
  // If the whole file cannot be read into memory, source still points at the open file and the run
  // goes on more slowly with the same answers.
  if (batch && ReadWholeFile(file, wholeFile.bytes())) {
    source = &wholeFile;
  }
  auto dict = std::make_unique<Dictionary>();
  const LoadResult loaded = LoadDictionary(*source, *dict);
  // Opening the file succeeded, but its content breaks a loading rule; no word is looked up and
  // the status is 1, as for a file that cannot be opened.
  if (loaded != LoadResult::Loaded) {
    std::fprintf(stderr, "pelu-query %s: ", kName);
    WriteDisplayedPath(options.dataPath, stderr);
    std::fprintf(stderr, ": %s\n", LoadResultMessage(loaded));
    return 1;
  }

  // A single allocation serves all words; LookUpWord renews the object inside it.
  auto state = std::make_unique<LookUpState>();
  bool allFound = true;
  auto lookUpOne = [&](const std::string& argument) {
    bool dropped = false;
    bool cut = false;
    const std::string field = FieldText(argument.c_str(), dropped, cut);
    // The note goes to standard error, so standard output keeps to the answers, and it shows both
    // the argument and the field so that a changed word is noticed.
    if (dropped || cut) {
      std::fprintf(stderr, "pelu-query %s: \"%s\" taken as %s (%s)\n", kName,
                   QuotedInput(argument).c_str(), Quoted(field).c_str(),
                   dropped && cut ? "characters the field does not take dropped, cut at 20"
                   : dropped      ? "characters the field does not take dropped"
                                  : "cut at 20 characters");
    }
    Result r = LookUpWord(*dict, *state, field);
    allFound = allFound && r.found;
    // With --json these lines would break a reader that parses standard output line by line, so
    // they go to standard error.
    std::FILE* errors = options.json ? stderr : stdout;
    // The count belongs to this word alone, because the state was made afresh for it.
    for (int32_t e = 0; e < state->BadSelectorCount; ++e) std::fputs(kBadSelectorLine, errors);
    // Runs after LookUpWord has copied the forms and preview, since it reuses the state's
    // FormList.
    if (options.all) r.entries = Entries(*dict, *state);
    const std::string text = options.json ? Json(r, options.all) : Readable(r, options.all);
    std::fputs(text.c_str(), stdout);
  };
  if (!options.words.empty()) {
    for (const char* argument : options.words) lookUpOne(argument);
  } else {
    // Each answer is written before the next line is read, so that a
    // script can take turns with it.
    ForEachInputLine(stdin, kName, [&](const std::string& line) {
      lookUpOne(line);
      std::fflush(stdout);
    });
  }
  // Closed only after the last look-up, which may still read from it.
  file.Close();
  return allFound ? 0 : 1;
}

}  // namespace

// RunLookUp hands this same entry to ParseCommandOptions, so option errors and help are tied to
// the name and texts given here.
const QueryCommand kLookUpCommand = {
    kName,
    "lookup [--data FILE] [--json] [--all] [--] [WORD...]",
    kHelp,
    RunLookUp,
};

}  // namespace pelu
