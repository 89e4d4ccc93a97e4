/*
 * Turns the plain text source into entry plans and formats entries back into such lines.
 * ReadTextSource cuts the text into lines and hands each to ParseLine with a fresh plan. ParseLine
 * splits the line at its tabs, checks headword, definition and word forms in that order, and
 * returns the first fault as text. A faulty line adds one numbered problem and no plan, so it does
 * not stop the lines after it.
 */
#include "tools/mkdict/text_source.h"

#include <cctype>
#include <cstdio>

#include "dictfile/layout.h"
#include "tools/mkdict/capital_forms.h"
#include "tools/mkdict/definition_compose.h"
#include "tools/mkdict/definition_text.h"
#include "tools/mkdict/wordnet_entries.h"

namespace pelu {
namespace {

constexpr size_t kMaxForms = 9;

// Strips spaces only: a tab stays, which is what lets ParseLine notice a fourth field.
std::string Trim(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::string();
  size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(start, end - start + 1));
}

std::string Lower(const std::string& word) {
  std::string out = word;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes from 80h up have where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The character that begins at text[i], quoted: a whole UTF-8 character,
// or a byte below 80h; any other byte as "byte E9h".
std::string CharacterAt(std::string_view text, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length = lead < 0x80                    ? 1
                  : lead >= 0xC2 && lead <= 0xDF ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  // This must come before the loop, which would otherwise read past the end. For "ab" followed by
  // a last byte C3h, i = 2 and length = 2 give 4 > 3, so the byte is named by its value.
  if (i + length > text.size()) length = 0;
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 0;
  if (length == 0) {
    char name[16];
    std::snprintf(name, sizeof name, "byte %02Xh", lead);
    return name;
  }
  return "'" + std::string(text.substr(i, length)) + "'";
}

// Fills plan from one line; an empty result means success.
std::string ParseLine(std::string_view line, EntryPlan& plan) {
  size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return "no tab after the headword";
  std::string display = Trim(line.substr(0, tab));
  std::string_view rest = line.substr(tab + 1);
  size_t tab2 = rest.find('\t');
  std::string definition = Trim(rest.substr(0, tab2));
  std::string forms_text = tab2 == std::string_view::npos ? "" : Trim(rest.substr(tab2 + 1));
  if (forms_text.find('\t') != std::string::npos) return "more than three fields";

  plan.headword = Lower(display);
  if (plan.headword.size() > kMaxHeadwordLength) return "headword longer than 20 characters";
  if (!IsStorableWord(plan.headword))
    return "headword must be letters, apostrophes, spaces and hyphens, beginning with a letter";
  if (BeginsWithKomKon(plan.headword))
    return "a headword beginning with \"kom\" or \"kon\" is stored as \"com\"/\"con\"";
  // A type is looked up only where the spelling has capitals; 0 means that none fits.
  if (display != plan.headword) {
    plan.capitalisation = CapitalisationTypeFor(plan.headword, display);
    if (plan.capitalisation == 0)
      return "no capitalisation type shows the headword as \"" + display + "\"";
  }

  if (definition.empty()) return "empty definition";
  for (size_t i = 0; i < definition.size(); ++i)
    if (!IsPlainTextChar(definition[i]))
      return "definition holds a character that cannot be stored: " + CharacterAt(definition, i);
  if (static_cast<int>(definition.size()) > kMaxDefinitionLength)
    return "definition longer than 101 characters";
  if (FindDefinitionSplit(definition) < 0)
    return "definition of more than 50 characters has no space to split it at";
  plan.fixed = true;
  plan.definition = definition;

  size_t start = 0;
  // The <= catches a trailing comma: for "a," the first turn leaves start = 2, equal to the size,
  // and the second finds an empty form. After a last form without a comma, start is size + 1 and
  // the loop ends.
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
    // The headword's capitalisation type serves its forms too, so the form is shown through that
    // type, at index 1 after the headword, and must come out as it was typed.
    if (plan.capitalisation != 0 || shown != form) {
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

}  // namespace

std::vector<EntryPlan> ReadTextSource(std::string_view text, std::vector<std::string>& problems) {
  std::vector<EntryPlan> plans;
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // Trim leaves a carriage return alone, so it goes here; else a blank line of a CRLF file would
    // reach ParseLine.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trim(line).empty() || line[0] == '#') continue;
    EntryPlan plan;
    std::string why = ParseLine(line, plan);
    if (!why.empty()) {
      problems.push_back("line " + std::to_string(number) + ": " + why);
      continue;
    }
    plan.line = number;
    // Skipped and rejected lines are counted too, so ranks rise in file order but may have gaps.
    plan.rank = number;
    plans.push_back(std::move(plan));
  }
  return plans;
}

// Nothing is checked here and no newline is added. The space after each comma is lost again in
// ParseLine's Trim.
std::string FormatTextLine(const std::string& display, const std::string& definition,
                           const std::vector<std::string>& forms) {
  std::string line = display + "\t" + definition;
  if (!forms.empty()) {
    line += "\t";
    for (size_t i = 0; i < forms.size(); ++i) line += (i ? ", " : "") + forms[i];
  }
  return line;
}

}  // namespace pelu
