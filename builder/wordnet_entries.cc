#include "builder/wordnet_entries.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "builder/capital_forms.h"
#include "builder/definition_compose.h"
#include "builder/definition_text.h"
#include "builder/gloss_mentions.h"
#include "builder/inflection.h"
#include "builder/sense_order.h"

namespace pelu {
namespace {

constexpr int kMaxForms = 9;
constexpr int kMaxSenses = 5;
constexpr int kMaxSynonyms = 3;
constexpr size_t kMaxSynonymLength = 40;
constexpr int kWellKnownNameLevel = 50;
constexpr int kWellKnownMentions = 5;
// The level up to which the word lists' plural of a participle's noun shows
// that it names a thing.
constexpr int kCountableNounLevel = 50;

// Rare words whose spelling lies so near a far commoner word's that the
// sound-alike look-up shows them for its misspellings ("reelity" and
// "realit" showed "realty", "mereli" "merle", "humer" "Humber", "proove"
// "Provo", "mdium" "mid-May"): reviewed by hand, left out of the file.  The
// lexicon keeps them.
constexpr const char* kShadowingRareWords[] = {
    "ese",          "humber",       "ida",         "merle",         "mid-april", "mid-august",
    "mid-december", "mid-february", "mid-january", "mid-july",      "mid-june",  "mid-march",
    "mid-may",      "mid-november", "mid-october", "mid-september", "otto i",    "provo",
    "realty",       "sita",         "suffragan",
};

bool IsShadowingRareWord(const std::string& name) {
  for (const char* word : kShadowingRareWords)
    if (name == word) return true;
  return false;
}

// Whether the leading sense says the name is a capital ("capital and
// largest city of Spain").
bool IsCapital(const DefinitionSource& source) {
  return !source.senses.empty() && !source.senses[0].glosses.empty() &&
         source.senses[0].glosses[0].compare(0, 7, "capital") == 0;
}

std::string Lower(const std::string& word) {
  std::string out = word;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The largest of value(word) over the words of a term ("new york").
template <typename Value>
int RarestWord(const std::string& lower, Value value) {
  int worst = 0;
  size_t start = 0;
  while (start < lower.size()) {
    size_t end = lower.find_first_of(" -", start);
    if (end == std::string::npos) end = lower.size();
    if (end > start) worst = std::max(worst, value(lower.substr(start, end - start)));
    start = end + 1;
  }
  return worst;
}

// The level of a word or term: a term is as common as its rarest word, and
// a little rarer than that.
int TermLevel(const WordLevels& levels, const std::string& lower, const std::string& spelling) {
  int level = std::min(levels.Level(spelling), levels.LevelAnyCase(lower));
  if (level < WordLevels::kUnlisted || lower.find_first_of(" -") == std::string::npos) return level;
  const int worst =
      RarestWord(lower, [&](const std::string& word) { return levels.LevelAnyCase(word); });
  return std::min(WordLevels::kUnlisted, worst + 15);
}

// WordNet's spelling of the lemma: the spelling that its senses were
// tagged under most ("Japan" the country before "japan" the lacquer); on
// a tie, or where the most tagged is tagged too seldom to tell ("Dickens"
// the writer before "dickens" the devil, tagged twice), the spelling the
// word lists hold as the commoner ("Geneva" the
// city before "geneva" the gin; not for letters and symbols such as "D"
// and "Cd"), else lower case when any sense spells it so, else the
// spelling of its earliest sense.
std::string Spelling(const WordNet& wordnet, const WordLevels& levels, const Lemma& lemma) {
  std::map<std::string, int> tags;
  std::string first;
  bool lower = false;
  for (const auto& senses : lemma.senses)
    for (const LemmaSense& sense : senses)
      for (const std::string& word : wordnet.synsets[sense.synset].words) {
        if (Lower(word) != lemma.name) continue;
        tags[word] += sense.tagCount;
        lower = lower || word == lemma.name;
        if (first.empty()) first = word;
      }
  if (first.empty()) return lemma.name;
  std::string best = lower ? lemma.name : first;
  for (const auto& [word, count] : tags)
    if (count > tags[best] ||
        (count == tags[best] && lemma.name.size() > 2 && levels.Level(word) < levels.Level(best)))
      best = word;
  if (best == lemma.name && tags[best] < kFewTagsToTell && lemma.name.size() > 2)
    for (const auto& [word, count] : tags)
      if (word != lemma.name && levels.Level(word) < levels.Level(best)) best = word;
  return best;
}

// The label that tells the reader a sense offends, from the usages WordNet
// marks it with ("obscene" for "fuck", "ethnic slur"); null for none.
const char* OffenceLabel(const WordNet& wordnet, const Synset& synset) {
  static constexpr const char* kLabels[][2] = {
      {"ethnic slur", "ethnic slur"}, {"obscenity", "obscene"}, {"disparagement", "disparaging"}};
  for (const auto& [usage, label] : kLabels)
    for (uint32_t u : synset.usages)
      for (const std::string& word : wordnet.synsets[u].words)
        if (word == usage) return label;
  return nullptr;
}

// Whether a sense is a vulgar or offensive word of speech, which the
// encyclopedia's text seldom writes.
bool IsOffensiveSpeech(const WordNet& wordnet, const Synset& synset) {
  const char* label = OffenceLabel(wordnet, synset);
  return label != nullptr && std::string_view(label) != "disparaging";
}

// Words WordNet knows only as adjectives or adverbs, and its adjectives.
struct ModifierWords {
  std::unordered_set<std::string> only, adjectives;
};

DefinitionSource SourceFor(const WordNet& wordnet, const WordLevels& levels,
                           const ModifierWords& modifiers, const GlossMentions& mentions,
                           const Lemma& lemma, const std::string& spelling) {
  DefinitionSource source;
  std::vector<std::string> main_glosses;
  const std::vector<LemmaSense> senses = SensesInReadersOrder(wordnet, mentions, lemma, spelling);
  for (const LemmaSense& sense : senses) {
    if (source.senses.size() >= kMaxSenses) break;
    const Synset& synset = wordnet.synsets[sense.synset];
    // A sense that spells the word with capitals is another word ("Be",
    // beryllium, beside "be"), unless it is in use ("May", the month).
    bool same_word = spelling != lemma.name || sense.tagCount > 0;
    for (const std::string& word : synset.words)
      if (word == lemma.name) same_word = true;
    if (!same_word) continue;
    SenseText text;
    text.glosses = GlossDefinitions(synset.gloss);
    if (text.glosses.empty()) continue;
    // The reader is told how a word offends ("ethnic slur: offensive term
    // for a Jew"), unless the gloss says it ("obscene terms for feces").
    if (const char* label = OffenceLabel(wordnet, synset)) {
      std::string& main = text.glosses.front();
      const std::string_view stem = std::string_view(label).substr(0, 6);  // "obscen", "ethnic"
      if (main.find(stem) == std::string::npos) main = std::string(label) + ": " + main;
    }
    // A shortening that ends on a word WordNet knows only as a modifier
    // leaves its noun behind ("flightless birds of cold southern"); one
    // that ends on any adjective before an "-ing" word leaves the "-ing"
    // noun behind ("suspension of regular", "formed by two").
    for (const std::string& gloss : text.glosses) {
      std::vector<std::string> cuts = QualifierCuts(gloss);
      for (size_t i = cuts.size(); i-- > 1;) {
        const std::string& cut = cuts[i];
        const std::string last = Lower(cut.substr(cut.rfind(' ') + 1));
        const std::string rest = gloss.substr(std::min(gloss.size(), cut.size() + 1));
        const std::string next = rest.substr(0, rest.find(' '));
        // So does one on an adjective before an adverb, which qualifies
        // what follows ("hard yellow often variegated wood").
        if (modifiers.only.count(last) || (modifiers.adjectives.count(last) &&
                                           (next.ends_with("ing") || IsQualifyingAdverb(next))))
          cuts.erase(cuts.begin() + static_cast<long>(i));
      }
      // Where the whole gloss does not fit, its information without the
      // aside says more than a cut before the information ("dog": what it
      // is, not what it descended from).
      const std::string bare = WithoutAsides(gloss);
      if (bare != gloss) cuts.insert(cuts.begin() + 1, bare);
      text.cuts.push_back(std::move(cuts));
    }
    if (std::find(main_glosses.begin(), main_glosses.end(), text.glosses.front()) !=
        main_glosses.end())
      continue;
    main_glosses.push_back(text.glosses.front());
    std::vector<std::pair<int, std::string>> synonyms;
    for (const std::string& word : synset.words) {
      std::string lower = Lower(word);
      if (lower == lemma.name) continue;
      // Longer than a headword may be, a synonym still says what the word
      // is ("CIA": "Central Intelligence Agency").
      std::string clean = CleanText(word);
      if (clean.empty() || clean.size() > kMaxSynonymLength) continue;
      int level = TermLevel(levels, lower, word);
      if (level > 70) continue;
      synonyms.emplace_back(level, clean);
    }
    std::stable_sort(synonyms.begin(), synonyms.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < synonyms.size() && i < kMaxSynonyms; ++i)
      text.synonyms.push_back(synonyms[i].second);
    source.senses.push_back(std::move(text));
  }
  return source;
}

// Whether a lemma that is also a form of another word has senses in a part
// of speech that the form does not stand for: "left" (past of "leave") as
// an adjective, noun and adverb, "meeting" as a noun, "liver" as a noun.
// Participles that are adjectives ("wanted") and plurals that are nouns
// ("years") are the form itself.  So, mostly, is a regular participle's
// untagged noun ("asking", the act of asking; "the accused"), unless the
// word lists know its plural: then it names a thing ("callings",
// "listings").  An irregular form's other senses are other words ("felt"
// the fabric, "fell" a hill).
bool HasSenseOfItsOwn(const Lemma& lemma, FormKind kind, bool irregular, const WordLevels& levels) {
  bool own[kPartsOfSpeech] = {};
  auto mark = [&](PartOfSpeech p) { own[static_cast<int>(p)] = true; };
  switch (kind) {
    case FormKind::kPlural:
      mark(PartOfSpeech::kNoun);
      break;
    case FormKind::kThirdPerson:
    case FormKind::kPresent:
      mark(PartOfSpeech::kVerb);
      break;
    case FormKind::kPast:
    case FormKind::kPastParticiple:
    case FormKind::kPresentParticiple:
      mark(PartOfSpeech::kVerb);
      mark(PartOfSpeech::kAdjective);
      break;
    case FormKind::kComparative:
    case FormKind::kSuperlative:
      mark(PartOfSpeech::kAdjective);
      mark(PartOfSpeech::kAdverb);
      break;
  }
  const bool participle = kind == FormKind::kPast || kind == FormKind::kPastParticiple ||
                          kind == FormKind::kPresentParticiple;
  const bool countable = levels.Level(lemma.name + "s") <= kCountableNounLevel;
  for (int p = 0; p < kPartsOfSpeech; ++p) {
    if (own[p]) continue;
    for (const LemmaSense& sense : lemma.senses[p])
      if (!participle || irregular || sense.tagCount > 0 ||
          (p == static_cast<int>(PartOfSpeech::kNoun) && countable))
        return true;
  }
  return false;
}

// Familiarity today, as a place in the frequency list (smaller is commoner).
// The list counts Wikipedia's text, which names places and people far more
// often than people write most words, and has no terms of several words;
// the word lists know the words of speech that an encyclopedia seldom
// writes.  So a word's place is the better of its own (that of its
// commonest form: "years" is written more than "year", and must not outrank
// it) and the place its word-list level stands for.  A name's own place
// counts a little better (a reader looks names up more than they are
// written).  A term's own place is that of its rarest word, much worse (a
// name's a little worse), and never among the commonest words ("in for" is
// far rarer than "for"), so that the single words people type keep the
// room.  The figures were chosen by the content bench, on the list's own
// order, scowl's and well-known names.
constexpr int kFarPlace = 300000;
constexpr double kNamePlace = 0.8;
constexpr double kTermPlace = 40;
constexpr double kNameTermPlace = 2;
constexpr double kTermFloor = 30000;
constexpr double kNameTermFloor = 8000;

// About the middle place of the word lists' words at a level, a little
// better (a word the lists grade is known beyond the encyclopedia).
int PlaceOfLevel(int level) {
  static constexpr int kPlaces[][2] = {{10, 2100},  {20, 7700},  {35, 28000},
                                       {40, 42000}, {50, 56000}, {55, 63000},
                                       {60, 70000}, {70, 84000}, {95, 126000}};
  for (const auto& [at, place] : kPlaces)
    if (level <= at) return place;
  return kFarPlace;
}

double PlaceOfTerm(const FrequencyRank& frequency, const std::string& lower, double term_factor) {
  auto place = [&](const std::string& word) { return std::min(kFarPlace, frequency.Rank(word)); };
  if (lower.find_first_of(" -") == std::string::npos) return place(lower);
  return RarestWord(lower, place) * term_factor;
}

int FamiliarPlace(const FrequencyRank& frequency, const EntryPlan& plan, int level,
                  bool offensive_speech) {
  const bool name = plan.capitalisation != 0;
  const double term = name ? kNameTermPlace : kTermPlace;
  double own = PlaceOfTerm(frequency, plan.headword, term);
  for (const FormRecord& form : plan.forms)
    own = std::min(own, PlaceOfTerm(frequency, form.word, term));
  if (name) own *= kNamePlace;
  if (plan.headword.find_first_of(" -") != std::string::npos)
    own = std::max(own, name ? kNameTermFloor : kTermFloor);
  // Vulgar and offensive words are said far more than an encyclopedia
  // writes them; a dictionary defines them.
  if (offensive_speech) own = std::min<double>(own, PlaceOfLevel(20));
  return static_cast<int>(
      std::min({own, static_cast<double>(PlaceOfLevel(level)), static_cast<double>(kFarPlace)}));
}

}  // namespace

bool IsStorableWord(const std::string& word) {
  if (word.empty() || word.size() > 20 || word[0] < 'a' || word[0] > 'z') return false;
  for (char c : word)
    if (!((c >= 'a' && c <= 'z') || c == ' ' || c == '-' || c == '\'')) return false;
  return true;
}

bool BeginsWithKomKon(const std::string& word) {
  return word.compare(0, 3, "kom") == 0 || word.compare(0, 3, "kon") == 0;
}

namespace {

ModifierWords ModifierWordsOf(const WordNet& wordnet) {
  ModifierWords modifiers;
  for (const Lemma& lemma : wordnet.lemmas) {
    if (lemma.senses[static_cast<int>(PartOfSpeech::kNoun)].empty() &&
        lemma.senses[static_cast<int>(PartOfSpeech::kVerb)].empty())
      modifiers.only.insert(lemma.name);
    if (!lemma.senses[static_cast<int>(PartOfSpeech::kAdjective)].empty())
      modifiers.adjectives.insert(lemma.name);
  }
  return modifiers;
}

// What planning a lemma's entry reads, made once for all lemmas.
struct LemmaTools {
  const WordNet& wordnet;
  const WordLevels& levels;
  const Inflector& inflector;
  const GlossMentions& mentions;
  const ModifierWords& modifiers;
  const FrequencyRank* frequency;
};

// The lemma's inflected forms that the entry can store.
void AddForms(const LemmaTools& tools, const Lemma& lemma, const std::string& spelling,
              WordNetEntryCounts& counts, EntryPlan& plan) {
  const WordLevels& levels = tools.levels;
  const std::string& name = lemma.name;
  for (const WordForm& form : tools.inflector.FormsOf(lemma)) {
    if (static_cast<int>(plan.forms.size()) >= kMaxForms) break;
    if (!IsStorableWord(form.word) || BeginsWithKomKon(form.word)) continue;
    if (plan.capitalisation != 0) {
      std::string want = ExpectedFormDisplay(spelling, form.word);
      std::vector<std::string> shown = DisplayWithCapitals({name, form.word}, plan.capitalisation);
      // Names take forms only where the word lists know them so spelt.
      if (want.empty() || shown[1] != want || levels.Level(want) > 70) {
        ++counts.formsDroppedForCapitals;
        continue;
      }
    }
    plan.forms.push_back({form.word, static_cast<int>(form.kind), form.irregular});
  }
}

// The entry's ranks: how familiar the word is, then its tagged uses and its
// senses; by the frequency list (rank) and by the word lists alone
// (wordListRank).
void RankPlan(const LemmaTools& tools, const Lemma& lemma, const std::string& spelling,
              EntryPlan& plan) {
  const WordNet& wordnet = tools.wordnet;
  const WordLevels& levels = tools.levels;
  const FrequencyRank* frequency = tools.frequency;
  const std::string& name = lemma.name;
  int level = TermLevel(levels, name, spelling);
  bool offensive = false;
  for (const auto& senses : lemma.senses)
    for (const LemmaSense& sense : senses)
      offensive = offensive || IsOffensiveSpeech(wordnet, wordnet.synsets[sense.synset]);
  // Names are graded apart from words: the lists hold most well-known
  // names at level 50, beside words of a large dictionary.  A name that
  // they hold there and that was tagged in the corpus ("London",
  // "Shakespeare", "Monday"), or that they hold below 50 ("Scottish"), is
  // as well known as a word of the smaller lists; an untagged one is
  // ranked with the mid-sized list.  WordNet's own glosses tell the others
  // apart: a name that many other glosses mention ("Nile", "Idaho"), or
  // that is a capital ("Madrid"), is well known too.
  // A name of two or more words ("New York") is graded by its rarest
  // word, a step rarer.
  const int well_known = kWellKnownNameLevel + (name.find(' ') != std::string::npos ? 15 : 0);
  if (plan.capitalisation != 0 && level <= well_known) {
    const bool known = lemma.TagCount() > 0 || level < kWellKnownNameLevel ||
                       tools.mentions.Count(spelling) >= kWellKnownMentions ||
                       IsCapital(plan.source);
    level = std::min(level, known ? 20 : 35);
  }
  int tags = std::min(lemma.TagCount(), 99999);
  int senses = std::min(lemma.SenseCount(), 99);
  const int64_t place = frequency != nullptr && frequency->size() > 0
                            ? FamiliarPlace(*frequency, plan, level, offensive)
                            : level;
  plan.rank = (place * 100000 + (99999 - tags)) * 100 + (99 - senses);
  plan.wordListRank = (int64_t{level} * 100000 + (99999 - tags)) * 100 + (99 - senses);
}

// The lemma's entry; false (and counted) when it gets none.
bool PlanLemma(const LemmaTools& tools, const Lemma& lemma, WordNetEntryCounts& counts,
               EntryPlan& plan) {
  const WordNet& wordnet = tools.wordnet;
  const WordLevels& levels = tools.levels;
  ++counts.lemmas;
  const std::string& name = lemma.name;
  if (name.size() > 20) {
    ++counts.tooLong;
    return false;
  }
  if (!IsStorableWord(name)) {
    ++counts.notTypable;
    return false;
  }
  if (BeginsWithKomKon(name)) {
    ++counts.komKon;
    return false;
  }
  if (IsShadowingRareWord(name)) return false;
  plan.headword = name;
  std::string spelling = Spelling(wordnet, levels, lemma);
  if (spelling != name) {
    plan.capitalisation = CapitalisationTypeFor(name, spelling);
    if (plan.capitalisation == 0) {
      ++counts.noCapitalType;
      return false;
    }
  }
  plan.source = SourceFor(wordnet, levels, tools.modifiers, tools.mentions, lemma, spelling);
  if (plan.source.senses.empty()) return false;
  AddForms(tools, lemma, spelling, counts, plan);
  RankPlan(tools, lemma, spelling, plan);
  plan.tagCount = lemma.TagCount();
  return true;
}

void MergeRareFormLemmas(std::vector<EntryPlan>& plans, const std::vector<const Lemma*>& lemmas,
                         const WordLevels& levels, WordNetEntryCounts& counts) {
  // A lemma that is a word form of another and much rarer than it ("years"
  // beside "year", "wanted" beside "want") is better found as that form: the
  // reader who types it almost always means the commoner word.  A lemma with
  // a sense of its own keeps its entry ("left" beside "leave", "liver"
  // beside "live").
  struct BaseForm {
    size_t plan;
    int kind;
    bool irregular;
  };
  std::unordered_map<std::string, BaseForm> base_of;  // form to the commonest entry having it
  for (size_t i = 0; i < plans.size(); ++i)
    for (const FormRecord& form : plans[i].forms) {
      auto [it, added] = base_of.emplace(form.word, BaseForm{i, form.kind, form.irregular});
      if (!added && plans[i].tagCount > plans[it->second.plan].tagCount)
        it->second = {i, form.kind, form.irregular};
    }
  std::vector<bool> merged(plans.size(), false);
  for (size_t i = 0; i < plans.size(); ++i) {
    auto it = base_of.find(plans[i].headword);
    if (it == base_of.end() || it->second.plan == i) continue;
    const EntryPlan& base = plans[it->second.plan];
    // A name spelt as the form that ranks above the word ("Windows",
    // "Burns") owes it to the form's place in the frequency list, which has
    // no capitals: it keeps its entry, and says first what it is a form of.
    const bool name_above = plans[i].capitalisation != 0 && base.rank > plans[i].rank;
    if (plans[i].tagCount * 3 >= base.tagCount || (!name_above && base.rank > plans[i].rank) ||
        merged[it->second.plan])
      continue;
    const auto kind = static_cast<FormKind>(it->second.kind);
    if (name_above || HasSenseOfItsOwn(*lemmas[i], kind, it->second.irregular, levels)) {
      // Its entry says first what it is a form of, for the reader who meant
      // the commoner word ("needs: plural of need; necessarily").  Not where
      // the form is mostly a word of its own: "-er" nouns ("cleaner",
      // "archer") and "-ing" nouns ("beginning", "belonging").
      if (kind != FormKind::kComparative && kind != FormKind::kSuperlative &&
          kind != FormKind::kPresentParticiple) {
        plans[i].formOf = base.headword;
        plans[i].formOfKind = it->second.kind;
      }
      continue;
    }
    merged[i] = true;
    ++counts.mergedIntoBase;
  }
  size_t kept = 0;
  for (size_t i = 0; i < plans.size(); ++i) {
    if (merged[i]) continue;
    if (kept != i) plans[kept] = std::move(plans[i]);
    ++kept;
  }
  plans.resize(kept);
}

}  // namespace

std::vector<EntryPlan> WordNetEntries(const WordNet& wordnet, const WordLevels& levels,
                                      WordNetEntryCounts& counts, const FrequencyRank* frequency) {
  const Inflector inflector(wordnet, levels);
  const GlossMentions mentions(wordnet);
  const ModifierWords modifiers = ModifierWordsOf(wordnet);
  const LemmaTools tools{wordnet, levels, inflector, mentions, modifiers, frequency};
  std::vector<EntryPlan> plans;
  std::vector<const Lemma*> lemmas;  // beside plans
  for (const Lemma& lemma : wordnet.lemmas) {
    EntryPlan plan;
    if (!PlanLemma(tools, lemma, counts, plan)) continue;
    plans.push_back(std::move(plan));
    lemmas.push_back(&lemma);
  }
  MergeRareFormLemmas(plans, lemmas, levels, counts);
  std::stable_sort(plans.begin(), plans.end(),
                   [](const EntryPlan& a, const EntryPlan& b) { return a.rank < b.rank; });
  return plans;
}

}  // namespace pelu
