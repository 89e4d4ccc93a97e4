/*
 * Turns lines of text into EntryPlan records and back into text. ReadTextSource cuts the text into
 * lines, ParseLine checks one line and fills a plan, and MergeRepeat folds a headword met before
 * into its earlier plan. The checking helpers answer with a message, empty for success, and
 * ReadTextSource puts the line number in front of it. AddPointerEntries is a separate pass over
 * the finished plans, since it must know every headword before it can judge a form.
 */
#include "builder/text_source.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "builder/capital_forms.h"
#include "builder/coded_word.h"
#include "builder/definition_compose.h"
#include "builder/definition_text.h"
#include "builder/dictionary_builder.h"
#include "builder/wordnet_entries.h"
#include "dictfile/code_page.h"
#include "dictfile/layout.h"
#include "soundkey/key_distance.h"

namespace pelu {
namespace {

// Checked for each line and again after a merge, because two lines within the limit can exceed it
// together: five forms and five different ones make ten.
constexpr size_t kMaxForms = 9;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Definition bytes from here up are the entry's markers, never text.
constexpr int kFirstMarkerByte = 0xE1;

// Strips spaces only. Tabs stay, which is how ParseLine notices a third one.
std::string Trim(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::string();
  size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(start, end - start + 1));
}

std::string Lower(const std::string& word) {
  std::string out = word;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes beyond ASCII can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// What keeps a stored definition from being one, or nothing.
std::string DefinitionProblem(const std::string& definition) {
  // ParseLine and MergeRepeat pass the stored bytes, one a character, so "é" counts once here and
  // not as its two UTF-8 bytes.
  if (static_cast<int>(definition.size()) > kMaxDefinitionLength)
    return "definition longer than 101 characters";
  if (FindDefinitionSplit(definition) < 0)
    return "definition of more than 50 characters has no space to split it at";
  return std::string();
}

// The definition in the window's character set: UTF-8 text, each character
// beyond ASCII stored as its byte of code page 437.  An empty result means
// success; else it says what cannot be stored.
std::string StoredDefinition(std::string_view text, std::string& stored) {
  size_t pos = 0;
  while (pos < text.size()) {
    // ReadUtf8 moves pos on, so the start is kept: the messages below need the first byte or the
    // whole character.
    const size_t at = pos;
    char32_t code = 0;
    if (!ReadUtf8(text, pos, code)) {
      char why[96];
      std::snprintf(why, sizeof why, "definition holds byte %02Xh, which is not UTF-8 text",
                    static_cast<unsigned char>(text[at]));
      return why;
    }
    if (code < 0x80) {
      if (!IsPlainTextChar(static_cast<char>(code))) {
        // A control character is named by its code: written raw, it would
        // act on the terminal that shows the message.
        char why[80];
        // 7Fh is below 80h but is a control character, so it is named by its code like those under
        // 20h.
        if (code >= 0x20 && code < 0x7F)
          std::snprintf(why, sizeof why, "definition holds a character that cannot be stored: '%c'",
                        static_cast<char>(code));
        else
          std::snprintf(why, sizeof why,
                        "definition holds a character that cannot be stored: U+%04X",
                        static_cast<unsigned>(code));
        return why;
      }
      stored += static_cast<char>(code);
      continue;
    }
    const int byte = CodePageByte(code);
    // A negative byte means the code page lacks the character. One from E1h up exists there but
    // would read as a marker: "ß" is E1h and is refused, "é" is 82h and is stored.
    if (byte < 0 || byte >= kFirstMarkerByte) {
      char number[16];
      std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
      return "definition holds a character that the window cannot show: '" +
             std::string(text.substr(at, pos - at)) + "' (" + number + ")";
    }
    stored += static_cast<char>(byte);
  }
  return std::string();
}

// Fills plan from one line; an empty result means success.
std::string ParseLine(std::string_view line, EntryPlan& plan) {
  // Stops at the first problem, leaving plan partly filled, so the caller must drop the plan when
  // a message comes back.
  size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return "no tab after the headword";
  std::string display = Trim(line.substr(0, tab));
  std::string_view rest = line.substr(tab + 1);
  size_t tab2 = rest.find('\t');
  std::string definition = Trim(rest.substr(0, tab2));
  // The test for npos matters: npos + 1 wraps to 0, and the definition would be read a second time
  // as the forms.
  std::string forms_text = tab2 == std::string_view::npos ? "" : Trim(rest.substr(tab2 + 1));
  if (forms_text.find('\t') != std::string::npos) return "more than three fields";

  plan.headword = Lower(display);
  if (plan.headword.size() > kMaxHeadwordLength) return "headword longer than 20 characters";
  if (!IsStorableWord(plan.headword))
    return "headword must be letters, apostrophes, spaces and hyphens, beginning with a letter";
  if (BeginsWithKomKon(plan.headword))
    return "a headword beginning with \"kom\" or \"kon\" is stored as \"com\"/\"con\"";
  // The plan keeps the word in lower case and only a type number for its capitals. Zero means no
  // type gives back the spelling on the line, so the entry is refused rather than shown
  // differently.
  if (display != plan.headword) {
    plan.capitalisation = CapitalisationTypeFor(plan.headword, display);
    if (plan.capitalisation == 0)
      return "no capitalisation type shows the headword as \"" + display + "\"";
  }

  if (definition.empty()) return "empty definition";
  std::string stored;
  if (std::string why = StoredDefinition(definition, stored); !why.empty()) return why;
  if (std::string why = DefinitionProblem(stored); !why.empty()) return why;
  plan.fixed = true;
  plan.definition = stored;

  size_t start = 0;
  // With "<=" a comma at the end still yields a last, empty piece, which is refused: for "a,"
  // start becomes 2, equal to the size. For "a" it becomes 2 against a size of 1 and the loop
  // ends.
  while (!forms_text.empty() && start <= forms_text.size()) {
    size_t comma = forms_text.find(',', start);
    if (comma == std::string::npos) comma = forms_text.size();
    std::string shown = Trim(std::string_view(forms_text).substr(start, comma - start));
    start = comma + 1;
    if (shown.empty()) return "empty word form";
    std::string form = Lower(shown);
    if (!IsStorableWord(form)) return "word form \"" + shown + "\" cannot be stored";
    if (BeginsWithKomKon(form)) return "word form \"" + shown + "\" begins with \"kom\" or \"kon\"";
    if (form == plan.headword) return "word form \"" + shown + "\" repeats the headword";
    if (plan.capitalisation != 0 || shown != form) {
      // The form's capitals are worked out together with the headword's, so the pair is passed and
      // the form is read back at index 1.
      std::vector<std::string> words = {plan.headword, form};
      if (DisplayWithCapitals(words, plan.capitalisation)[1] != shown)
        return "word form \"" + shown + "\" would not be shown so";
    }
    for (const FormRecord& f : plan.forms)
      if (f.word == form) return "word form \"" + shown + "\" given twice";
    plan.forms.push_back({form});
  }
  if (plan.forms.size() > kMaxForms) return "more than nine word forms";
  return std::string();
}

// A headword given again adds its definition to the entry's, after a
// semicolon, and its forms to the entry's; an empty result means success.
std::string MergeRepeat(EntryPlan& entry, const EntryPlan& repeat) {
  // Works on copies and writes to entry only once all checks have passed, so a refused repeat
  // leaves the earlier entry as it was. entry.line stays that of the first line, which the message
  // names.
  const std::string again = "headword of line " + std::to_string(entry.line) + " again: ";
  if (repeat.capitalisation != entry.capitalisation) return again + "shown with other capitals";
  const std::string definition = entry.definition + "; " + repeat.definition;
  if (std::string why = DefinitionProblem(definition); !why.empty())
    return again + "the definitions together: " + why;
  std::vector<FormRecord> forms = entry.forms;
  for (const FormRecord& form : repeat.forms) {
    // A form that an earlier line gave is dropped silently here, while one given twice on a single
    // line is an error in ParseLine.
    const bool listed = std::any_of(forms.begin(), forms.end(),
                                    [&](const FormRecord& f) { return f.word == form.word; });
    if (!listed) forms.push_back(form);
  }
  if (forms.size() > kMaxForms) return again + "more than nine word forms together";
  entry.definition = definition;
  entry.forms = std::move(forms);
  return std::string();
}

}  // namespace

std::vector<EntryPlan> ReadTextSource(std::string_view text, std::vector<std::string>& problems) {
  std::vector<EntryPlan> plans;
  // Holds indexes and not pointers, since plans may move its elements as it grows.
  std::unordered_map<std::string, size_t> lineOf;  // headword to its plan
  int number = 0;
  size_t pos = 0;
  // An editor's byte-order mark is no part of the first headword.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos = kByteOrderMark.size();
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // After a last line without a newline this is one past the size, and the loop condition ends
    // the walk.
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The blank test comes first so that line[0] is never read from an empty line. Skipped lines
    // still count in number, so messages match the editor's line numbers.
    if (Trim(line).empty() || line[0] == '#') continue;
    EntryPlan plan;
    std::string why = ParseLine(line, plan);
    if (!why.empty()) {
      problems.push_back("line " + std::to_string(number) + ": " + why);
      continue;
    }
    plan.line = number;
    plan.rank = number;
    if (auto it = lineOf.find(plan.headword); it != lineOf.end()) {
      why = MergeRepeat(plans[it->second], plan);
      if (!why.empty()) problems.push_back("line " + std::to_string(number) + ": " + why);
      continue;
    }
    // Only a line that parsed claims its headword, so after a refused one the next good line
    // becomes the entry. This comes before the push_back, which changes the size and moves the
    // headword away.
    lineOf.emplace(plan.headword, plans.size());
    plans.push_back(std::move(plan));
  }
  return plans;
}

void AddPointerEntries(std::vector<EntryPlan>& plans) {
  // Filled in full first, so that a form which is a headword further down is also seen.
  std::unordered_set<std::string> headwords;
  for (const EntryPlan& plan : plans) headwords.insert(plan.headword);
  std::vector<EntryPlan> out;
  for (EntryPlan& plan : plans) {
    const uint16_t bucket = BucketNumber(KeyOf(CodeWord(plan.headword)).c_str());
    std::vector<FormRecord> kept;
    std::vector<EntryPlan> pointers;
    for (FormRecord& form : plan.forms) {
      // A form whose look-up reads the headword's bucket is found there and needs no entry. The
      // insert stands last in the condition because it also claims the word: it must run only for
      // a form about to get its own entry, and a later word with the same form then keeps it.
      const std::vector<uint16_t> read = BucketsRead(CodeWord(form.word));
      // As the WordNet build does: one-word forms only, and none that is a
      // headword of its own.
      if (std::find(read.begin(), read.end(), bucket) != read.end() ||
          form.word.find_first_of(" -") != std::string::npos ||
          !headwords.insert(form.word).second) {
        kept.push_back(std::move(form));
        continue;
      }
      pointers.push_back(PointerEntry(plan, form));
    }
    plan.forms = std::move(kept);
    // The pointer entries are made from plan above, before it is moved from here, and follow their
    // word directly.
    out.push_back(std::move(plan));
    for (EntryPlan& p : pointers) out.push_back(std::move(p));
  }
  plans = std::move(out);
}

std::string FormatTextLine(const std::string& display, const std::string& definition,
                           const std::vector<std::string>& forms) {
  // Expects the definition in stored form, as EntryPlan holds it; the display and the forms are
  // written as given.
  std::string line = display + "\t" + CodePageToUtf8(definition);
  if (!forms.empty()) {
    line += "\t";
    for (size_t i = 0; i < forms.size(); ++i) line += (i ? ", " : "") + forms[i];
  }
  return line;
}

}  // namespace pelu
