/*
 * Loads a built dictionary from its bytes, looks up inputs derived from its own headwords and
 * prints how often the entry meant comes back. MeasureAccuracy drives it: ChooseTargets picks
 * entries, TryMisspellings derives inputs from each, and Trials::Try looks them up and adds to the
 * counters that Print reads at the end. Targets are pointers into the BuiltDictionary, which must
 * stay unchanged meanwhile. Entries in the file carry coded headwords, so comparisons go through
 * CodeWord. Inputs that Try skips are not counted, so the percentages cover only the look-ups
 * made.
 */
#include "builder/accuracy.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "builder/coded_word.h"
#include "dictfile/dictionary.h"
#include "dictfile/memory_data_file.h"
#include "lookup/look_up.h"

namespace pelu {
namespace {

// kKinds comes last so that it equals the number of kinds; it sizes the name table and the
// counters in Trials. A new kind goes before it, with its name at the same position in kKindNames.
enum Kind { kDropped, kDoubled, kSwapped, kSoundAlike, kCommon, kPlural, kPast, kKinds };
constexpr const char* kKindNames[kKinds] = {
    "letter dropped",     "letter doubled", "letters swapped", "sound-alike",
    "common misspelling", "plural",         "past tense"};

// Misspellings that people often make, and the word meant.
constexpr const char* kCommonMisspellings[][2] = {
    {"acommodate", "accommodate"},
    {"adress", "address"},
    {"agressive", "aggressive"},
    {"apparantly", "apparently"},
    {"arguement", "argument"},
    {"begining", "beginning"},
    {"beleive", "believe"},
    {"buisness", "business"},
    {"calender", "calendar"},
    {"cemetary", "cemetery"},
    {"collegue", "colleague"},
    {"comming", "coming"},
    {"concious", "conscious"},
    {"definately", "definitely"},
    {"dissapoint", "disappoint"},
    {"embarass", "embarrass"},
    {"enviroment", "environment"},
    {"existance", "existence"},
    {"familar", "familiar"},
    {"finaly", "finally"},
    {"foriegn", "foreign"},
    {"freind", "friend"},
    {"goverment", "government"},
    {"grammer", "grammar"},
    {"harrass", "harass"},
    {"independant", "independent"},
    {"knowlege", "knowledge"},
    {"libary", "library"},
    {"lisence", "license"},
    {"neccessary", "necessary"},
    {"noticable", "noticeable"},
    {"occured", "occur"},
    {"occurence", "occurrence"},
    {"persistant", "persistent"},
    {"posession", "possession"},
    {"prefered", "prefer"},
    {"publically", "publicly"},
    {"recieve", "receive"},
    {"recomend", "recommend"},
    {"relevent", "relevant"},
    {"religous", "religious"},
    {"rythm", "rhythm"},
    {"seperate", "separate"},
    {"sieze", "seize"},
    {"succesful", "successful"},
    {"supercede", "supersede"},
    {"suprise", "surprise"},
    {"tommorow", "tomorrow"},
    {"tounge", "tongue"},
    {"truely", "truly"},
    {"untill", "until"},
    {"wierd", "weird"},
    {"wich", "which"},
    {"writting", "writing"},
    {"fone", "phone"},
    {"nite", "night"},
    {"enuff", "enough"},
    {"skool", "school"},
    {"sed", "said"},
    {"wimmin", "women"},
};

// A fixed sequence, so that every run tries the same inputs.
struct Random {
  uint32_t state = 12345;
  uint32_t Next(uint32_t bound) {
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short cycles, so they are shifted out before
    // the remainder is taken. bound must not be 0.
    return (state >> 8) % bound;
  }
};

// Common ways of spelling a sound wrongly: pattern and replacement.
constexpr const char* kSoundSwaps[][2] = {
    {"ph", "f"},      {"ck", "k"},      {"ie", "ei"}, {"ei", "ie"}, {"ee", "ea"}, {"ea", "ee"},
    {"tion", "shun"}, {"sion", "shun"}, {"ce", "se"}, {"ci", "si"}, {"c", "k"},   {"y", "i"},
    {"ou", "ow"},     {"gh", ""},       {"wr", "r"},  {"kn", "n"},  {"ss", "s"},  {"ll", "l"},
    {"er", "ur"},     {"or", "er"},     {"ai", "ay"}, {"oa", "o"},  {"s", "z"},   {"f", "ph"},
};

bool IsVowel(char c) { return std::strchr("aeiou", c) != nullptr; }

// Regular spelling rules only: "box" gives "boxes", "party" gives "parties", "day" gives "days".
// Irregular nouns get a regular ending too; Try drops the results that the word levels do not
// support.
std::string Plural(const std::string& w) {
  if (w.empty()) return w;
  char last = w.back();
  if (last == 's' || last == 'x' || last == 'z' || w.ends_with("ch") || w.ends_with("sh"))
    return w + "es";
  if (last == 'y' && w.size() > 1 && !IsVowel(w[w.size() - 2]))
    return w.substr(0, w.size() - 1) + "ies";
  return w + "s";
}

// "bake" gives "baked", "carry" gives "carried", "play" gives "played". A final consonant is not
// doubled, so "stop" gives "stoped", which is left to the level check in Try.
std::string Past(const std::string& w) {
  if (w.empty()) return w;
  if (w.back() == 'e') return w + "d";
  if (w.back() == 'y' && w.size() > 1 && !IsVowel(w[w.size() - 2]))
    return w.substr(0, w.size() - 1) + "ied";
  return w + "ed";
}

// The words that a misspelling must not be: every headword and form.
std::unordered_set<std::string> KnownWords(const BuiltDictionary& built) {
  std::unordered_set<std::string> known;
  for (const PlacedEntry& e : built.entries) {
    known.insert(e.headword);
    for (const std::string& f : e.forms) known.insert(f);
  }
  return known;
}

// An entry that says first it is a form of the target ("needs: plural of
// need") shows the reader the word meant: coded headword to the word named.
std::unordered_map<std::string, std::string> FormOfNames(const BuiltDictionary& built) {
  std::unordered_map<std::string, std::string> form_of;
  for (const PlacedEntry& e : built.entries) {
    // pointsTo takes precedence over formOf when an entry has both.
    const std::string& base = e.pointsTo.empty() ? e.formOf : e.pointsTo;
    // The key is coded because Try looks it up with the headword as it stands in the candidate
    // buffer; the value stays in plain letters. With a repeated headword the last entry wins.
    if (!base.empty()) form_of[CodeWord(e.headword)] = base;
  }
  return form_of;
}

// The entries to misspell: the words asked for, else the commonest.
std::vector<const PlacedEntry*> ChooseTargets(const BuiltDictionary& built,
                                              const AccuracyOptions& options) {
  std::vector<const PlacedEntry*> targets;
  // The minimum of four letters also keeps the bounds that TryMisspellings passes to Random, size
  // - 1 and size - 2, above zero.
  for (const PlacedEntry& e : built.entries)
    if (e.pointsTo.empty() && e.capitalisation == 0 && e.headword.size() >= 4 &&
        e.headword.find_first_of(" -'") == std::string::npos)
      targets.push_back(&e);
  // Stable, so entries of equal rank keep their order in the dictionary and the cut at
  // options.targets falls in the same place on each run.
  std::stable_sort(targets.begin(), targets.end(),
                   [](const PlacedEntry* a, const PlacedEntry* b) { return a->rank < b->rank; });
  if (!options.targetWords.empty()) {
    std::unordered_map<std::string, const PlacedEntry*> by_headword;
    // emplace keeps the first entry for a repeated headword, which after the sort is the one with
    // the lowest rank.
    for (const PlacedEntry* e : targets) by_headword.emplace(e->headword, e);
    targets.clear();
    // Words that did not pass the filter above are left out silently, and options.targets does not
    // limit this list.
    for (const std::string& word : options.targetWords)
      if (auto it = by_headword.find(word); it != by_headword.end()) targets.push_back(it->second);
  } else if (static_cast<int>(targets.size()) > options.targets) {
    targets.resize(options.targets);
  }
  return targets;
}

// Looks typed inputs up in the built file and counts, by kind, how often
// the entry meant is shown.
class Trials {
 public:
  // dict and levels are kept by reference and must outlive the object. From built only the two
  // tables are made, here once, as each trial consults them.
  Trials(const Dictionary& dict, const BuiltDictionary& built, const WordLevels& levels)
      : dict_(dict),
        levels_(levels),
        known_(KnownWords(built)),
        form_of_(FormOfNames(built)),
        state_(std::make_unique<LookUpState>()) {}

  void Try(Kind kind, const std::string& typed, const PlacedEntry& target);
  void Print(std::FILE* out) const;

 private:
  const Dictionary& dict_;
  const WordLevels& levels_;
  const std::unordered_set<std::string> known_;
  const std::unordered_map<std::string, std::string> form_of_;
  std::unique_ptr<LookUpState> state_;
  // For each kind, shown and nothing exclude each other, and what remains of tried are wrong
  // entries. exact overlaps with both shown and the wrong entries.
  int tried[kKinds] = {}, shown[kKinds] = {}, exact[kKinds] = {}, nothing[kKinds] = {};
  // Apart: the targets from the reviewed list of common words, which a
  // WordNet build without that list does not have.
  int reviewedTried = 0, reviewedShown = 0;
  int largestRead = 0;
  int samples[kKinds] = {};
  std::string misses;
};

// Runs one look-up and files its result under kind. The checks come first, so a rejected input
// changes no counter.
void Trials::Try(Kind kind, const std::string& typed, const PlacedEntry& target) {
  const std::unordered_set<std::string>& known = known_;
  const WordLevels& levels = levels_;
  LookUpState* state = state_.get();
  if (typed.empty() || typed.size() > kTypedWordLength || typed == target.headword) return;
  bool inflected = kind == kPlural || kind == kPast;
  // A slip that makes another word, such as "fiend" from "friend", has no single right answer.
  // Listed misspellings are exempt, and so are inflected forms, which are expected to be known
  // words.
  if (kind != kCommon && !inflected &&
      (known.count(typed) || levels.LevelAnyCase(typed) < WordLevels::kUnlisted))
    return;
  if (inflected && levels.Level(typed) > 70) return;  // not a real form of the word
  ++tried[kind];
  if (target.reviewed) ++reviewedTried;
  *state = LookUpState{};
  // strncpy adds no terminator when typed is exactly kTypedWordLength long, so it then has to come
  // from the state reset just above.
  std::strncpy(state->TypedWord, typed.c_str(), kTypedWordLength);
  LookUp(dict_, *state);
  // Taken before the test for no match, so that look-ups that find nothing also count towards the
  // largest read.
  largestRead = std::max<int>(largestRead, CandidateSlots(*state));
  if (state->MatchGrade == kGradeNone) {
    ++nothing[kind];
    return;
  }
  // Counted before the entry is compared with the target: an exact match on some other word raises
  // exact but not shown.
  if (state->MatchGrade == kGradeExact) ++exact[kind];
  const char* head = state->CandidateBuffer + kSlotSize * state->CurrentEntry;
  const auto named = form_of_.find(head);
  // Right if the entry is the target itself or a short entry that names it: for "need", typing
  // "needs" and getting the entry "needs: plural of need" counts as shown.
  if (CodeWord(target.headword) == head ||
      (named != form_of_.end() && named->second == target.headword)) {
    ++shown[kind];
    if (target.reviewed) ++reviewedShown;
  } else if (samples[kind]++ < 8) {
    // Only the first eight wrong entries of each kind are kept as examples, though samples goes on
    // counting. Look-ups without any match returned earlier and are not listed.
    misses += std::string("  ") + kKindNames[kind] + ": " + typed + " -> " + ExpandWord(head) +
              " (meant " + target.headword + ")\n";
  }
}

void Trials::Print(std::FILE* out) const {
  int all_tried = 0, all_shown = 0;
  for (int k = 0; k < kKinds; ++k) {
    all_tried += tried[k];
    all_shown += shown[k];
    // The tests on tried print 0.0 for a kind without inputs instead of dividing by zero.
    std::fprintf(out,
                 "accuracy: %-18s %5d inputs, intended entry shown %5.1f%%, exact %5.1f%%, nothing "
                 "%4.1f%%\n",
                 kKindNames[k], tried[k], tried[k] ? 100.0 * shown[k] / tried[k] : 0.0,
                 tried[k] ? 100.0 * exact[k] / tried[k] : 0.0,
                 tried[k] ? 100.0 * nothing[k] / tried[k] : 0.0);
  }
  std::fputs(misses.c_str(), out);
  std::fprintf(out,
               "accuracy: all                %5d inputs, intended entry shown %5.1f%%; largest "
               "read %d slots\n",
               all_tried, all_tried ? 100.0 * all_shown / all_tried : 0.0, largestRead);
  // Whatever is not from the reviewed list is taken as WordNet's, so these two lines add up to the
  // total.
  const int wordnetTried = all_tried - reviewedTried, wordnetShown = all_shown - reviewedShown;
  std::fprintf(out,
               "accuracy: of them, for WordNet's words %5d inputs, intended entry shown %5.1f%%\n",
               wordnetTried, wordnetTried ? 100.0 * wordnetShown / wordnetTried : 0.0);
  std::fprintf(out,
               "accuracy: of them, for the reviewed common words %5d inputs, intended entry shown "
               "%5.1f%%\n",
               reviewedTried, reviewedTried ? 100.0 * reviewedShown / reviewedTried : 0.0);
}

// Each target misspelt in each way, in a fixed sequence of positions, and
// inflected.
void TryMisspellings(const std::vector<const PlacedEntry*>& targets, Trials& trials) {
  // Each target draws three numbers, even if Try then skips the input, so the positions used for a
  // word depend on its place in the list and on the lengths of the words.
  Random random;
  auto try_input = [&](Kind kind, const std::string& typed, const PlacedEntry& target) {
    trials.Try(kind, typed, target);
  };
  for (const PlacedEntry* target : targets) {
    const std::string& w = target->headword;
    // From 1 to size - 1, so the first letter stays: "word" with i = 2 becomes "wod".
    size_t i = 1 + random.Next(static_cast<uint32_t>(w.size() - 1));
    try_input(kDropped, w.substr(0, i) + w.substr(i + 1), *target);
    // Any letter may be doubled, the first included: "word" with i = 1 becomes "woord".
    i = random.Next(static_cast<uint32_t>(w.size()));
    try_input(kDoubled, w.substr(0, i + 1) + w[i] + w.substr(i + 1), *target);
    // At most size - 2, so that i + 1 is still inside the word.
    i = 1 + random.Next(static_cast<uint32_t>(w.size() - 2));
    if (w[i] != w[i + 1]) {
      std::string s = w;
      std::swap(s[i], s[i + 1]);
      try_input(kSwapped, s, *target);
    }
    // Only the first pattern found is used, so the table's order matters: "notice" meets "ce"
    // before "c" and becomes "notise", not "notike". The search starts at the second letter; a
    // word with no match gets no input of this kind.
    for (const auto& swap : kSoundSwaps) {
      size_t at = w.find(swap[0], 1);
      if (at == std::string::npos) continue;
      try_input(kSoundAlike, w.substr(0, at) + swap[1] + w.substr(at + std::strlen(swap[0])),
                *target);
      break;
    }
    // Both endings are put on every target, whatever its part of speech.
    try_input(kPlural, Plural(w), *target);
    try_input(kPast, Past(w), *target);
  }
}

}  // namespace

// bytes should be the file written from built, since inputs and expected answers come from built
// while the look-ups run on bytes. Nothing is printed when loading fails.
bool MeasureAccuracy(const std::string& bytes, const BuiltDictionary& built,
                     const WordLevels& levels, const AccuracyOptions& options, std::FILE* out) {
  MemoryDataFile file(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  auto dict = std::make_unique<Dictionary>();
  if (LoadDictionary(file, *dict) != LoadResult::Loaded) return false;
  Trials trials(*dict, built, levels);
  TryMisspellings(ChooseTargets(built, options), trials);
  std::unordered_map<std::string, const PlacedEntry*> by_headword;
  for (const PlacedEntry& e : built.entries) by_headword[e.headword] = &e;
  // Tried whatever targets the options chose; a pair is skipped when the word meant is not a
  // headword.
  for (const auto& pair : kCommonMisspellings) {
    auto it = by_headword.find(pair[1]);
    if (it != by_headword.end()) trials.Try(kCommon, pair[0], *it->second);
  }
  trials.Print(out);
  return true;
}

}  // namespace pelu
