/*
 * Turns one lexicon entry into text in two layouts that share a greedy line breaker. Both walk the
 * senses in the order given and restart the numbering whenever the part of speech differs from the
 * previous sense's, so senses must arrive grouped by part of speech or the numbers repeat. No
 * state is kept between calls.
 */
#include "lexicon/entry_text.h"

#include "lexicon/schema.h"

namespace pelu {
namespace {

constexpr int kDictWidth = 72;

// Starts every example with "; " so that the result can be put straight after a gloss; without
// examples it is empty and the gloss stays as it was.
std::string Quoted(const std::vector<std::string>& examples) {
  std::string out;
  for (const std::string& e : examples) out += "; \"" + e + "\"";
  return out;
}

std::string Joined(const std::vector<std::string>& words, const char* open, const char* close) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += ", ";
    out += open + w + close;
  }
  return out;
}

// "dict" letters for the parts of speech.
const char* DictPos(int pos) {
  switch (pos) {
    case kLexiconNoun:
      return "n";
    case kLexiconVerb:
      return "v";
    case kLexiconAdjective:
      return "adj";
    case kLexiconAdverb:
      return "adv";
    default:
      return "other";
  }
}

}  // namespace

std::string WrapText(const std::string& text, const std::string& first, const std::string& indent,
                     int width) {
  // Without a width the text is copied untouched, while the loop below shrinks runs of spaces to
  // one.
  if (width <= 0) return first + text + "\n";
  std::string out, line = first;
  bool line_empty = true;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = text.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The prefix counts towards the width, and a line may fill it exactly: with width 10, "1. one"
    // plus "two" makes 10 and stays. A line holding only its prefix takes any word, so an overlong
    // word never leaves a bare prefix line behind it.
    if (!line_empty && static_cast<int>(line.size() + 1 + word.size()) > width) {
      out += line + "\n";
      line = indent;
      line_empty = true;
    }
    if (!line_empty) line += ' ';
    line += word;
    line_empty = false;
    pos = end;
  }
  return out + line + "\n";
}

std::string DefineText(const LexiconEntry& entry, const std::string& word, int width) {
  std::string out = entry.headword;
  if (!entry.formOf.empty()) out += "  (" + word + " is a form of " + entry.formOf + ")";
  out += "\n";
  int pos = 0, number = 0;
  for (const LexiconSenseText& sense : entry.senses) {
    if (sense.pos != pos) {
      pos = sense.pos;
      number = 0;
      out += std::string("  ") + LexiconPosName(pos) + "\n";
    }
    const std::string label = "    " + std::to_string(++number) + ". ";
    // Follows the label's length, so the text still lines up once numbers reach two digits.
    const std::string indent(label.size(), ' ');
    out += WrapText(sense.gloss + Quoted(sense.examples), label, indent, width);
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"synonyms: ", &sense.synonyms},
        {"opposites: ", &sense.antonyms},
        {"similar to: ", &sense.similar},
        {"see also: ", &sense.seeAlso},
    };
    for (const auto& [name, list] : lists)
      if (!list->empty())
        out += WrapText(name + Joined(*list, "", ""), indent, indent + "  ", width);
  }
  return out;
}

std::string DictEntryText(const LexiconEntry& entry) {
  std::string out = "  " + entry.headword + "\n";
  int pos = 0, number = 0;
  for (const LexiconSenseText& sense : entry.senses) {
    std::string label = "      ";
    if (sense.pos != pos) {
      pos = sense.pos;
      number = 0;
      label += std::string(DictPos(pos)) + " ";
    }
    label += std::to_string(++number) + ": ";
    std::string text = sense.gloss + Quoted(sense.examples);
    // The headword leads the synonym list, so a size of 1 means there are no synonyms and the
    // bracket is dropped.
    std::vector<std::string> words = {entry.headword};
    words.insert(words.end(), sense.synonyms.begin(), sense.synonyms.end());
    if (words.size() > 1) text += " [syn: " + Joined(words, "{", "}") + "]";
    if (!sense.antonyms.empty()) text += " [ant: " + Joined(sense.antonyms, "{", "}") + "]";
    if (!sense.seeAlso.empty()) text += " [also: " + Joined(sense.seeAlso, "{", "}") + "]";
    // Labels differ in length, "      n 1: " being 11 bytes and "      2: " only 9, so each sense
    // gets its own indent.
    out += WrapText(text, label, std::string(label.size(), ' '), kDictWidth);
  }
  return out;
}

}  // namespace pelu
