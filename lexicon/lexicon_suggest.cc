#include "lexicon/lexicon_suggest.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "lexicon/word_filter.h"
#include "suggest/edit_cost.h"
#include "suggest/form_index.h"

namespace pelu {
namespace {

// Statement slots of Lexicon::Statement, after the reader's own.
enum Slot { kSoundSlot = 10, kLemmaSlot, kFormSlot };

// The bytes a slip may put in.
constexpr char kInserted[] = "abcdefghijklmnopqrstuvwxyz -'";

// Cost above which a candidate is not worth showing.
constexpr int32_t kCostLimit = 450;
constexpr int32_t kUnrankedPenalty = 90;

}  // namespace

int32_t FamiliarityPenalty(int rank) {
  if (rank <= 0) return kUnrankedPenalty;
  if (rank <= 200) return 0;
  return std::min<int32_t>(kUnrankedPenalty - 10,
                           static_cast<int32_t>(12.0 * std::log2(rank / 200.0)));
}

bool SuggestFromLexicon(Lexicon& lexicon, std::string_view word, int count,
                        std::vector<LexiconSuggestion>& out, std::string& error) {
  out.clear();
  const std::string typed = NormalLexiconWord(word);
  if (typed.empty() || typed.size() > static_cast<size_t>(kMaxEditLength) || count <= 0)
    return true;
  std::map<std::string, int> candidates;  // word to rank

  sqlite3_stmt* sound =
      lexicon.Statement(kSoundSlot, "SELECT word, rank FROM sound WHERE sound_key=?", error);
  if (sound == nullptr) return false;
  char key[kMaxKeyWord + 1], reduced[kMaxKeyWord + 1];
  SoundKeyOfLetters(typed.c_str(), key, reduced);
  sqlite3_bind_text(sound, 1, key, -1, SQLITE_STATIC);
  int rc;
  while ((rc = sqlite3_step(sound)) == SQLITE_ROW)
    candidates.emplace(reinterpret_cast<const char*>(sqlite3_column_text(sound, 0)),
                       sqlite3_column_int(sound, 1));
  if (rc != SQLITE_DONE) return lexicon.Fail(error);
  sqlite3_reset(sound);

  // Every string one slip away that the filter may hold gets one probe each
  // of the lemmas and the forms.
  sqlite3_stmt* lemma = lexicon.Statement(kLemmaSlot, "SELECT rank FROM lemma WHERE word=?", error);
  sqlite3_stmt* form =
      lexicon.Statement(kFormSlot, "SELECT rank FROM form WHERE form=? LIMIT 1", error);
  const uint64_t* bits = nullptr;
  size_t size = 0;
  if (lemma == nullptr || form == nullptr || !lexicon.WordFilter(bits, size, error)) return false;
  bool failed = false;
  std::string near;
  near.reserve(typed.size() + 2);
  // near is the candidate, h its hash; the database is asked only when the
  // filter may hold it.
  auto consider = [&](uint64_t h) {
    if (near.empty() || failed || !MayHoldHash(bits, size, FilterHashEnd(h)) ||
        candidates.count(near))
      return;
    for (sqlite3_stmt* s : {lemma, form}) {
      sqlite3_bind_text(s, 1, near.data(), static_cast<int>(near.size()), SQLITE_STATIC);
      const int step = sqlite3_step(s);
      if (step == SQLITE_ROW) candidates.emplace(near, sqlite3_column_int(s, 0));
      sqlite3_reset(s);
      if (step != SQLITE_ROW && step != SQLITE_DONE) failed = true;
      if (step == SQLITE_ROW) break;
    }
  };
  const size_t n = typed.size();
  const std::string_view t = typed;
  // The hash of each beginning of the word: the candidates share them.
  std::vector<uint64_t> begun(n + 1, kFilterHashStart);
  for (size_t i = 0; i < n; ++i) begun[i + 1] = FilterHashAdd(begun[i], t.substr(i, 1));
  near = typed;
  consider(begun[n]);
  for (size_t i = 0; i < n; ++i) {
    // Letter i left out.
    uint64_t h = FilterHashAdd(begun[i], t.substr(i + 1));
    if (MayHoldHash(bits, size, FilterHashEnd(h))) {
      near.assign(typed).erase(i, 1);
      consider(h);
    }
    // Letters i and i + 1 swapped.
    if (i + 1 < n && t[i] != t[i + 1]) {
      const char swapped[2] = {t[i + 1], t[i]};
      h = FilterHashAdd(FilterHashAdd(begun[i], {swapped, 2}), t.substr(i + 2));
      if (MayHoldHash(bits, size, FilterHashEnd(h))) {
        near.assign(typed);
        std::swap(near[i], near[i + 1]);
        consider(h);
      }
    }
  }
  for (size_t i = 0; i <= n; ++i) {
    for (const char* c = kInserted; *c; ++c) {
      const uint64_t with = FilterHashAdd(begun[i], {c, 1});
      // Letter i changed to c.
      if (i < n && *c != t[i]) {
        const uint64_t h = FilterHashAdd(with, t.substr(i + 1));
        if (MayHoldHash(bits, size, FilterHashEnd(h))) {
          near.assign(typed);
          near[i] = *c;
          consider(h);
        }
      }
      // c put in before letter i.
      const uint64_t h = FilterHashAdd(with, t.substr(i));
      if (MayHoldHash(bits, size, FilterHashEnd(h))) {
        near.assign(typed).insert(i, 1, *c);
        consider(h);
      }
    }
  }
  if (failed) return lexicon.Fail(error);

  for (const auto& [candidate, rank] : candidates) {
    int32_t cost = 0;
    if (candidate != typed) {
      if (candidate.size() > static_cast<size_t>(kMaxEditLength)) continue;
      cost = EditCost(typed.data(), static_cast<int>(typed.size()), candidate.data(),
                      static_cast<int>(candidate.size()), kCostLimit);
      if (cost > kCostLimit) continue;
      cost += FamiliarityPenalty(rank) + 1;
    }
    out.push_back({candidate, cost});
  }
  std::sort(out.begin(), out.end(), [](const LexiconSuggestion& a, const LexiconSuggestion& b) {
    return a.score != b.score ? a.score < b.score : a.word < b.word;
  });
  if (out.size() > static_cast<size_t>(count)) out.resize(static_cast<size_t>(count));
  return true;
}

}  // namespace pelu
