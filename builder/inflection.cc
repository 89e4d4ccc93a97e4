#include "builder/inflection.h"

#include <algorithm>

namespace pelu {
namespace {

// The level up to which the word lists' comparatives are taken as they
// stand.
constexpr int kCommonFormLevel = 20;

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool EndsWith(const std::string& word, const char* tail) {
  std::string t(tail);
  return word.size() >= t.size() && word.compare(word.size() - t.size(), t.size(), t) == 0;
}

// Candidates for adding an ending that starts with a vowel ("ed", "ing",
// "er", "est"): as is, with a final "e" dropped, with the last consonant
// doubled, with "y" made "i" (not for "ing").
std::vector<std::string> VowelEndingCandidates(const std::string& w, const std::string& ending) {
  std::vector<std::string> out;
  if (w.empty()) return out;
  char last = w.back();
  if (last == 'e') {
    if (ending == "ing" && !EndsWith(w, "ee") && !EndsWith(w, "ye") && !EndsWith(w, "oe")) {
      if (EndsWith(w, "ie")) out.push_back(w.substr(0, w.size() - 2) + "ying");
      out.push_back(w.substr(0, w.size() - 1) + ending);
    } else if (ending != "ing") {
      out.push_back(w.substr(0, w.size() - 1) + ending);
    }
    out.push_back(w + ending);
    return out;
  }
  if (last == 'y' && w.size() > 1 && !IsVowel(w[w.size() - 2]) && ending != "ing") {
    out.push_back(w.substr(0, w.size() - 1) + "i" + ending);
    return out;
  }
  out.push_back(w + ending);
  if (w.size() >= 2 && !IsVowel(last) && last != 'w' && last != 'x' && last != 'y' &&
      IsVowel(w[w.size() - 2])) {
    // A word of one syllable doubles its last consonant ("manned", not
    // "maned"); a longer one mostly does not ("visited").
    int groups = 0;
    for (size_t i = 0; i < w.size(); ++i)
      if (IsVowel(w[i]) && (i == 0 || !IsVowel(w[i - 1]))) ++groups;
    if (groups == 1)
      out.insert(out.begin(), w + last + ending);
    else
      out.push_back(w + last + ending);
  }
  if (last == 'c') out.push_back(w + "k" + ending);
  return out;
}

std::vector<std::string> SibilantCandidates(const std::string& w) {
  if (w.empty()) return {};
  if (EndsWith(w, "s") || EndsWith(w, "x") || EndsWith(w, "z") || EndsWith(w, "ch") ||
      EndsWith(w, "sh"))
    return {w + "es", w + "ses", w + "zes"};
  if (w.back() == 'y' && w.size() > 1 && !IsVowel(w[w.size() - 2]))
    return {w.substr(0, w.size() - 1) + "ies"};
  if (w.back() == 'o') return {w + "es", w + "s"};
  return {w + "s"};
}

// Verbs whose past is the verb itself; their "-ed" words are other words
// ("putted" at golf).
constexpr const char* kUnchangedPast[] = {
    "bet",   "bid",    "burst",  "cast",  "cost", "cut",       "fit",      "hit",  "hurt",
    "let",   "put",    "quit",   "read",  "rid",  "set",       "shed",     "shut", "slit",
    "split", "spread", "thrust", "upset", "wet",  "broadcast", "forecast", "beat", "spit",
};

}  // namespace

Inflector::Inflector(const WordNet& wordnet, const WordLevels& levels, int max_level)
    : levels_(levels), maxLevel_(max_level) {
  for (int p = 0; p < kPartsOfSpeech; ++p)
    for (const auto& [form, base] : wordnet.exceptions[p])
      if (form != base) irregular_[p][base].push_back(form);
  for (const Lemma& lemma : wordnet.lemmas)
    if (!lemma.senses[static_cast<int>(PartOfSpeech::kVerb)].empty()) verbs_.insert(lemma.name);
  for (const auto& [form, base] : wordnet.exceptions[static_cast<int>(PartOfSpeech::kVerb)])
    if (form != base) verbForms_.insert(form);
  for (const Synset& synset : wordnet.synsets) {
    const std::string& gloss = synset.gloss;
    for (size_t i = 0; i < gloss.size();) {
      size_t end = i;
      while (end < gloss.size() && gloss[end] >= 'a' && gloss[end] <= 'z') ++end;
      if (end > i) glossWords_.insert(gloss.substr(i, end - i));
      i = end + 1;
    }
  }
}

bool Inflector::RegularPastOfAnother(const std::string& verb, const std::string& past) const {
  if (!EndsWith(past, "ed") || past.size() < 3) return false;
  std::string base = past.substr(0, past.size() - 1);  // "wined" is "wine" and "d"
  return base != verb && verbs_.count(base) > 0;
}

bool Inflector::Known(const std::string& word) const { return levels_.Level(word) <= maxLevel_; }

std::vector<WordForm> Inflector::RegularPlural(const std::string& head,
                                               const std::string& last) const {
  for (const std::string& c : SibilantCandidates(last))
    if (Known(c)) return {{head + c, FormKind::kPlural, false}};
  return {};
}

std::vector<WordForm> Inflector::NounForms(const std::string& word) const {
  std::vector<WordForm> out;
  auto it = irregular_[0].find(word);
  if (it != irregular_[0].end()) {
    // Many nouns with a foreign or old plural have the regular one too
    // ("cameras" beside "camerae", "brothers" beside "brethren"): the
    // regular one comes first where the lists know it.  Of a word that is a
    // verb too, the lists' "-s" word may be the verb's ("mans", "knifes").
    if (!verbs_.count(word)) out = RegularPlural("", word);
    for (const std::string& f : it->second)
      if (out.empty() || f != out.front().word) out.push_back({f, FormKind::kPlural, true});
    return out;
  }
  // A compound takes its plural on its last word, unless it is built with a
  // particle ("bill of fare", "man in the street").
  for (const char* particle : {" of ", " in ", " on ", " at ", " for ", " to ", " by ", " with ",
                               " from ", " de ", " la ", " le ", " du ", " the ", " and ", " a "})
    if (word.find(particle) != std::string::npos) return out;
  size_t space = word.rfind(' ');
  std::string head = space == std::string::npos ? "" : word.substr(0, space + 1);
  std::string last = space == std::string::npos ? word : word.substr(space + 1);
  auto lit = irregular_[0].find(last);
  if (!head.empty() && lit != irregular_[0].end()) {
    out.push_back({head + lit->second.front(), FormKind::kPlural, true});
    return out;
  }
  // "-man" makes "-men" where the lists know it and not "-mans" ("women",
  // but "humans").
  if (EndsWith(last, "man")) {
    std::string men = last.substr(0, last.size() - 2) + "en";
    if (Known(men) && levels_.Level(men) <= levels_.Level(last + "s")) {
      out.push_back({head + men, FormKind::kPlural, true});
      return out;
    }
  }
  out = RegularPlural(head, last);
  return out;
}

std::vector<WordForm> Inflector::VerbForms(const std::string& word) const {
  std::vector<WordForm> out;
  // A phrasal verb ("look up") inflects its first word.
  size_t space = word.find(' ');
  std::string verb = space == std::string::npos ? word : word.substr(0, space);
  std::string tail = space == std::string::npos ? "" : word.substr(space);
  auto add = [&](const std::string& f, FormKind kind, bool irregular) {
    out.push_back({f + tail, kind, irregular});
  };
  std::vector<std::string> irregular;
  if (auto it = irregular_[1].find(verb); it != irregular_[1].end()) irregular = it->second;
  auto first_known = [&](const std::vector<std::string>& candidates) -> std::string {
    for (const std::string& c : candidates)
      if (Known(c) || std::find(irregular.begin(), irregular.end(), c) != irregular.end()) return c;
    return "";
  };
  std::string third = first_known(SibilantCandidates(verb));
  if (!third.empty()) add(third, FormKind::kThirdPerson, false);
  std::vector<std::string> past_forms, ing_forms;
  for (const std::string& f : irregular) {
    if (f == third) continue;
    if (f == "am" || f == "are" || f == "is" || f == "has" || f == "does")
      add(f, FormKind::kPresent, true);
    else if (EndsWith(f, "ing"))
      ing_forms.push_back(f);
    else
      past_forms.push_back(f);
  }
  // A verb with irregular forms may have regular ones beside them ("sewed",
  // "sewn"; "worked", "wrought"); the word lists say which.
  {
    std::string past;
    bool unchanged = false;
    for (const char* v : kUnchangedPast) unchanged = unchanged || verb == v;
    // Beside irregular forms only a plain or doubled "-ed" counts: "be" and
    // "see" would otherwise give "bed" and "seed".
    if (!irregular.empty() && verb.back() != 'e' && !unchanged) {
      for (const std::string& c : VowelEndingCandidates(verb, "ed"))
        if (Known(c) && c.compare(0, verb.size(), verb) == 0 && !RegularPastOfAnother(verb, c)) {
          past = c;
          break;
        }
    }
    if (past.empty() && past_forms.empty() && !unchanged)
      past = first_known(VowelEndingCandidates(verb, "ed"));
    if (!past.empty() && std::find(past_forms.begin(), past_forms.end(), past) == past_forms.end())
      past_forms.insert(past_forms.begin(), past);
  }
  if (ing_forms.empty()) {
    std::string ing = first_known(VowelEndingCandidates(verb, "ing"));
    if (!ing.empty()) ing_forms.push_back(ing);
  }
  for (const std::string& f : past_forms) {
    // Of two past forms, the participle is the one in "n" ("written") or the
    // one with "u" where the other has "a" ("begun", "began").
    bool participle = false;
    if (past_forms.size() > 1) {
      participle = EndsWith(f, "n") || EndsWith(f, "ne");
      for (const std::string& other : past_forms) {
        if (other.size() != f.size() || other == f) continue;
        size_t diff = 0, at = 0;
        for (size_t i = 0; i < f.size(); ++i)
          if (f[i] != other[i]) ++diff, at = i;
        if (diff == 1 && f[at] == 'u' && other[at] == 'a') participle = true;
      }
    }
    add(f, participle ? FormKind::kPastParticiple : FormKind::kPast,
        std::find(irregular.begin(), irregular.end(), f) != irregular.end());
  }
  for (const std::string& f : ing_forms) add(f, FormKind::kPresentParticiple, false);
  return out;
}

bool Inflector::TakesComparativeEndings(const std::string& word) const {
  // A participle ("left", "crooked", "cunning") and a word in "-ful" take
  // "more" and "most".
  if (verbForms_.count(word) || EndsWith(word, "ed") || EndsWith(word, "ing") ||
      EndsWith(word, "ful"))
    return false;
  int syllables = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    const bool vowel = IsVowel(word[i]) || (word[i] == 'y' && i > 0);
    const bool after_vowel = i > 0 && (IsVowel(word[i - 1]) || (word[i - 1] == 'y' && i > 1));
    if (vowel && !after_vowel) ++syllables;
  }
  if (EndsWith(word, "e") && !EndsWith(word, "le") && syllables > 1) --syllables;  // "huge"
  // One syllable; or two, ending as "happy", "simple", "narrow", "clever".
  if (syllables <= 1) return true;
  return syllables == 2 && (EndsWith(word, "y") || EndsWith(word, "le") || EndsWith(word, "ow") ||
                            EndsWith(word, "er"));
}

std::vector<WordForm> Inflector::AdjectiveForms(const std::string& word) const {
  std::vector<WordForm> out;
  if (word.find(' ') != std::string::npos || word.find('-') != std::string::npos) return out;
  if (auto it = irregular_[2].find(word); it != irregular_[2].end()) {
    for (const std::string& f : it->second)
      out.push_back({f, EndsWith(f, "st") ? FormKind::kSuperlative : FormKind::kComparative, true});
    return out;
  }
  for (const char* ending : {"er", "est"}) {
    for (const std::string& c : VowelEndingCandidates(word, ending))
      if (Known(c)) {
        out.push_back(
            {c, ending[1] == 'r' ? FormKind::kComparative : FormKind::kSuperlative, false});
        break;
      }
  }
  // Both or neither: a lone "-er" word is usually another word ("setter").
  if (out.size() != 2) out.clear();
  // The word lists make "-er" and "-est" of almost any adjective
  // ("awkwarder", "lefter"), so English's own rule decides, unless the lists
  // hold the form among their commonest words or WordNet's own text uses it
  // ("cleverer than").
  auto attested = [&](const WordForm& f) {
    return levels_.Level(f.word) <= kCommonFormLevel || glossWords_.count(f.word) > 0;
  };
  if (!TakesComparativeEndings(word) && !std::any_of(out.begin(), out.end(), attested)) out.clear();
  return out;
}

std::vector<WordForm> Inflector::FormsOf(const Lemma& lemma) const {
  std::vector<WordForm> all;
  if (!lemma.senses[0].empty())
    for (WordForm& f : NounForms(lemma.name)) all.push_back(f);
  if (!lemma.senses[1].empty())
    for (WordForm& f : VerbForms(lemma.name)) all.push_back(f);
  if (!lemma.senses[2].empty())
    for (WordForm& f : AdjectiveForms(lemma.name)) all.push_back(f);
  std::vector<WordForm> out;
  for (WordForm& f : all) {
    if (f.word == lemma.name) continue;
    bool seen =
        std::any_of(out.begin(), out.end(), [&](const WordForm& o) { return o.word == f.word; });
    if (!seen) out.push_back(f);
  }
  return out;
}

}  // namespace pelu
