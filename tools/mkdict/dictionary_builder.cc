/*
 * Turns ranked candidate entries into the bytes of a dictionary file, within limits on entries,
 * buckets, slots and the size of one look-up read. BuildDictionary works in passes whose order
 * matters: it chooses entries at their smallest size, drops forms found elsewhere, fixes the
 * ending table and encodes the forms against it, spends spare slots on fuller definitions, takes
 * slots back where a read grows too large, and lays the rest out by bucket. A list of Work records
 * in rank order carries the entries from pass to pass. What is left out is counted in the report
 * that PrintBuildReport prints.
 */
#include "tools/mkdict/dictionary_builder.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "dictfile/layout.h"
#include "dictfile/look_up_reads.h"
#include "soundkey/key_distance.h"
#include "soundkey/sound_key.h"
#include "tools/mkdict/capital_forms.h"
#include "tools/mkdict/coded_word.h"
#include "tools/mkdict/definition_compose.h"
#include "tools/mkdict/definition_text.h"
#include "tools/mkdict/entry_layout.h"
#include "tools/mkdict/inflection.h"

namespace pelu {
namespace {

// Indexed by an entry's capitalisation. The first value is a filler, since the code that adds a
// marker does so only when the capitalisation is not 0.
constexpr uint8_t kCapitalMarkers[4] = {0, 0xFD, 0xFE, 0xFC};

// A chosen entry on its way through the passes. Once sizes are settled, slots is at least
// min_slots, and the difference is what the read limit can take back. An entry that drops out late
// is marked with alive instead of being erased, which keeps the rank order of the list.
struct Work {
  EntryPlan plan;
  std::string coded;
  uint16_t bucket = 0;
  std::vector<uint8_t> markers;  // forms and capital marker
  int min_slots = 0;
  int slots = 0;
  std::string definition;
  int split = 0;
  bool alive = true;
};

uint16_t BucketOf(const std::string& key) { return BucketNumber(key.c_str()); }

// The definition that an entry of n slots can hold; false when none fits.
bool DefinitionFor(const Work& w, int n, std::string& text, int& split) {
  // The room depends on the coded headword, the number of markers and the slots, so markers must
  // be up to date before this is called. A negative room means that the rest of the entry does not
  // fit in n slots even without a definition.
  const int room = DefinitionRoom(static_cast<int>(w.coded.size()),
                                  static_cast<int>(w.markers.size()), n);
  if (room < 0) return false;
  // Only a three-slot entry may go beyond one line, and then the text must have a place to break.
  // The line limits count the characters of the plain text, while the room is compared with the
  // length after encoding.
  auto fits = [&](const std::string& candidate) {
    const int length = static_cast<int>(candidate.size());
    if (length > (n == 3 ? kMaxDefinitionLength : kMaxLineLength)) return false;
    if (length > kMaxLineLength && FindDefinitionSplit(candidate) <= 0) return false;
    return static_cast<int>(EncodeText(candidate).size()) <= room;
  };
  // A fixed definition is taken whole or refused; one from a source is shortened until it fits.
  if (w.plan.fixed) {
    if (!fits(w.plan.definition)) return false;
    text = w.plan.definition;
  } else {
    text = ComposeDefinition(w.plan.source, fits);
    if (text.empty()) return false;
  }
  split = FindDefinitionSplit(text);
  return true;
}

// Tries the sizes upwards, so the first that holds some definition is the smallest. 0 means that
// the entry fits in no size.
int MinimumSlots(const Work& w) {
  std::string text;
  int split;
  for (int n = 1; n <= kMaxEntrySlots; ++n)
    if (DefinitionFor(w, n, text, split)) return n;
  return 0;
}

// Words the note that leads from a form to its headword: a past form with base "go" gives "past
// tense of go". A kind that the switch does not know falls through to the general wording at the
// end.
std::string PointerText(int kind, const std::string& base) {
  switch (static_cast<FormKind>(kind)) {
    case FormKind::kPlural: return "plural of " + base;
    case FormKind::kThirdPerson:
    case FormKind::kPresent: return "present tense of " + base;
    case FormKind::kPast: return "past tense of " + base;
    case FormKind::kPastParticiple: return "past participle of " + base;
    case FormKind::kPresentParticiple: return "present participle of " + base;
    case FormKind::kComparative: return "comparative of " + base;
    case FormKind::kSuperlative: return "superlative of " + base;
  }
  return "form of " + base;
}

// Slots per bucket, and the largest read of one look-up pass over them.
class ReadSizes {
 public:
  void Add(uint16_t bucket, int slots) { size_[bucket] += slots; }
  // A bucket without entries has size 0. It is searched with find, as operator[] would add it to
  // the map.
  int Size(uint16_t bucket) const {
    auto it = size_.find(bucket);
    return it == size_.end() ? 0 : it->second;
  }
  // The largest read, and the buckets it reads.
  int Largest(std::vector<uint16_t>& buckets) const {
    // Hands Size to LargestLookUpRead as a callback, so the search for the worst read works on the
    // sums gathered here. buckets is overwritten with the buckets of that read.
    LookUpReads largest;
    const int best = LargestLookUpRead([this](uint16_t bucket) { return Size(bucket); }, largest);
    buckets.assign(largest.buckets, largest.buckets + largest.count);
    return best;
  }

 private:
  std::unordered_map<uint16_t, int> size_;
};

std::string FileHeaderText() {
  std::string text = "Pelu dictionary data file\r\nWords and definitions from WordNet 3.0\r\n\x1A";
  // Pads with zero bytes so that the header words, which are written next, begin at kHeaderOffset.
  text.resize(kHeaderOffset, '\0');
  return text;
}

// Appends the low byte first: 0x1234 becomes 34 12. The order is spelled out and does not depend
// on the machine that runs the build.
void PutWord(std::string& bytes, uint16_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8);
}

}  // namespace

// Only the first kMaxKeyWord characters of a word count for its key. The buffers have one
// character more and start as zeros, so the copy is terminated even for a longer word.
// BuildSoundKey also fills reduced, which is not used here.
std::string KeyOf(const std::string& coded_word) {
  char word[kMaxKeyWord + 1] = {};
  coded_word.copy(word, kMaxKeyWord);
  char key[kMaxKeyWord + 1] = {}, reduced[kMaxKeyWord + 1] = {};
  BuildSoundKey(word, key, reduced);
  return key;
}

// The buckets that a look-up of this word reads. BuildDictionary uses them to tell whether a form
// leads to the bucket of its headword.
std::vector<uint16_t> BucketsRead(const std::string& coded_word) {
  char word[kMaxKeyWord + 1] = {};
  coded_word.copy(word, kMaxKeyWord);
  const LookUpReads reads = LookUpReadsFor(word, KeyOf(coded_word).c_str());
  return std::vector<uint16_t>(reads.buckets, reads.buckets + reads.count);
}

// Returns false with a text in error only when a late consistency check fails. Candidates that
// find no place are not errors: they are counted in the report, and a build can succeed with few
// entries. The plans are taken by value because they are sorted and emptied here.
bool BuildDictionary(std::vector<EntryPlan> plans, const BuildOptions& options,
                     BuiltDictionary& out, std::string& error) {
  out = BuiltDictionary();
  BuildReport& report = out.report;
  // A lower rank is more common. The sort is stable, so candidates of equal rank keep the order in
  // which they were given.
  std::stable_sort(plans.begin(), plans.end(),
                   [](const EntryPlan& a, const EntryPlan& b) { return a.rank < b.rank; });
  report.candidates = static_cast<int>(plans.size());
  // Notes a problem only for plans with a line number; for the others the counters of the report
  // are the only trace.
  auto problem = [&](const EntryPlan& plan, const std::string& why) {
    if (plan.line > 0)
      report.problems.push_back("line " + std::to_string(plan.line) + ": " + plan.headword + ": " + why);
  };

  // Gathered before the main loop, which moves the plans away one by one.
  std::unordered_set<std::string> candidate_names;
  for (const EntryPlan& plan : plans) candidate_names.insert(plan.headword);

  // Irregular forms that are words of their own ("men", "saw", "thought")
  // are found as those headwords, so their entries say first what they are
  // a form of.
  std::map<std::string, std::string> form_of_note;
  for (const EntryPlan& plan : plans) {
    for (size_t i = 0; i < plan.forms.size(); ++i) {
      if (!plan.form_irregular[i] || !candidate_names.count(plan.forms[i])) continue;
      // The first plan to claim a form keeps it, and the plans are sorted, so that is the most
      // common one. If "man" lists "men" as an irregular plural and "men" is a candidate too, the
      // note for "men" is "plural of man".
      if (!form_of_note.count(plan.forms[i]))
        form_of_note[plan.forms[i]] = PointerText(plan.form_kinds[i], plan.headword);
    }
  }

  // Choose the entries, most common first.
  std::vector<Work> works;
  std::set<uint16_t> buckets;
  std::unordered_set<std::string> taken;
  long total_slots = 0;
  std::vector<EntryPlan> pending;
  size_t next = 0;
  while (next < plans.size() || !pending.empty()) {
    EntryPlan plan;
    // Pointer entries made by a plan go in before the next plan, so a less common word cannot take
    // their slots first.
    if (!pending.empty()) {
      plan = std::move(pending.front());
      pending.erase(pending.begin());
    } else {
      plan = std::move(plans[next++]);
    }
    // taken holds the headwords that got a place, so a second candidate of the same name still has
    // its chance when the first was left out.
    if (taken.count(plan.headword)) {
      ++report.duplicate_headwords;
      problem(plan, "headword given twice");
      continue;
    }
    Work w;
    w.coded = CodeWord(plan.headword);
    w.bucket = BucketOf(KeyOf(w.coded));
    // At the limit only a new bucket is refused; entries for buckets already in use still go in.
    if (!buckets.count(w.bucket) && static_cast<int>(buckets.size()) >= options.max_buckets) {
      ++report.left_out_bucket_limit;
      problem(plan, "no bucket left for it");
      continue;
    }
    // A limit of 0 or less means none. The loop goes on after the limit is reached, so that the
    // report counts the candidates left out.
    if (options.max_entries > 0 && static_cast<int>(works.size()) >= options.max_entries) {
      ++report.left_out_entry_limit;
      continue;
    }
    // Put in front of the other senses, as ComposeDefinition starts with the first sense that
    // fits. A fixed definition is left as given.
    if (auto it = form_of_note.find(plan.headword); it != form_of_note.end() && !plan.fixed)
      plan.source.senses.insert(plan.source.senses.begin(), it->second);
    // Forms the look-up cannot reach from this bucket.
    std::vector<EntryPlan> pointers;
    // i moves on only when a form is kept, because erasing brings the next one to the same place.
    // The three lists of forms, kinds and irregular flags are parallel and must lose the same
    // element.
    for (size_t i = 0; i < plan.forms.size();) {
      std::vector<uint16_t> read = BucketsRead(CodeWord(plan.forms[i]));
      if (std::find(read.begin(), read.end(), w.bucket) != read.end()) {
        ++i;
        continue;
      }
      ++report.forms_unreachable;
      problem(plan, "form \"" + plan.forms[i] + "\" cannot be found from its headword");
      // A short entry of its own for a one-word irregular form.
      if (plan.form_irregular[i] && plan.points_to.empty() &&
          plan.forms[i].find_first_of(" -") == std::string::npos) {
        ++report.forms_unreachable_irregular;
        // No pointer is made for a word that is a candidate itself. The new name joins
        // candidate_names, so a later plan with the same form does not make a second one.
        if (!candidate_names.count(plan.forms[i])) {
          EntryPlan pointer;
          pointer.headword = plan.forms[i];
          pointer.fixed = true;
          pointer.definition = PointerText(plan.form_kinds[i], plan.headword);
          // The pointer takes the rank of its headword, so the later passes treat it as equally
          // common.
          pointer.rank = plan.rank;
          pointer.points_to = plan.headword;
          pointer.capitalisation = 0;
          pointers.push_back(std::move(pointer));
          candidate_names.insert(plan.forms[i]);
        }
      }
      plan.forms.erase(plan.forms.begin() + static_cast<long>(i));
      plan.form_kinds.erase(plan.form_kinds.begin() + static_cast<long>(i));
      plan.form_irregular.erase(plan.form_irregular.begin() + static_cast<long>(i));
    }
    // Forms that no recipe makes.
    std::vector<uint8_t> markers;
    std::vector<int> failed;
    // Encodes without an ending table, which does not exist yet, to find forms that cannot be made
    // at all. Each round removes the forms named in failed and tries again, until the encoding
    // succeeds or no form is named.
    while (!EncodeForms(plan.headword, plan.forms, nullptr, markers, nullptr, &failed)) {
      if (failed.empty()) break;
      // Runs backwards so that erasing one form does not shift the indexes still to be used.
      for (size_t k = failed.size(); k-- > 0;) {
        ++report.forms_no_recipe;
        problem(plan, "form \"" + plan.forms[failed[k]] + "\" cannot be made from the headword");
        plan.forms.erase(plan.forms.begin() + failed[k]);
        plan.form_kinds.erase(plan.form_kinds.begin() + failed[k]);
        plan.form_irregular.erase(plan.form_irregular.begin() + failed[k]);
      }
      failed.clear();
    }
    // plan is empty after this move, so the lines below use w.plan.
    w.plan = std::move(plan);
    w.markers = markers;
    if (w.plan.capitalisation != 0) w.markers.push_back(kCapitalMarkers[w.plan.capitalisation]);
    // Needs the plan, the coded headword and the complete markers in place, since all of them take
    // room from the definition.
    w.min_slots = MinimumSlots(w);
    if (w.min_slots == 0) {
      ++report.left_out_no_room;
      problem(w.plan, "headword, forms and definition do not fit in three slots");
      continue;
    }
    // The budget is charged with the smallest size; fuller definitions have to wait until the
    // entries are chosen. A refused entry does not end the loop, as a smaller one may still fit.
    if (total_slots + w.min_slots > options.max_slots) {
      ++report.left_out_slot_budget;
      problem(w.plan, "no slots left for it");
      continue;
    }
    total_slots += w.min_slots;
    buckets.insert(w.bucket);
    taken.insert(w.plan.headword);
    works.push_back(std::move(w));
    // Queued only after the entry itself got its place, so a refused entry brings no pointers
    // along.
    for (EntryPlan& p : pointers) pending.push_back(std::move(p));
  }

  // A form that is another entry's headword is found as that headword; a
  // form that two entries share stays with the more common one.
  std::unordered_set<std::string> headwords;
  // Coded forms are compared with coded headwords, and the whole set must exist before the first
  // form is judged, as the headword may belong to a less common entry.
  for (const Work& w : works) headwords.insert(w.coded);
  std::unordered_set<std::string> seen_forms;
  for (Work& w : works) {
    EntryPlan& s = w.plan;
    for (size_t i = 0; i < s.forms.size();) {
      std::string coded = CodeWord(s.forms[i]);
      bool drop = false;
      if (headwords.count(coded)) {
        ++report.forms_are_headwords;
        // The insert is both test and record: it fails when an earlier, more common entry has the
        // form. The markers are out of date after a drop until the forms are encoded again below.
        drop = true;
      } else if (!seen_forms.insert(coded).second) {
        ++report.forms_shared;
        drop = true;
      }
      if (drop) {
        s.forms.erase(s.forms.begin() + static_cast<long>(i));
        s.form_kinds.erase(s.form_kinds.begin() + static_cast<long>(i));
        s.form_irregular.erase(s.form_irregular.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }

  // The ending table: the records that the cheapest codings use, most used first.
  EndingTableBuilder table_builder;
  // Encodes the remaining forms once without a table just to count which ending records they use;
  // the markers made here are thrown away.
  for (const Work& w : works) {
    std::vector<uint8_t> markers;
    std::vector<std::string> used;
    if (EncodeForms(w.plan.headword, w.plan.forms, nullptr, markers, &used, nullptr))
      for (const std::string& record : used) table_builder.Use(record);
  }
  out.table = table_builder.Build();
  // Counted afresh, because entries have lost forms since the first count and the markers from the
  // finished table may need a different size.
  total_slots = 0;
  for (Work& w : works) {
    std::vector<int> failed;
    while (!EncodeForms(w.plan.headword, w.plan.forms, &out.table, w.markers, nullptr, &failed)) {
      // A failure that names no form cannot be narrowed down, so the entry goes on without forms.
      if (failed.empty()) {
        w.plan.forms.clear();
        w.markers.clear();
        break;
      }
      for (size_t k = failed.size(); k-- > 0;) {
        ++report.forms_no_recipe;
        // From here on only the forms themselves are kept up; their kinds and irregular flags are
        // not read again.
        w.plan.forms.erase(w.plan.forms.begin() + failed[k]);
      }
      failed.clear();
    }
    // EncodeForms has filled the markers anew, so the capital marker has to be added again before
    // the size is measured.
    if (w.plan.capitalisation != 0) w.markers.push_back(kCapitalMarkers[w.plan.capitalisation]);
    w.min_slots = MinimumSlots(w);
    if (w.min_slots == 0) {
      w.alive = false;
      ++report.left_out_no_room;
      continue;
    }
    w.slots = w.min_slots;
    total_slots += w.slots;
  }
  // Fuller definitions for the more common entries while slots remain.
  long spare = options.max_slots - total_slots;
  int index = 0;
  for (Work& w : works) {
    if (!w.alive) continue;
    // index counts living entries in rank order, so the first three_slot_top of them may grow to
    // three slots and the others to two. With strict the loop below does not run, and entries keep
    // their smallest size.
    int top = (options.strict || index++ >= options.three_slot_top) ? 2 : 3;
    std::string base_text;
    int split = 0;
    DefinitionFor(w, w.slots, base_text, split);
    // Tries the largest size first and takes the first that is affordable and brings at least 6
    // more characters. With a base text of 30 characters, a three-slot text of 34 is refused and
    // two slots are tried next.
    for (int n = top; n > w.slots && !options.strict; --n) {
      std::string text;
      if (!DefinitionFor(w, n, text, split)) continue;
      if (text.size() < base_text.size() + 6 || n - w.slots > spare) continue;
      spare -= n - w.slots;
      w.slots = n;
      break;
    }
  }

  // Keep every look-up pass below the read limit: shorten, then drop, the
  // least common entries of the largest read.
  for (;;) {
    // The sums are made anew each round, since the last round changed one entry. A round takes
    // away a slot or an entry, so the loop comes to an end.
    ReadSizes sizes;
    for (const Work& w : works)
      if (w.alive) sizes.Add(w.bucket, w.slots);
    std::vector<uint16_t> read;
    int largest = sizes.Largest(read);
    report.largest_read = largest;
    if (largest <= options.max_read) break;
    // The least common entry of the read gives way: first its extra slots,
    // then its place.
    Work* victim = nullptr;
    // works is in rank order, so searching from the back finds the least common living entry in
    // one of the buckets read.
    for (auto it = works.rbegin(); it != works.rend() && victim == nullptr; ++it)
      if (it->alive && std::find(read.begin(), read.end(), it->bucket) != read.end()) victim = &*it;
    if (victim == nullptr) break;
    bool shorten = victim->slots > victim->min_slots;
    if (shorten) {
      // Only the slot count changes here. The shorter definition is composed when the entry is
      // laid out.
      --victim->slots;
      ++report.shortened_read_limit;
    } else {
      victim->alive = false;
      ++report.left_out_read_limit;
      problem(victim->plan, "its bucket would make a look-up read too many slots");
    }
  }

  // Lay the entries out: by bucket number, the most common first within one.
  std::vector<Work*> order;
  // order points into works, which must not grow or shrink from here on.
  for (Work& w : works)
    if (w.alive) order.push_back(&w);
  // Entries of one bucket have to stand together, because the index gives only the slot where a
  // bucket begins.
  std::stable_sort(order.begin(), order.end(), [](const Work* a, const Work* b) {
    if (a->bucket != b->bucket) return a->bucket < b->bucket;
    return a->plan.rank < b->plan.rank;
  });
  std::string slots_bytes;
  std::string index_bytes;
  int slot = 0;
  int bucket_count = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    Work& w = *order[i];
    // A new bucket starts with an index record of its number and its first slot. If bucket 5 fills
    // three slots and bucket 9 follows, the records are (5, 0) and (9, 3).
    if (i == 0 || order[i - 1]->bucket != w.bucket) {
      PutWord(index_bytes, w.bucket);
      PutWord(index_bytes, static_cast<uint16_t>(slot));
      ++bucket_count;
    }
    std::string text;
    int split = 0;
    // Composed again for the final number of slots, as the passes above may have raised or lowered
    // it. The text fitted before, so a failure here means the passes disagree, and the build
    // stops.
    if (!DefinitionFor(w, w.slots, text, split)) {
      error = "internal: " + w.plan.headword + " lost its definition";
      return false;
    }
    EntryContent content{w.coded, EncodeText(text), w.markers, split};
    std::string bytes;
    if (!LayOutEntry(content, w.slots, bytes)) {
      error = "internal: " + w.plan.headword + " does not fit its slots";
      return false;
    }
    PlacedEntry placed;
    placed.headword = w.plan.headword;
    // The capitals are worked out for the headword and its forms together; the headword goes first
    // so that element 0 is its displayed spelling.
    std::vector<std::string> words = {w.plan.headword};
    words.insert(words.end(), w.plan.forms.begin(), w.plan.forms.end());
    placed.display = DisplayWithCapitals(words, w.plan.capitalisation)[0];
    placed.definition = text;
    placed.split = split;
    placed.forms = w.plan.forms;
    placed.capitalisation = w.plan.capitalisation;
    placed.slots = w.slots;
    placed.bucket = w.bucket;
    placed.first_slot = slot;
    placed.rank = w.plan.rank;
    placed.points_to = w.plan.points_to;
    placed.line = w.plan.line;
    if (!w.plan.points_to.empty()) ++report.forms_pointer_entries;
    out.entries.push_back(std::move(placed));
    slots_bytes += bytes;
    slot += w.slots;
    ++report.entries_by_slots[w.slots];
  }
  // A last check on the totals before the bytes are put together, independent of the counting done
  // while entries were chosen.
  if (slot > options.max_slots || bucket_count > options.max_buckets) {
    error = "internal: limits exceeded";
    return false;
  }
  report.entries = static_cast<int>(order.size());
  report.buckets = bucket_count;
  report.slots = slot;
  report.ending_records = out.table.RecordCount();
  {
    // Measured once more on the entries as placed, this time with the buckets of the worst read,
    // joined by "+" for the report.
    ReadSizes sizes;
    for (const PlacedEntry& e : out.entries) sizes.Add(e.bucket, e.slots);
    std::vector<uint16_t> read;
    report.largest_read = sizes.Largest(read);
    for (uint16_t b : read) report.largest_read_where += (report.largest_read_where.empty() ? "" : "+") + std::to_string(b);
  }

  // The parts follow one another without gaps: header text, ten header words, ending table, bucket
  // index, slots.
  std::string& file = out.bytes;
  file = FileHeaderText();
  // The words are 16 bits wide, so of the number of entries only the low half is stored: 70000
  // would appear as 4464.
  const uint16_t header[10] = {static_cast<uint16_t>(bucket_count), static_cast<uint16_t>(slot),
                               static_cast<uint16_t>(order.size() & 0xFFFF), 0, 0,
                               static_cast<uint16_t>(out.table.groups[3].size()), 0, 0, 0, 0};
  for (uint16_t word : header) PutWord(file, word);
  file += out.table.Bytes();
  file += index_bytes;
  file += slots_bytes;
  return true;
}

// Writes to the stream the caller gives and changes nothing. entries_by_slots is indexed by the
// size itself, so its element 0 is not printed.
void PrintBuildReport(const BuildReport& r, std::FILE* out) {
  std::fprintf(out, "pelu-mkdict: %d entries (%d one-slot, %d two-slot, %d three-slot), %d buckets, "
                    "%d slots, %d ending records\n",
               r.entries, r.entries_by_slots[1], r.entries_by_slots[2], r.entries_by_slots[3],
               r.buckets, r.slots, r.ending_records);
  std::fprintf(out, "pelu-mkdict: largest look-up read %d slots (buckets %s)\n", r.largest_read,
               r.largest_read_where.c_str());
  std::fprintf(out, "pelu-mkdict: %d short entries for irregular forms; %d slots taken back from "
                    "entries to keep look-ups within the read limit\n",
               r.forms_pointer_entries, r.shortened_read_limit);
  std::fprintf(out,
               "pelu-mkdict: of %d candidates left out: %d repeated headwords, %d for the bucket "
               "limit, %d for the slot budget, %d for the entry limit, %d too long for three "
               "slots, %d for the read limit\n",
               r.candidates, r.duplicate_headwords, r.left_out_bucket_limit, r.left_out_slot_budget,
               r.left_out_entry_limit, r.left_out_no_room, r.left_out_read_limit);
  std::fprintf(out,
               "pelu-mkdict: forms left out: %d unreachable from their headword (%d irregular), "
               "%d that are headwords, %d shared with a more common entry, %d with no recipe\n",
               r.forms_unreachable, r.forms_unreachable_irregular, r.forms_are_headwords,
               r.forms_shared, r.forms_no_recipe);
}

}  // namespace pelu
