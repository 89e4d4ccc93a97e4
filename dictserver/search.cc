/*
 * Answers DEFINE and MATCH for one database. A database with a lexicon is handed over at once to
 * the lexicon's own functions; the others are searched here. Spelling searches run over the
 * lower-cased headwords through the sorted index, while sound-alike searches go through the
 * look-up and read its candidates back out of the caller's LookUpState. Candidates are valid only
 * until the next look-up with that state, so each is turned into strings straight away. Matches
 * are gathered in a local list first and reach the caller without duplicates.
 */
#include "dictserver/search.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_set>

#include "dictserver/lexicon_database.h"
#include "dictserver/soundalike.h"
#include "lookup/grade_text.h"
#include "scan/scan_chunk.h"
#include "scan/scan_pass.h"
#include "scan/search_text.h"
#include "suggest/suggest.h"

namespace pelu {
namespace {

// The range of db.sorted whose headwords begin with prefix (all of them for
// an empty prefix); exact: only those equal to it.
std::pair<size_t, size_t> SortedRange(const Database& db, const std::string& key, bool exact) {
  // db.sorted holds indexes into db.headwords, and the binary search relies on their being ordered
  // by the lower-cased spelling. The key must be lower-cased too.
  auto less = [&db](uint32_t i, const std::string& k) { return db.headwords[i].lower < k; };
  const auto begin = std::lower_bound(db.sorted.begin(), db.sorted.end(), key, less);
  auto end = begin;
  while (end != db.sorted.end()) {
    const std::string& lower = db.headwords[*end].lower;
    // Equal spellings, and spellings with a common prefix, lie side by side, so the first mismatch
    // ends the range. With "car", "care" and "cart" in the index, the key "car" gives all three as
    // a prefix and one when exact. An empty prefix compares zero characters and so runs to the
    // end.
    if (exact ? lower != key : lower.compare(0, key.size(), key) != 0) break;
    ++end;
  }
  return {static_cast<size_t>(begin - db.sorted.begin()),
          static_cast<size_t>(end - db.sorted.begin())};
}

bool IsWordEdge(const std::string& s, size_t at) {
  return at == 0 || at >= s.size() || s[at - 1] == ' ' || s[at - 1] == '-';
}

bool HoldsWord(const std::string& headword, const std::string& word) {
  // Every occurrence is tried, as an early one may lie inside a longer word: in "cart art" the
  // word "art" fails at 1, where "c" comes before it, and passes at 5.
  for (size_t at = headword.find(word); at != std::string::npos; at = headword.find(word, at + 1)) {
    const size_t end = at + word.size();
    const bool endsWord = end == headword.size() || headword[end] == ' ' || headword[end] == '-';
    if (IsWordEdge(headword, at) && endsWord) return true;
  }
  return false;
}

// Both texts must already be lower-cased, since the comparison is byte by byte. Strategies that do
// not test one headword at a time get false.
bool Matches(Strategy strategy, const std::string& headword, const std::string& key) {
  switch (strategy) {
    case Strategy::kSubstring:
      return headword.find(key) != std::string::npos;
    case Strategy::kSuffix:
      // The length test comes first because the subtraction is unsigned and would wrap for a
      // headword shorter than the key.
      return headword.size() >= key.size() &&
             headword.compare(headword.size() - key.size(), key.size(), key) == 0;
    case Strategy::kWord:
      return HoldsWord(headword, key);
    default:
      return false;
  }
}

class CollectingListener : public ScanListener {
 public:
  explicit CollectingListener(std::vector<std::string>& words) : words_(words) {}
  void ShowHit(const char* currentWord, DefinitionBuffer&) override {
    // Makes a string of its own from the text, so the match does not depend on the pointer after
    // this call.
    words_.emplace_back(currentWord);
  }
  bool AbortAfterEntry() override { return false; }
  bool PollsAfterEveryEntry() const override { return false; }

 private:
  std::vector<std::string>& words_;
};

MatchResult ScanMatches(const Database& db, std::string_view word,
                        std::vector<std::string>& matches) {
  char searchText[kSearchTextCapacity] = {};
  // A word must be shorter than the buffer: the zero fill then leaves the terminator that memcpy
  // does not write.
  if (word.empty() || word.size() >= sizeof searchText) return MatchResult::kRefused;
  std::memcpy(searchText, word.data(), word.size());
  bool tookCurrentWord = false;
  if (CheckSearchText(searchText, "", tookCurrentWord) != SearchTextCheck::kAccepted) {
    return MatchResult::kRefused;
  }
  // The pass reads through its own view of the bytes: the database stays
  // untouched.  Several chunks a read, as the query tool reads them.
  Dictionary dict = db.dict;
  BytesFile file(db.bytes);
  dict.file = &file;
  constexpr int32_t kReadRoom = kChunkBytes * 8;
  std::vector<char> chunk(kReadRoom + 1);
  char currentWord[kScanWordCapacity] = {};
  DefinitionBuffer def;
  ScanBuffers buffers{chunk.data(), currentWord, kScanWordCapacity, def, kReadRoom};
  CollectingListener listener(matches);
  ScanPass(dict, buffers, searchText, true, listener);
  return MatchResult::kFound;
}

void SoundalikeMatches(const Database& db, LookUpState& state, std::string_view word,
                       std::vector<std::string>& matches) {
  // The look-up has to come first: the candidates read below are those it left in state. A word it
  // cannot grade adds no matches, which is not a refusal.
  if (!IsFieldWord(word) || LookUpWord(db.dict, state, word) == kGradeNone) return;
  const int total = CandidateSlots(state);
  for (const int16_t slot : RankedCandidates(state, db.dict, word)) {
    const char* head = state.CandidateBuffer + slot * kSlotSize;
    // The last argument is the number of slots from this one to the end: with 10 slots in all,
    // slot 7 has 3 left.
    matches.push_back(ReadEntry(db.dict, state, head, static_cast<int16_t>(total - slot)).headword);
  }
}

}  // namespace

// The headword "cat" with the definition "animal" and the forms "cats" and "catty" gives three
// lines: "cat", "  animal" and "  Forms: cats, catty". Without forms the last line is left out.
std::string DefinitionText(const EntryText& entry) {
  std::string text = entry.headword + "\n  " + entry.definition + "\n";
  if (!entry.forms.empty()) {
    text += "  Forms:";
    for (size_t i = 0; i < entry.forms.size(); ++i) {
      text += i == 0 ? " " : ", ";
      text += entry.forms[i];
    }
    text += "\n";
  }
  return text;
}

std::vector<Definition> FindDefinitions(const Database& db, LookUpState& state,
                                        std::string_view word) {
  if (db.lexicon) return LexiconDefinitions(db, word);
  std::vector<Definition> found;
  // Several entries may share a spelling, and each becomes a definition of its own.
  const auto [begin, end] = SortedRange(db, Lowered(word), true);
  for (size_t i = begin; i < end; ++i) {
    const EntryText entry = ReadEntryAt(db, state, db.headwords[db.sorted[i]].slot);
    found.push_back({entry.headword, DefinitionText(entry)});
  }
  // One entry with the exact spelling is enough to skip the sound-alike look-up, so guesses are
  // never mixed with real hits.
  if (!found.empty() || !IsFieldWord(word)) return found;

  const int16_t grade = LookUpWord(db.dict, state, word);
  // A weak find is a guess, not a definition: the client is told there is
  // none, and its MATCH (soundalike by default) offers the guesses.
  if (grade != kGradeExact && grade != kGradeClose) return found;
  const int total = CandidateSlots(state);
  const char* head = state.CandidateBuffer + state.CurrentEntry * kSlotSize;
  const EntryText entry =
      ReadEntry(db.dict, state, head, static_cast<int16_t>(total - state.CurrentEntry));
  std::string text;
  if (grade != kGradeExact) {
    text = "Not found as spelt; the sound-alike look-up found " + entry.headword + " (" +
           GradeTextOf(grade).words + "):\n";
  }
  // For an exact grade text is still empty, so the entry is sent without the notice and soundAlike
  // stays false.
  found.push_back({entry.headword, text + DefinitionText(entry), grade != kGradeExact});
  return found;
}

MatchResult FindMatches(const Database& db, LookUpState& state, Strategy strategy,
                        std::string_view word, std::vector<std::string>& matches) {
  if (db.lexicon) return LexiconMatches(db, strategy, word, matches);
  std::vector<std::string> all;
  const std::string key = Lowered(word);
  switch (strategy) {
    case Strategy::kExact:
    case Strategy::kPrefix: {
      const auto [begin, end] = SortedRange(db, key, strategy == Strategy::kExact);
      for (size_t i = begin; i < end; ++i) all.push_back(db.headwords[db.sorted[i]].shown);
      break;
    }
    case Strategy::kSubstring:
    case Strategy::kSuffix:
    case Strategy::kWord:
      // An empty key is contained in every headword and would list the whole database. Prefix, by
      // contrast, does list everything for an empty key.
      if (key.empty()) break;
      // Going through db.sorted, not db.headwords, is what keeps the matches in alphabetical
      // order.
      for (const uint32_t i : db.sorted) {
        if (Matches(strategy, db.headwords[i].lower, key)) all.push_back(db.headwords[i].shown);
      }
      break;
    case Strategy::kSoundalike:
      SoundalikeMatches(db, state, word, all);
      break;
    case Strategy::kSuggest: {
      Suggestion list[kMaxSuggestions];
      const std::string text(word);
      // Only words DEFINE can answer in this database.
      const int n =
          Suggest(*db.suggestions, text.c_str(), list, kMaxSuggestions, SuggestFrom::Entries);
      for (int i = 0; i < n; ++i) all.emplace_back(list[i].headword);
      break;
    }
    case Strategy::kScan:
      // Returns before matches is touched, so a refusal leaves the caller's list as it was.
      if (ScanMatches(db, word, all) == MatchResult::kRefused) return MatchResult::kRefused;
      break;
  }
  // Duplicates are judged by the displayed spelling: "Polish" and "polish" both stay. The first of
  // each keeps its place, which preserves the order of the strategy. The set stores a copy, so w
  // can still be moved afterwards. Results are appended; matches is not cleared here.
  std::unordered_set<std::string> seen;
  for (std::string& w : all) {
    if (seen.insert(w).second) matches.push_back(std::move(w));
  }
  return MatchResult::kFound;
}

}  // namespace pelu
