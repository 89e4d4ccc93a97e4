#include "builder/definition_compose.h"

#include <algorithm>
#include <string_view>

#include "builder/definition_text.h"
#include "dictfile/layout.h"

namespace pelu {
namespace {

// Words before which the rest of a gloss only narrows what comes before:
// relative clauses and qualifiers.
constexpr const char* kQualifierOpenings[] = {
    " that ",       " which ",      " who ",      " whom ",          " whose ",      " where ",
    " when ",       " especially ", " usually ",  " typically ",     " often ",      " sometimes ",
    " esp. ",       " e.g.",        " i.e.",      " such as ",       " etc",         " as in ",
    " mainly ",     " chiefly ",    " mostly ",   " particularly ",  " commonly ",   " normally ",
    " generally ",  " located ",    " found ",    " situated ",      " consisting ", " containing ",
    " living ",     " growing ",    " native ",   " characterized ", " occurring ",  " resembling ",
    " belonging ",  " bearing ",    " lying ",    " extending ",     " having ",     " including ",
    " as well as ", " in which ",   " by which ", " on which ",      " to which ",   " for which ",
    " from which ", " with which ", " at which ", " through which ", " is a ",
};

// Participles that open a qualifier after a noun.
constexpr const char* kParticiples[] = {
    "giving",    "showing",    "serving",    "carrying",   "producing", "providing", "involving",
    "using",     "making",     "forming",    "causing",    "allowing",  "requiring", "holding",
    "used",      "made",       "called",     "known",      "designed",  "intended",  "worn",
    "attached",  "based",      "derived",    "obtained",   "caused",    "performed", "given",
    "provided",  "produced",   "associated", "considered", "regarded",  "written",   "done",
    "taken",     "held",       "defined",    "equipped",   "bordered",  "arranged",  "populated",
    "inhabited", "remembered", "noted",
};

// "-ing" words that are no participles opening a qualifier.
constexpr const char* kNotParticiples[] = {
    "during",    "including",  "something", "anything", "everything", "nothing",
    "according", "concerning", "regarding", "morning",  "evening",    "building",
    "clothing",  "string",     "spring",    "thing",    "king",       "ring",
    "wing",      "ceiling",    "offspring", "pudding",  "stocking",
};

// Words that may follow a comma when what comes after it only qualifies:
// relative and qualifying words, prepositions that open an aside.
constexpr const char* kAfterCommaOpenings[] = {
    "that ",    "which ",     "who ",      "whose ",     "where ",   "when ",   "especially ",
    "usually ", "typically ", "often ",    "sometimes ", "esp. ",    "e.g.",    "i.e.",
    "such as ", "as ",        "etc",       "mainly ",    "chiefly ", "mostly ", "particularly ",
    "found ",   "native ",    "formerly ", "also ",      "having ",  "being ",  "used ",
    "or ",      "in ",        "from ",     "with ",      "by ",      "of ",     "for ",
};

// Words that open a relative clause.
constexpr const char* kRelativeWords[] = {"that", "which", "who", "whom", "whose", "where", "when"};

// Verbs whose object an "-ing" word is ("involves using his head").
constexpr const char* kVerbsTakingIng[] = {
    "involve", "involves", "require", "requires", "include", "includes", "mean",  "means",
    "avoid",   "avoids",   "enjoy",   "enjoys",   "keep",    "keeps",    "start", "starts",
    "stop",    "stops",    "begin",   "begins",   "like",    "likes",    "love",  "loves",
};

// Adverbs that open a qualifier of what follows them ("often variegated").
constexpr const char* kQualifyingAdverbs[] = {"especially", "usually", "often", "sometimes",
                                              "mainly"};

// Adverbs that qualify the participle after them ("best known for").
constexpr const char* kDegreeAdverbs[] = {
    "best", "well",       "better", "widely",  "commonly", "formerly", "newly", "recently",
    "once", "originally", "mostly", "chiefly", "mainly",   "usually",  "often"};

// Objects after which a participle completes the verb ("get it done").
constexpr const char* kObjectPronouns[] = {"it", "them", "him", "her", "you", "us", "me"};

// Verbs after which a participle is part of the verb ("has been used").
constexpr const char* kHelperVerbs[] = {
    "be", "been", "being", "is", "are", "was", "were", "has", "have", "had", "get", "gets", "got",
};

// Words that leave a piece hanging when they end it.
constexpr const char* kHangingWords[] = {
    "a",       "an",       "the",     "of",      "to",      "in",      "on",     "at",
    "by",      "for",      "with",    "from",    "and",     "or",      "that",   "which",
    "who",     "such",     "as",      "used",    "being",   "is",      "are",    "was",
    "were",    "its",      "their",   "his",     "her",     "into",    "than",   "especially",
    "usually", "relating", "any",     "some",    "very",    "more",    "most",   "not",
    "be",      "has",      "have",    "this",    "these",   "those",   "but",    "so",
    "esp.",    "e.g.",     "etc",     "when",    "where",   "your",    "one's",  "our",
    "my",      "like",     "about",   "between", "through", "over",    "under",  "while",
    "whilst",  "although", "because", "if",      "after",   "before",  "since",  "until",
    "whether", "though",   "once",    "unless",  "upon",    "without", "toward", "towards",
    "against", "among",    "across",  "around",  "behind",  "beyond",  "during", "within",
    "onto",    "off",      "having",  "whose",   "one",
};

// Words too general to define anything alone.
constexpr const char* kGeneralWords[] = {
    "person",  "someone",  "something", "one",     "thing",  "act",     "state",
    "kind",    "type",     "part",      "member",  "people", "place",   "time",
    "way",     "quality",  "condition", "process", "device", "object",  "individual",
    "group",   "anything", "somebody",  "form",    "action", "various", "numerous",
    "several", "many",     "other",     "certain", "manner", "ways",
};

// Words of the labels that say how a word is used rather than what it means.
constexpr const char* kLabelWords[] = {
    "extended",
    "meanings",
    "meaning",
    "primarily",
    "chiefly",
    "mainly",
    "temporal",
    "spatial",
    "sense",
    "senses",
    "quantifier",
    "intensifier",
    "informal",
    "formal",
    "slang",
    "term",
    "colloquial",
    "nonstandard",
    "archaic",
    "literary",
    "usage",
    "used",
    "figuratively",
    "figurative",
    "often",
    "usually",
    "sometimes",
    "especially",
    "a",
    "an",
    "the",
    "of",
    "in",
    "british",
    "obsolete",
    "offensive",
    "disparaging",
    "derogatory",
    "vulgar",
    "euphemism",
    "euphemistic",
    "old-fashioned",
    "dated",
    "emphatic",
    "ethnic",
    "slur",
    "humorous",
    "ironic",
    "as",
    "and",
    "or",
};

template <size_t N>
bool IsOneOf(std::string_view word, const char* const (&words)[N]) {
  for (const char* w : words)
    if (word == w) return true;
  return false;
}

bool IsParticiple(std::string_view word) {
  if (IsOneOf(word, kParticiples)) return true;
  // "(writing or pictures ...)" opens an aside, not a participle.
  return word.size() > 5 && word[0] >= 'a' && word[0] <= 'z' && word.ends_with("ing") &&
         !IsOneOf(word, kNotParticiples);
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string Trim(std::string text) {
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == ',' || text.back() == ';' || text.back() == ':'))
    text.pop_back();
  size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

bool Balanced(std::string_view text) {
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return false;
  }
  return depth == 0;
}

// Whether a shortened piece stands on its own: two words at least, one of
// them neither hanging nor too general, and not ending on a hanging word.
bool StandsAlone(std::string_view text) {
  std::vector<std::string_view> words = Words(text);
  if (words.empty()) return false;
  // "woven by (or as if by)" hangs on the "by" inside.
  std::string_view last = words.back();
  while (!last.empty() && last.back() == ')') last.remove_suffix(1);
  if (words.size() < 2 || IsOneOf(last, kHangingWords)) return false;
  // "of waves", "of a situation": what a sense is said of, not what it is.
  if (words.front() == "of" && words.size() <= 3) return false;
  // A relative clause needs two words at least ("exchange where security"),
  // three after a preposition ("factor by which a quantity").
  for (size_t k = words.size(); k-- > 0;)
    if (IsOneOf(words[k], kRelativeWords)) {
      const bool after_preposition = k > 0 && IsOneOf(words[k - 1], kHangingWords);
      if (words.size() - k - 1 < (after_preposition ? 3u : 2u)) return false;
      break;
    }
  for (std::string_view w : words)
    if (!IsOneOf(w, kHangingWords) && !IsOneOf(w, kGeneralWords)) return true;
  return false;
}

bool IsLabel(std::string_view clause) {
  std::vector<std::string_view> words = Words(clause);
  if (words.empty()) return true;
  for (std::string_view w : words)
    if (!IsOneOf(w, kLabelWords)) return false;
  return true;
}

bool StartsWith(std::string_view text, size_t at, const char* opening) {
  return text.compare(at, std::char_traits<char>::length(opening), opening) == 0;
}

std::string DropArticle(const std::string& text) {
  for (const char* article : {"a ", "an ", "the "}) {
    size_t n = std::char_traits<char>::length(article);
    if (text.size() > n + 2 && text.compare(0, n, article) == 0) return text.substr(n);
  }
  return text;
}

bool Contains(const std::vector<std::string>& pieces, const std::string& piece) {
  return std::find(pieces.begin(), pieces.end(), piece) != pieces.end();
}

// Whether piece says again what one of pieces says: the one holds the other.
bool Repeats(const std::vector<std::string>& pieces, const std::string& piece) {
  for (const std::string& p : pieces)
    if (p.find(piece) != std::string::npos || piece.find(p) != std::string::npos) return true;
  return false;
}

// Whether the "that" at text[at] opens a relative clause that qualifies.
// Not after "such" or "so", where it brings the result ("shaped in such a
// way that ..."); nor after a verb, where it says what was said or held
// ("politician who proposed that ...", "interpretation holding that ...",
// "used to indicate that ..."); nor inside a "that" clause ("theory that
// postulates that ...", "that part of the flight that begins ...").
bool ThatOpensQualifier(const std::string& text, size_t at) {
  std::vector<std::string_view> before = Words(std::string_view(text).substr(0, at));
  if (before.empty()) return true;
  for (size_t k = before.size() > 4 ? before.size() - 4 : 0; k < before.size(); ++k)
    if (before[k] == "such" || before[k] == "so") return false;
  const std::string_view last = before.back();
  return !last.ends_with("ed") && !last.ends_with("ing") &&
         !(before.size() >= 2 && before[before.size() - 2] == "to") &&
         std::find(before.begin(), before.end(), "that") == before.end();
}

// Whether the participle after the space at text[at] opens a qualifier
// after a noun ("letter giving news", "store selling groceries").  Where the
// "-ing" word is the noun itself ("tough protective covering"), what is left
// ends on a modifier, which a source that knows the words rejects.
bool ParticipleOpensQualifier(const std::string& text, size_t at) {
  std::string_view rest = std::string_view(text).substr(at + 1);
  std::string_view word = rest.substr(0, rest.find(' '));
  if (!IsParticiple(word)) return false;
  std::string_view after = word.size() < rest.size() ? rest.substr(word.size() + 1) : "";
  // Not where the "-ing" word is a noun: the last word, or one with "of", a
  // parenthesis or a participle after it ("regular breathing", "upper
  // rigging of a ship", "exact timing (as of a race)", "classroom teaching
  // involving a team").
  if (word.ends_with("ing") && !IsOneOf(word, kParticiples) &&
      (after.empty() || after.starts_with("of ") || after.starts_with("(") ||
       IsParticiple(after.substr(0, after.find(' ')))))
    return false;
  // Nor where it completes the word before: a helper verb ("has been used"),
  // a pronoun object ("get it done"), a verb that takes an "-ing" object
  // ("involves using"), a degree adverb ("best known"), an "-ing" word
  // ("processing used materials"), a compound modifier ("stout-bodied
  // biting fly") or an infinitive ("to make printing type"); nor after a
  // comma, where the list of openings decides.
  std::vector<std::string_view> before = Words(std::string_view(text).substr(0, at));
  if (before.empty()) return true;
  const std::string_view last = before.back();
  return !IsOneOf(last, kHelperVerbs) && !IsOneOf(last, kObjectPronouns) &&
         !IsOneOf(last, kVerbsTakingIng) && !IsOneOf(last, kDegreeAdverbs) &&
         !last.ends_with("ing") && !last.ends_with(",") &&
         last.find('-') == std::string_view::npos &&
         !(before.size() >= 2 && before[before.size() - 2] == "to");
}

// A parenthesis that quotes a word (`forth' in "from a place (`forth' is
// obsolete)") is a note on that word's usage, not on the meaning.
std::string WithoutWordNotes(std::string clause) {
  for (size_t open = clause.find('('); open != std::string::npos; open = clause.find('(', open)) {
    const size_t close = clause.find(')', open);
    if (close == std::string::npos) break;
    if (clause.find('`', open) > close) {
      ++open;
      continue;
    }
    size_t from = open, to = close + 1;
    while (from > 0 && clause[from - 1] == ' ') --from;
    clause.erase(from, to - from);
    open = from;
  }
  return clause;
}

}  // namespace

std::vector<std::string> GlossDefinitions(const std::string& gloss) {
  std::string part = gloss.substr(0, gloss.find('"'));
  std::vector<std::string> out, qualifiers;
  size_t start = 0;
  while (start <= part.size()) {
    size_t end = part.find(';', start);
    if (end == std::string::npos) end = part.size();
    std::string clause = Trim(WithoutWordNotes(CleanText(part.substr(start, end - start))));
    start = end + 1;
    // A leading label such as "(biology)" says where the word is used, not
    // what it means.
    while (!clause.empty() && clause[0] == '(') {
      size_t close = clause.find(')');
      if (close == std::string::npos) break;
      clause = Trim(clause.substr(close + 1));
    }
    // A parenthesis after the article belongs to the phrase ("a (usually
    // rectangular) container"), where one opening a clause qualifies.
    const std::string bare = DropArticle(clause);
    const bool opens_after_article = bare.size() < clause.size() && StartsWith(bare, 0, "(");
    clause = bare;
    if (clause.size() < 2 || !Balanced(clause) || IsLabel(clause)) continue;
    bool qualifier = false;
    for (const char* opening :
         {"especially", "usually", "often", "sometimes", "e.g.", "i.e.", "as in", "also", "or ",
          "and ", "esp.", "etc", "(", "used of ", "as of "})
      if (StartsWith(clause, 0, opening) && !opens_after_article) qualifier = true;
    (qualifier ? qualifiers : out).push_back(clause);
  }
  // A gloss made only of such clauses ("and nothing more", of "merely")
  // keeps them: they are all it says.
  if (out.empty()) out = qualifiers;
  return out;
}

bool IsQualifyingAdverb(std::string_view word) { return IsOneOf(word, kQualifyingAdverbs); }

std::string WithoutAsides(const std::string& text) {
  std::string out = text;
  size_t open = out.find(" (");
  while (open != std::string::npos) {
    const size_t close = out.find(')', open);
    if (close == std::string::npos) break;
    const std::string_view inside = std::string_view(out).substr(open + 2, close - open - 2);
    const bool mid = close + 2 < out.size() && out[close + 1] == ' ' && open > 0;
    if (!mid || inside.find(' ') == std::string_view::npos ||
        inside.find('(') != std::string_view::npos) {
      open = out.find(" (", open + 1);
      continue;
    }
    out.erase(open, close + 1 - open);
    open = out.find(" (", open);
  }
  return out;
}

std::vector<std::string> QualifierCuts(const std::string& text) {
  std::vector<std::string> out = {text};
  for (size_t i = text.size(); i-- > 1;) {
    bool cut = false;
    // Before a parenthesis that ends the text or is followed by a qualifier;
    // one in the middle ("soft thin (usually translucent) paper") is not
    // where the rest qualifies.
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == '(') {
      size_t close = text.find(')', i);
      cut = close == std::string::npos || close + 1 == text.size() || text[close + 1] == ',';
      for (const char* opening : kQualifierOpenings)
        if (close != std::string::npos && StartsWith(text, close + 1, opening)) cut = true;
      if (close != std::string::npos && close + 2 < text.size() && text[close + 1] == ' ') {
        std::string_view rest = std::string_view(text).substr(close + 2);
        std::string_view next = rest.substr(0, rest.find(' '));
        if (IsParticiple(next) || (next.size() > 4 && next.ends_with("ed"))) cut = true;
      }
    }
    if (text[i] == ',' && i + 2 < text.size() && text[i + 1] == ' ')
      for (const char* opening : kAfterCommaOpenings)
        if (StartsWith(text, i + 2, opening)) cut = true;
    for (const char* opening : kQualifierOpenings)
      if (StartsWith(text, i, opening)) cut = true;
    // "such as" brings examples of what comes before "such".
    if (cut && StartsWith(text, i, " as ") && i >= 4 && text.compare(i - 4, 4, "such") == 0)
      cut = false;
    if (cut && StartsWith(text, i, " that ") && !ThatOpensQualifier(text, i)) cut = false;
    if (!cut && text[i] == ' ' && ParticipleOpensQualifier(text, i)) cut = true;
    // The last of a list ("a whining, ringing, or whistling sound") is no
    // qualifier.
    if (cut && text[i] == ',' &&
        (StartsWith(text, i + 2, "or ") || StartsWith(text, i + 2, "and ")) &&
        text.rfind(',', i - 1) != std::string::npos)
      cut = false;
    // An adverb after an "-ing" word qualifies its object ("given to
    // exercising usually unwarranted power").
    if (cut && text[i] == ' ' && i >= 3 && text.compare(i - 3, 3, "ing") == 0) {
      std::string_view rest = std::string_view(text).substr(i + 1);
      if (IsQualifyingAdverb(rest.substr(0, rest.find(' ')))) cut = false;
    }
    if (!cut) continue;
    std::string prefix = Trim(text.substr(0, i));
    if (Balanced(prefix) && StandsAlone(prefix) && !Contains(out, prefix)) out.push_back(prefix);
  }
  return out;
}

int FindDefinitionSplit(const std::string& text) {
  const int n = static_cast<int>(text.size());
  if (n <= 50) return 0;
  int best = -1, best_clause = -1;
  for (int s = 20; s <= 50 && s < n; ++s) {
    if (text[s] != ' ' || n - s - 1 > 50) continue;
    best = s;
    if (text[s - 1] == ';' || text[s - 1] == ',') best_clause = s;
  }
  return best_clause > 0 ? best_clause : best;
}

namespace {

// A piece of one sense that fits after what is there: a gloss whole or
// shortened, else (when allowed) its synonyms.
// The leading piece comes from a main clause: a later one ("may have a
// lid", "overthrown in 1688") says nothing alone.
bool PieceOf(const std::vector<std::string>& texts, const SenseText& sense, bool synonyms_too,
             const std::function<bool(const std::string&)>& ok, std::string& text, PieceKind& kind,
             bool main_clause_only) {
  const size_t clauses =
      main_clause_only ? std::min<size_t>(1, sense.glosses.size()) : sense.glosses.size();
  for (size_t g = 0; g < clauses; ++g) {
    std::vector<std::string> cuts =
        g < sense.cuts.size() ? sense.cuts[g] : QualifierCuts(sense.glosses[g]);
    for (size_t i = 0; i < cuts.size(); ++i) {
      if (Repeats(texts, cuts[i]) || !ok(cuts[i])) continue;
      text = cuts[i];
      kind = i == 0 ? PieceKind::kWholeGloss : PieceKind::kShortenedGloss;
      return true;
    }
  }
  if (!synonyms_too) return false;
  for (size_t count = std::min<size_t>(3, sense.synonyms.size()); count > 0; --count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += (i ? ", " : "") + sense.synonyms[i];
    if (Contains(texts, list) || !ok(list)) continue;
    text = list;
    kind = PieceKind::kSynonyms;
    return true;
  }
  return false;
}

// The definition of a source with a lead note: the note, then the senses
// composed to fit after it; else the senses without the note.
std::string ComposeWithLeadNote(const DefinitionSource& source,
                                const std::function<bool(const std::string&)>& fits,
                                const std::function<bool(const std::string&)>& can_lead,
                                std::vector<PieceKind>* pieces) {
  DefinitionSource own = source;
  own.leadNote.clear();
  // The note goes first where the sense that would lead still fits after it.
  auto fits_with_note = [&](const std::string& t) { return fits(source.leadNote + "; " + t); };
  auto leads_with_note = [&](const std::string& t) { return can_lead(source.leadNote + "; " + t); };
  std::vector<PieceKind> own_pieces;
  std::string with_note = ComposeDefinition(own, fits_with_note, leads_with_note, &own_pieces);
  if (with_note.empty()) return ComposeDefinition(own, fits, can_lead, pieces);
  if (pieces != nullptr) {
    *pieces = {PieceKind::kWholeGloss};
    pieces->insert(pieces->end(), own_pieces.begin(), own_pieces.end());
  }
  return source.leadNote + "; " + with_note;
}

}  // namespace

std::string ComposeDefinition(const DefinitionSource& source,
                              const std::function<bool(const std::string&)>& fits,
                              const std::function<bool(const std::string&)>& can_lead,
                              std::vector<PieceKind>* pieces) {
  if (!source.leadNote.empty()) return ComposeWithLeadNote(source, fits, can_lead, pieces);
  std::vector<std::string> texts;
  std::vector<PieceKind> kinds;
  auto joined = [&](const std::string& more) {
    std::string out;
    for (const std::string& t : texts) out += t + "; ";
    return out + more;
  };
  // The leading piece comes from a main clause (PieceOf).
  auto piece_of = [&](const SenseText& sense, bool synonyms_too,
                      const std::function<bool(const std::string&)>& ok, std::string& text,
                      PieceKind& kind, bool main_clause_only) {
    return PieceOf(texts, sense, synonyms_too, ok, text, kind, main_clause_only);
  };
  auto fits_after = [&](const std::string& t) { return fits(joined(t)); };

  // The leading sense: the first that can be said at all.
  // A sense glossed by one word ("bear": "have") says less than the next
  // one; it leads only when no sense says more.
  std::string text;
  PieceKind kind;
  size_t lead = source.senses.size();
  for (int pass = 0; pass < 2 && lead == source.senses.size(); ++pass)
    for (size_t s = 0; s < source.senses.size(); ++s) {
      const SenseText& sense = source.senses[s];
      bool one_word = sense.glosses.empty() || Words(sense.glosses.front()).size() < 2;
      if ((pass == 0 && one_word) || !piece_of(sense, true, can_lead, text, kind, true)) continue;
      lead = s;
      break;
    }
  if (lead == source.senses.size()) return std::string();
  // A gloss that can lead at all leads, rather than the sense's synonyms
  // ("train" is the public transport, not "railroad train"): where it does
  // not fit, the entry needs more room.
  std::string gloss;
  const bool gloss_leads = piece_of(source.senses[lead], false, can_lead, gloss, kind, true);
  if (!piece_of(source.senses[lead], !gloss_leads, fits_after, text, kind, true))
    return std::string();
  texts.push_back(text);
  kinds.push_back(kind);
  // Its synonyms, when the piece was a gloss.
  if (kind != PieceKind::kSynonyms) {
    SenseText names;
    for (const std::string& s : source.senses[lead].synonyms)
      if (!Contains(texts, s)) names.synonyms.push_back(s);
    if (piece_of(names, true, fits_after, text, kind, false)) {
      texts.push_back(text);
      kinds.push_back(kind);
    }
  }
  // Further senses, by their glosses.
  for (size_t s = lead + 1; s < source.senses.size(); ++s) {
    if (!piece_of(source.senses[s], false, fits_after, text, kind, false)) continue;
    if (text.size() < 8 || joined("").find(text) != std::string::npos) continue;
    texts.push_back(text);
    kinds.push_back(kind);
  }
  if (pieces != nullptr) *pieces = kinds;
  std::string out = joined("");
  return out.substr(0, out.size() - 2);
}

}  // namespace pelu
