#include "builder/dictionary_builder.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "builder/capital_forms.h"
#include "builder/coded_word.h"
#include "builder/definition_compose.h"
#include "builder/definition_text.h"
#include "builder/entry_layout.h"
#include "builder/inflection.h"
#include "dictfile/file_writer.h"
#include "dictfile/layout.h"
#include "soundkey/key_distance.h"

namespace pelu {
namespace {

constexpr uint8_t kCapitalMarkers[4] = {0, 0xFD, 0xFE, 0xFC};

uint16_t BucketOf(const std::string& key) { return BucketNumber(key.c_str()); }

struct Work {
  EntryPlan plan;
  std::string coded;
  uint16_t bucket = 0;
  std::vector<uint8_t> markers;  // forms and capital marker
  int minSlots = 0;
  int slots = 0;
  bool alive = true;
  std::string formOfNote, formOfBase;  // the lead "plural of man", and "man"
  // The words the file holds (headwords and forms, lower case), that a
  // definition of synonyms alone may name; none when not yet known.
  const std::unordered_set<std::string>* fileWords = nullptr;
};

// Whether each word of a term is in the set ("central intelligence agency"
// says what "CIA" is, though the term is no entry).
bool AllWordsHeld(const std::unordered_set<std::string>& words, const std::string& term) {
  size_t start = 0;
  int parts = 0;
  while (start < term.size()) {
    size_t end = term.find_first_of(" -", start);
    if (end == std::string::npos) end = term.size();
    if (end > start && !words.count(term.substr(start, end - start))) return false;
    parts += end > start;
    start = end + 1;
  }
  return parts > 1;
}

// Whether a name's or a term's definition of synonyms alone names a word
// the file lacks ("Bombay: Mumbai" where Mumbai is no entry), or a term of
// words it lacks: the reader learns nothing.  Such an entry needs room for
// a gloss.  A single word keeps its synonyms ("inference: illation"): its
// entry still tells the reader that the word is spelt right.
bool NamesAbsentWords(const Work& w, const std::string& text,
                      const std::vector<PieceKind>& pieces) {
  if (w.fileWords == nullptr || pieces.empty()) return false;
  if (w.plan.capitalisation == 0 && w.plan.headword.find_first_of(" -") == std::string::npos)
    return false;
  for (PieceKind kind : pieces)
    if (kind != PieceKind::kSynonyms) return false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(",;", start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    while (!word.empty() && word.front() == ' ') word.erase(0, 1);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A synonym that names the word itself says what it is ("People's
    // Republic of Bangladesh").
    if (!word.empty() && !w.fileWords->count(word) && !AllWordsHeld(*w.fileWords, word) &&
        word.find(w.plan.headword) == std::string::npos)
      return true;
    start = end + 1;
  }
  return false;
}

// Whether a definition of this length fits an entry of n slots.
bool DefinitionFits(const Work& w, int n, const std::string& candidate) {
  const int room =
      DefinitionRoom(static_cast<int>(w.coded.size()), static_cast<int>(w.markers.size()), n);
  const int length = static_cast<int>(candidate.size());
  if (room < 0 || length > (n == 3 ? kMaxDefinitionLength : kMaxLineLength)) return false;
  if (length > kMaxLineLength && FindDefinitionSplit(candidate) <= 0) return false;
  return static_cast<int>(EncodeText(candidate).size()) <= room;
}

// The definition that an entry of n slots can hold; false when none fits.
bool DefinitionFor(const Work& w, int n, std::string& text, int& split,
                   std::vector<PieceKind>* pieces = nullptr) {
  auto fits = [&](const std::string& candidate) { return DefinitionFits(w, n, candidate); };
  if (w.plan.fixed) {
    if (!fits(w.plan.definition)) return false;
    text = w.plan.definition;
  } else {
    auto can_lead = [&](const std::string& c) { return DefinitionFits(w, kMaxEntrySlots, c); };
    std::vector<PieceKind> kinds;
    text = ComposeDefinition(w.plan.source, fits, can_lead, &kinds);
    if (text.empty() || NamesAbsentWords(w, text, kinds)) return false;
    if (pieces != nullptr) *pieces = std::move(kinds);
  }
  split = FindDefinitionSplit(text);
  return true;
}

// The fewest slots that hold a definition.  An entry that says first what
// it is a form of ("quits: present tense of quit; ...") keeps that note
// where a larger entry holds it: the reader who typed the form most often
// meant the commoner word.
int MinimumSlots(const Work& w) {
  std::string text;
  int split;
  int fewest = 0;
  for (int n = 1; n <= kMaxEntrySlots; ++n) {
    if (!DefinitionFor(w, n, text, split)) continue;
    if (fewest == 0) fewest = n;
    if (w.formOfNote.empty() || text.starts_with(w.formOfNote)) return n;
  }
  return fewest;
}

bool Reads(const std::vector<uint16_t>& read, uint16_t bucket) {
  return std::find(read.begin(), read.end(), bucket) != read.end();
}

}  // namespace

std::string PointerText(int kind, const std::string& base) {
  switch (static_cast<FormKind>(kind)) {
    case FormKind::kPlural:
      return "plural of " + base;
    case FormKind::kThirdPerson:
    case FormKind::kPresent:
      return "present tense of " + base;
    case FormKind::kPast:
      return "past tense of " + base;
    case FormKind::kPastParticiple:
      return "past participle of " + base;
    case FormKind::kPresentParticiple:
      return "present participle of " + base;
    case FormKind::kComparative:
      return "comparative of " + base;
    case FormKind::kSuperlative:
      return "superlative of " + base;
  }
  return "form of " + base;
}

EntryPlan PointerEntry(const EntryPlan& plan, const FormRecord& form) {
  EntryPlan pointer;
  pointer.headword = form.word;
  pointer.fixed = true;
  pointer.definition = PointerText(form.kind, plan.headword);
  pointer.rank = plan.rank;
  pointer.wordListRank = plan.wordListRank;
  pointer.line = plan.line;
  pointer.pointsTo = plan.headword;
  return pointer;
}

namespace {

// The free bytes before the header: a title, and the source that the
// window's credit line names ("Pelu - data from " and the source).
std::string FileHeaderText(const std::string& sourceName) {
  std::string text =
      std::string(kFileTitle) + kSourceLead + sourceName.substr(0, kMaxSourceName) + "\r\n\x1A";
  text.resize(kHeaderOffset, '\0');
  return text;
}

// The phases of a build, in order; each works on the entries that the
// phases before it kept.
class Builder {
 public:
  Builder(const BuildOptions& options, BuiltDictionary& out) : options_(options), out_(out) {}

  void ChooseEntries(std::vector<EntryPlan> plans);
  void AssignForms();
  void DesignEndings();
  void ComposeDefinitions();
  void KeepReadsUnderLimit();
  bool LayOut(std::string& error);
  void Write();

 private:
  void Problem(const EntryPlan& plan, const std::string& why) {
    if (plan.line > 0)
      report().problems.push_back("line " + std::to_string(plan.line) + ": " + plan.headword +
                                  ": " + why);
  }
  void LeftOut(const EntryPlan& plan, int& count, const std::string& why) {
    ++count;
    Problem(plan, why);
    if (plan.line == 0 && plan.pointsTo.empty() && report().commonestLeftOut.size() < 20)
      report().commonestLeftOut.push_back(plan.headword);
  }
  BuildReport& report() { return out_.report; }
  // Drops the forms that no recipe makes; false when the entry is left with
  // forms that cannot be coded at all.
  bool CodeForms(EntryPlan& plan, const EndingTableDesign* table, std::vector<uint8_t>& markers);
  // Moves the forms the look-up cannot reach from bucket into short entries
  // of their own where they are irregular one-word forms.
  void SplitOffUnreachableForms(EntryPlan& plan, uint16_t bucket, std::vector<EntryPlan>& pointers);

  const BuildOptions& options_;
  BuiltDictionary& out_;
  std::vector<Work> works_;
  std::unordered_set<std::string> candidateNames_;
  // Headwords and forms of the candidates, then of the entries chosen.
  std::unordered_set<std::string> candidateWords_, fileWords_;
  std::string indexBytes_, slotBytes_;
  int slotCount_ = 0, bucketCount_ = 0, entryCount_ = 0;
};

bool Builder::CodeForms(EntryPlan& plan, const EndingTableDesign* table,
                        std::vector<uint8_t>& markers) {
  for (;;) {
    std::vector<std::string> words;
    for (const FormRecord& f : plan.forms) words.push_back(f.word);
    std::vector<int> failed;
    if (EncodeForms(plan.headword, words, table, markers, nullptr, &failed)) return true;
    if (failed.empty()) {
      plan.forms.clear();
      markers.clear();
      return false;
    }
    for (size_t k = failed.size(); k-- > 0;) {
      ++report().formsNoRecipe;
      Problem(plan, "form \"" + plan.forms[failed[k]].word + "\" cannot be made from the headword");
      plan.forms.erase(plan.forms.begin() + failed[k]);
    }
  }
}

void Builder::SplitOffUnreachableForms(EntryPlan& plan, uint16_t bucket,
                                       std::vector<EntryPlan>& pointers) {
  std::vector<FormRecord> kept;
  for (FormRecord& form : plan.forms) {
    if (Reads(BucketsRead(CodeWord(form.word)), bucket)) {
      kept.push_back(std::move(form));
      continue;
    }
    ++report().formsUnreachable;
    Problem(plan, "form \"" + form.word + "\" cannot be found from its headword");
    if (!form.irregular || !plan.pointsTo.empty() ||
        form.word.find_first_of(" -") != std::string::npos)
      continue;
    ++report().formsUnreachableIrregular;
    if (candidateNames_.count(form.word)) continue;
    pointers.push_back(PointerEntry(plan, form));
    candidateNames_.insert(form.word);
  }
  plan.forms = std::move(kept);
}

// Entries, most common first, while buckets, slots and the entry limit
// allow; the short entries of irregular forms right after their word.
void Builder::ChooseEntries(std::vector<EntryPlan> plans) {
  std::stable_sort(plans.begin(), plans.end(),
                   [](const EntryPlan& a, const EntryPlan& b) { return a.rank < b.rank; });
  report().candidates = static_cast<int>(plans.size());
  for (const EntryPlan& plan : plans) {
    candidateNames_.insert(plan.headword);
    candidateWords_.insert(plan.headword);
    for (const FormRecord& form : plan.forms) candidateWords_.insert(form.word);
  }

  // Irregular forms that are words of their own ("men", "saw", "thought")
  // are found as those headwords, so their entries say first what they are
  // a form of.
  struct FormOfNote {
    std::string text, base;
  };
  // Not where the form is the commoner word ("feed", beside "fee").
  std::map<std::string, FormOfNote> form_of_note;
  std::unordered_map<std::string, int64_t> rank_of;
  for (const EntryPlan& plan : plans) rank_of.emplace(plan.headword, plan.rank);
  for (const EntryPlan& plan : plans)
    for (const FormRecord& form : plan.forms)
      if (form.irregular && candidateNames_.count(form.word) && !form_of_note.count(form.word) &&
          rank_of[form.word] >= plan.rank)
        form_of_note[form.word] = {PointerText(form.kind, plan.headword), plan.headword};

  std::set<uint16_t> buckets;
  std::unordered_set<std::string> taken;
  long total_slots = 0;
  std::vector<EntryPlan> pending;
  size_t next = 0;
  while (next < plans.size() || !pending.empty()) {
    EntryPlan plan;
    if (!pending.empty()) {
      plan = std::move(pending.front());
      pending.erase(pending.begin());
    } else {
      plan = std::move(plans[next++]);
    }
    if (taken.count(plan.headword)) {
      ++report().duplicateHeadwords;
      Problem(plan, "headword given twice");
      continue;
    }
    Work w;
    w.fileWords = &candidateWords_;
    w.coded = CodeWord(plan.headword);
    w.bucket = BucketOf(KeyOf(w.coded));
    if (!buckets.count(w.bucket) && static_cast<int>(buckets.size()) >= options_.maxBuckets) {
      LeftOut(plan, report().leftOutBucketLimit, "no bucket left for it");
      continue;
    }
    if (options_.maxEntries > 0 && static_cast<int>(works_.size()) >= options_.maxEntries) {
      LeftOut(plan, report().leftOutEntryLimit, "over the entry limit");
      continue;
    }
    if (auto it = form_of_note.find(plan.headword);
        it != form_of_note.end() && !plan.fixed && !plan.reviewed) {
      plan.source.senses.insert(plan.source.senses.begin(), SenseText{{it->second.text}, {}, {}});
      w.formOfNote = it->second.text;
      w.formOfBase = it->second.base;
    } else if (!plan.formOf.empty() && !plan.fixed && !plan.reviewed) {
      // Regular forms that keep an entry for senses of their own say it too,
      // before one of those senses.
      plan.source.leadNote = PointerText(plan.formOfKind, plan.formOf);
      w.formOfNote = plan.source.leadNote;
      w.formOfBase = plan.formOf;
    }
    std::vector<EntryPlan> pointers;
    SplitOffUnreachableForms(plan, w.bucket, pointers);
    CodeForms(plan, nullptr, w.markers);
    w.plan = std::move(plan);
    if (w.plan.capitalisation != 0) w.markers.push_back(kCapitalMarkers[w.plan.capitalisation]);
    w.minSlots = MinimumSlots(w);
    if (w.minSlots == 0) {
      LeftOut(w.plan, report().leftOutNoRoom,
              "headword, forms and definition do not fit in three slots");
      continue;
    }
    if (total_slots + w.minSlots > options_.maxSlots) {
      LeftOut(w.plan, report().leftOutSlotBudget, "no slots left for it");
      continue;
    }
    total_slots += w.minSlots;
    buckets.insert(w.bucket);
    taken.insert(w.plan.headword);
    works_.push_back(std::move(w));
    for (EntryPlan& p : pointers) pending.push_back(std::move(p));
  }
}

// Whether the form is the headword with an ending added as it stands
// ("asses" of "ass", not of "as", whose "s" it doubles).
bool PlainForm(const std::string& headword, const std::string& form) {
  if (!form.starts_with(headword)) return false;
  const std::string ending = form.substr(headword.size());
  for (const char* plain : {"s", "es", "d", "ed", "ing", "r", "er", "st", "est"})
    if (ending == plain) return true;
  return false;
}

// A form that is another entry's headword is found as that headword; a
// form that two entries share stays with the more common one, unless only
// the other adds an ending to its headword as it stands ("asses" stays
// with "ass", not the commoner "as").  Where both do, the commoner by the
// word lists keeps it: the frequency list counts the form's spelling for
// both ("corpses" stays with "corpse", not "corps"; "muses" with "muse").
void Builder::AssignForms() {
  std::unordered_set<std::string> headwords;
  for (const Work& w : works_) headwords.insert(w.coded);
  std::unordered_map<std::string, const Work*> owner;  // coded form to its entry
  for (const Work& w : works_)
    for (const FormRecord& form : w.plan.forms) {
      auto [it, added] = owner.emplace(CodeWord(form.word), &w);
      if (added || !PlainForm(w.plan.headword, form.word)) continue;
      const EntryPlan& other = it->second->plan;
      if (!PlainForm(other.headword, form.word) ||
          (!other.reviewed && !w.plan.reviewed && w.plan.wordListRank < other.wordListRank))
        it->second = &w;
    }
  for (Work& w : works_) {
    std::vector<FormRecord> kept;
    for (FormRecord& form : w.plan.forms) {
      std::string coded = CodeWord(form.word);
      if (headwords.count(coded))
        ++report().formsAreHeadwords;
      else if (owner[coded] != &w)
        ++report().formsShared;
      else
        kept.push_back(std::move(form));
    }
    w.plan.forms = std::move(kept);
  }
}

// The ending table: the records that the cheapest codings use, most used
// first; then every entry's forms coded with it.
void Builder::DesignEndings() {
  EndingTableBuilder table_builder;
  for (const Work& w : works_) {
    std::vector<std::string> words;
    for (const FormRecord& f : w.plan.forms) words.push_back(f.word);
    std::vector<uint8_t> markers;
    std::vector<std::string> used;
    if (EncodeForms(w.plan.headword, words, nullptr, markers, &used, nullptr))
      for (const std::string& record : used) table_builder.Use(record);
  }
  out_.table = table_builder.Build();
  for (Work& w : works_) {
    CodeForms(w.plan, &out_.table, w.markers);
    if (w.plan.capitalisation != 0) w.markers.push_back(kCapitalMarkers[w.plan.capitalisation]);
  }
}

// Each entry gets the slots of its shortest definition; then the more
// common entries get fuller ones while slots remain.
void Builder::ComposeDefinitions() {
  for (const Work& w : works_) {
    fileWords_.insert(w.plan.headword);
    for (const FormRecord& form : w.plan.forms) fileWords_.insert(form.word);
  }
  for (Work& w : works_) w.fileWords = &fileWords_;
  long total_slots = 0;
  for (Work& w : works_) {
    w.minSlots = MinimumSlots(w);
    if (w.minSlots == 0) {
      w.alive = false;
      LeftOut(w.plan, report().leftOutNoRoom, "no room once its forms were coded");
      continue;
    }
    w.slots = w.minSlots;
    total_slots += w.slots;
  }
  long spare = options_.maxSlots - total_slots;
  int index = 0;
  for (Work& w : works_) {
    if (!w.alive) continue;
    int top = (options_.strict || index++ >= options_.threeSlotTop) ? 2 : 3;
    std::string base_text;
    int split = 0;
    DefinitionFor(w, w.slots, base_text, split);
    for (int n = top; n > w.slots && !options_.strict; --n) {
      std::string text;
      if (!DefinitionFor(w, n, text, split)) continue;
      if (text.size() < base_text.size() + options_.minGain || n - w.slots > spare) continue;
      spare -= n - w.slots;
      w.slots = n;
      break;
    }
  }
}

// Keeps every look-up pass below the read limit: the least common entry of
// the largest read gives way, first its extra slots, then its place.
void Builder::KeepReadsUnderLimit() {
  for (;;) {
    ReadSizes sizes;
    for (const Work& w : works_)
      if (w.alive) sizes.Add(w.bucket, w.slots);
    std::vector<uint16_t> read;
    if (sizes.Largest(read) <= options_.maxRead) return;
    Work* victim = nullptr;
    for (auto it = works_.rbegin(); it != works_.rend() && victim == nullptr; ++it)
      if (it->alive && Reads(read, it->bucket)) victim = &*it;
    if (victim == nullptr) return;
    if (victim->slots > victim->minSlots) {
      --victim->slots;
      ++report().shortenedReadLimit;
    } else {
      victim->alive = false;
      LeftOut(victim->plan, report().leftOutReadLimit,
              "its bucket would make a look-up read too many slots");
    }
  }
}

// Entries by bucket number, the reviewed and then the most common by the
// word lists first within one, each coded into its slots.
bool Builder::LayOut(std::string& error) {
  std::vector<Work*> order;
  for (Work& w : works_)
    if (w.alive) order.push_back(&w);
  std::stable_sort(order.begin(), order.end(), [](const Work* a, const Work* b) {
    if (a->bucket != b->bucket) return a->bucket < b->bucket;
    // A near match's tie goes to the entry read first: the one the word
    // lists and the tags know as the commoner ("weigh" before "Wei", the
    // dynasty, whose place in the frequency list is the Chinese name's).
    if (a->plan.reviewed != b->plan.reviewed) return a->plan.reviewed;
    if (!a->plan.reviewed && a->plan.wordListRank != b->plan.wordListRank)
      return a->plan.wordListRank < b->plan.wordListRank;
    return a->plan.rank < b->plan.rank;
  });
  for (size_t i = 0; i < order.size(); ++i) {
    Work& w = *order[i];
    if (i == 0 || order[i - 1]->bucket != w.bucket) {
      AppendBucketEntry(w.bucket, static_cast<uint16_t>(slotCount_), indexBytes_);
      ++bucketCount_;
    }
    std::string text;
    int split = 0;
    std::vector<PieceKind> pieces;
    if (!DefinitionFor(w, w.slots, text, split, &pieces)) {
      error = "internal: " + w.plan.headword + " lost its definition";
      return false;
    }
    for (PieceKind kind : pieces) ++report().pieces[static_cast<int>(kind)];
    EntryContent content{w.coded, EncodeText(text), w.markers, split};
    std::string bytes;
    if (!LayOutEntry(content, w.slots, bytes)) {
      error = "internal: " + w.plan.headword + " does not fit its slots";
      return false;
    }
    PlacedEntry placed;
    placed.headword = w.plan.headword;
    for (const FormRecord& f : w.plan.forms) placed.forms.push_back(f.word);
    std::vector<std::string> words = {w.plan.headword};
    words.insert(words.end(), placed.forms.begin(), placed.forms.end());
    placed.display = DisplayWithCapitals(words, w.plan.capitalisation)[0];
    placed.definition = text;
    placed.split = split;
    placed.capitalisation = w.plan.capitalisation;
    placed.slots = w.slots;
    placed.bucket = w.bucket;
    placed.firstSlot = slotCount_;
    placed.rank = w.plan.rank;
    placed.pointsTo = w.plan.pointsTo;
    if (!w.formOfNote.empty() && (text == w.formOfNote || text.starts_with(w.formOfNote + "; ")))
      placed.formOf = w.formOfBase;
    placed.line = w.plan.line;
    placed.reviewed = w.plan.reviewed;
    if (!w.plan.pointsTo.empty()) ++report().formsPointerEntries;
    out_.entries.push_back(std::move(placed));
    slotBytes_ += bytes;
    slotCount_ += w.slots;
    ++report().entriesBySlots[w.slots];
  }
  entryCount_ = static_cast<int>(order.size());
  if (slotCount_ > options_.maxSlots || bucketCount_ > options_.maxBuckets) {
    error = "internal: limits exceeded";
    return false;
  }
  return true;
}

void Builder::Write() {
  BuildReport& r = report();
  r.entries = entryCount_;
  r.buckets = bucketCount_;
  r.slots = slotCount_;
  r.endingRecords = out_.table.RecordCount();
  ReadSizes sizes;
  for (const PlacedEntry& e : out_.entries) sizes.Add(e.bucket, e.slots);
  std::vector<uint16_t> read;
  r.largestRead = sizes.Largest(read);
  for (uint16_t b : read)
    r.largestReadWhere += (r.largestReadWhere.empty() ? "" : "+") + std::to_string(b);

  std::string& file = out_.bytes;
  file = FileHeaderText(options_.sourceName);
  FileHeaderWords header;
  header.bucketCount = static_cast<uint16_t>(bucketCount_);
  header.slotCount = static_cast<uint16_t>(slotCount_);
  header.entryCount = static_cast<uint16_t>(entryCount_ & 0xFFFF);
  header.extraEndings = static_cast<uint16_t>(out_.table.groups[3].size());
  AppendHeader(header, file);
  file += out_.table.Bytes();
  file += indexBytes_;
  file += slotBytes_;
}

}  // namespace

bool BuildDictionary(std::vector<EntryPlan> plans, const BuildOptions& options,
                     BuiltDictionary& out, std::string& error) {
  out = BuiltDictionary();
  Builder builder(options, out);
  builder.ChooseEntries(std::move(plans));
  builder.AssignForms();
  builder.DesignEndings();
  builder.ComposeDefinitions();
  builder.KeepReadsUnderLimit();
  if (!builder.LayOut(error)) return false;
  builder.Write();
  return true;
}

}  // namespace pelu
