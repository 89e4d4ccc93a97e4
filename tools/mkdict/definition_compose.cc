/*
 * Works out how much of a WordNet gloss an entry can carry. GlossDefinitions breaks a gloss into
 * cleaned clauses, which can serve as the senses of a DefinitionSource. ComposeDefinition then
 * takes the prefixes that ClauseCuts offers for a sense, tries them from the longest down against
 * the caller's fits test, and adds further senses and synonyms in the room that is left.
 * FindDefinitionSplit finds where a long text breaks into two lines. The functions share no state
 * but the constant word lists, so the result depends on the arguments alone.
 */
#include "tools/mkdict/definition_compose.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "tools/mkdict/definition_text.h"

namespace pelu {
namespace {

// Words before which a definition may be cut: what follows them only
// narrows what comes before.
constexpr const char* kCutBefore[] = {
    " or ",     " and ",       " that ",      " which ",  " who ",     " whose ",  " when ",
    " where ",  " while ",     " especially ", " usually ", " typically ", " often ", " e.g.",
    " such as ", " as ",       " with ",      " without ", " in ",     " for ",    " by ",
    " from ",   " on ",        " at ",        " into ",   " through ", " because ", " but ",
    " than ",   " esp. ",      " having ",    " used ",   " being ",   " etc",
};

// Takes spaces and open punctuation off the end but only spaces off the front: "power, (" becomes
// "power". A text of nothing else becomes empty.
std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == ',' || text.back() == ';' ||
                           text.back() == ':' || text.back() == '('))
    text.pop_back();
  size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// Copies what stands at depth 0, so nested parentheses go as a whole. A closing one without an
// opening one is kept, and an opening one that is not closed takes the rest of the text with it.
std::string WithoutParentheses(const std::string& text) {
  std::string out;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (depth == 0) out += c;
    if (c == ')' && depth > 0) --depth;
  }
  // Taking an aside out leaves its spaces behind. This pass joins double spaces and pulls a comma
  // or semicolon back to its word: "muscle (of the arm), large" is "muscle , large" after the
  // first pass and "muscle, large" after this one.
  std::string closed;
  for (char c : out) {
    if (c == ' ' && (closed.empty() || closed.back() == ' ')) continue;
    if ((c == ',' || c == ';') && !closed.empty() && closed.back() == ' ') closed.pop_back();
    closed += c;
  }
  return Trim(closed);
}

// Rejects a prefix that was cut inside an aside. A closing parenthesis before its opening one
// fails at once, even if the counts would come out even.
bool Balanced(const std::string& text) {
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return false;
  }
  return depth == 0;
}

// Words that leave a cut hanging when they end it.
constexpr const char* kHangingWords[] = {
    "a",     "an",   "the",   "of",     "to",    "in",     "on",       "at",   "by",
    "for",   "with", "from",  "and",    "or",    "that",   "which",    "who",  "such",
    "as",    "used", "being", "is",     "are",   "was",    "were",     "its",  "their",
    "his",   "her",  "into",  "than",   "especially", "usually", "relating", "any",
    "some",  "very", "more",  "most",   "not",   "be",     "has",      "have", "this",
    "these", "those", "but",  "so",     "esp.",  "e.g.",   "etc",      "when", "where",
};

// Words too general to define anything alone.
constexpr const char* kGeneralWords[] = {
    "person", "someone", "something", "one", "thing", "act", "state", "kind", "type",
    "part", "member", "people", "place", "time", "way", "quality", "condition", "process",
    "device", "object", "individual", "group", "anything", "somebody", "form", "action",
};

// Compares whole words, capitals included. An empty word is not hanging, which is what ends the
// loop in Unhang when no text is left.
bool IsHanging(std::string_view word) {
  for (const char* w : kHangingWords)
    if (word == w) return true;
  return false;
}

// Drops hanging words from the end of a cut.
std::string Unhang(std::string text) {
  // One word goes per round, and trimming comes first so that punctuation does not hide the next
  // one: "state of being the" loses "the", "being" and "of" and ends as "state".
  for (;;) {
    text = Trim(text);
    size_t space = text.rfind(' ');
    std::string_view last = space == std::string::npos ? std::string_view(text)
                                                       : std::string_view(text).substr(space + 1);
    if (!IsHanging(last)) return text;
    text = space == std::string::npos ? std::string() : text.substr(0, space);
  }
}

// Whether a cut says something: some word in it is neither hanging nor
// too general.
bool SaysSomething(const std::string& text) {
  // Looks at the words between single spaces and stops at the first one that counts. "any person"
  // fails, as "any" is hanging and "person" too general, while "male person" passes on "male".
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string_view word = std::string_view(text).substr(start, end - start);
    bool general = IsHanging(word);
    for (const char* g : kGeneralWords)
      if (word == g) general = true;
    if (!general) return true;
    start = end + 1;
  }
  return false;
}

// Puts text itself and its usable prefixes into cuts; the set keeps a prefix once even when
// several boundaries lead to it. The whole text goes in untested, so the rules for prefixes do not
// apply to it.
void AddCuts(const std::string& text, std::set<std::string>& cuts) {
  if (text.empty()) return;
  cuts.insert(text);
  for (size_t i = 1; i < text.size(); ++i) {
    bool boundary = false;
    // The words of kCutBefore begin with a space, so i stands on the character before the word and
    // the prefix up to i ends without that space. Reading text[i + 1] at the last character gives
    // the string's terminating zero.
    if (text[i] == ',' || text[i] == ';' || (text[i] == ' ' && text[i + 1] == '(')) boundary = true;
    for (const char* word : kCutBefore)
      if (text.compare(i, std::char_traits<char>::length(word), word) == 0) boundary = true;
    // "such as" introduces examples of what came before the "such".
    if (boundary && text.compare(i, 4, " as ") == 0 && i >= 4 && text.compare(i - 4, 4, "such") == 0)
      boundary = false;
    if (!boundary) continue;
    std::string prefix = Unhang(text.substr(0, i));
    // A cut keeps at least two words: one word alone rarely defines.
    if (prefix.size() >= 3 && prefix.find(' ') != std::string::npos && Balanced(prefix) &&
        SaysSomething(prefix))
      cuts.insert(prefix);
  }
}

// Drops one lower-case article, provided at least three characters remain: "a dog" becomes "dog",
// but "a ox" stays as it is.
std::string DropArticle(const std::string& text) {
  for (const char* article : {"a ", "an ", "the "}) {
    size_t n = std::char_traits<char>::length(article);
    if (text.size() > n + 2 && text.compare(0, n, article) == 0) return text.substr(n);
  }
  return text;
}

}  // namespace

std::vector<std::string> GlossDefinitions(const std::string& gloss) {
  // Without a quotation mark find gives npos, and substr then takes the whole gloss.
  std::string part = gloss.substr(0, gloss.find('"'));
  std::vector<std::string> out, later;
  size_t start = 0;
  while (start <= part.size()) {
    size_t end = part.find(';', start);
    if (end == std::string::npos) end = part.size();
    std::string clause = Trim(CleanText(part.substr(start, end - start)));
    // A leading label such as "(biology)" says where the word is used, not
    // what it means.
    while (!clause.empty() && clause[0] == '(') {
      // A label that is not closed ends the loop; without this break the same clause would be
      // tested for ever.
      size_t close = clause.find(')');
      if (close == std::string::npos) break;
      clause = Trim(clause.substr(close + 1));
    }
    // Comes after the labels are gone, because an article behind a label is not at the start of
    // the clause until then.
    clause = DropArticle(clause);
    start = end + 1;
    // Clauses that only qualify another ("especially of muscles") come last.
    bool qualifier = false;
    // Openings are compared as plain prefixes, which is why "or " and "and " carry a space:
    // "organ" must not count as a qualifier.
    for (const char* opening : {"especially", "usually", "often", "sometimes", "e.g.", "i.e.",
                                "as in", "also", "or ", "and ", "esp.", "etc", "used ", "("})
      if (clause.compare(0, std::char_traits<char>::length(opening), opening) == 0) qualifier = true;
    // Also drops the empty clause that a semicolon at the end leaves. start has moved on already,
    // so skipping is harmless.
    if (clause.size() < 2) continue;
    if (qualifier)
      later.push_back(clause);
    else
      out.push_back(clause);
  }
  out.insert(out.end(), later.begin(), later.end());
  return out;
}

// Cuts the text once as it stands and once without its asides, so a cut can also reach past a
// parenthesis. The set delivers the cuts in alphabetical order and the stable sort keeps that
// order among equal lengths, so the same text gives the same list each time. An empty text gives
// an empty list.
std::vector<std::string> ClauseCuts(const std::string& text) {
  std::set<std::string> cuts;
  AddCuts(text, cuts);
  AddCuts(WithoutParentheses(text), cuts);
  std::vector<std::string> out(cuts.begin(), cuts.end());
  std::stable_sort(out.begin(), out.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  return out;
}

int FindDefinitionSplit(const std::string& text) {
  const int n = static_cast<int>(text.size());
  if (n <= 50) return 0;
  int best = -1, best_clause = -1;
  for (int s = 20; s <= 50 && s < n; ++s) {
    // The second line holds n - s - 1 characters, as the space itself is not shown. With 50 on
    // each side the longest text that can be split has 101.
    if (text[s] != ' ' || n - s - 1 > 50) continue;
    best = s;
    if (text[s - 1] == ';' || text[s - 1] == ',') best_clause = s;
  }
  // The last suitable space wins within each kind. In a text of 67 characters with spaces at 42,
  // after a semicolon, and at 48, best ends as 48 but the clause boundary 42 is returned.
  return best_clause > 0 ? best_clause : best;
}

std::string ComposeDefinition(const DefinitionSource& source,
                              const std::function<bool(const std::string&)>& fits) {
  // The longest cut of text that still fits after head.
  auto longest = [&](const std::string& head, const std::string& text) -> std::string {
    // The cuts come shortest first, so the loop runs from the back and the first one that fits is
    // the longest. It is tested joined to head but returned alone; the caller adds the separator.
    std::vector<std::string> cuts = ClauseCuts(text);
    for (size_t i = cuts.size(); i-- > 0;) {
      std::string candidate = head.empty() ? cuts[i] : head + "; " + cuts[i];
      if (fits(candidate)) return cuts[i];
    }
    return std::string();
  };
  std::string text;
  // Finds the leading sense. Senses passed over here did not fit in any cut even alone, so they
  // are not tried again below.
  size_t first = 0;
  for (; first < source.senses.size(); ++first) {
    text = longest("", source.senses[first]);
    if (!text.empty()) break;
  }
  if (text.empty()) return text;
  std::vector<std::string> extras;
  for (size_t i = first + 1; i < source.senses.size(); ++i) extras.push_back(source.senses[i]);
  // Tries three synonyms, then two, then one, and adds the first list that fits. If not even one
  // fits, text stays as it is.
  auto add_synonyms = [&]() {
    for (size_t count = std::min<size_t>(3, source.synonyms.size()); count > 0; --count) {
      std::string list;
      for (size_t i = 0; i < count; ++i) list += (i ? ", " : "") + source.synonyms[i];
      if (fits(text + "; " + list)) {
        text += "; " + list;
        return;
      }
    }
  };
  // With two or more further senses the synonyms go in after the first of them; with one or none
  // they come after the loop. Synonyms are thus tried once.
  for (size_t i = 0; i < extras.size(); ++i) {
    if (i == 1) add_synonyms();
    // Further senses go without their asides.
    std::string cut = longest(text, WithoutParentheses(extras[i]));
    // A cut under 8 characters or one already contained in the text is not worth the room and is
    // left out.
    if (cut.size() >= 8 && text.find(cut) == std::string::npos) text += "; " + cut;
  }
  if (extras.size() <= 1) add_synonyms();
  return text;
}

}  // namespace pelu
