#include "dictserver/lexicon_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

#include "dictfile/default_path.h"
#include "lexicon/entry_text.h"
#include "lexicon/lexicon.h"
#include "lexicon/vocabulary_index.h"

namespace pelu {
namespace {

// The most candidates the suggest and soundalike strategies list.
constexpr int kSuggestions = 20;

// The strategies that compare spellings, over every lemma: each query takes
// the lowered word in each of its parameters.  Text is always bound, never
// put into the statement.
const char* SpellingQuery(Strategy strategy) {
  switch (strategy) {
    case Strategy::kExact:
      return "SELECT word FROM lemma WHERE word=?1";
    case Strategy::kPrefix:
      return "SELECT word FROM lemma WHERE substr(word, 1, length(?1))=?1 AND word>=?1"
             " ORDER BY word";
    case Strategy::kSubstring:
      return "SELECT word FROM lemma WHERE instr(word, ?1)>0 ORDER BY word";
    case Strategy::kSuffix:
      return "SELECT word FROM lemma WHERE substr(word, -length(?1))=?1 ORDER BY word";
    case Strategy::kWord:
      return "SELECT word FROM lemma WHERE instr(' '||replace(word, '-', ' ')||' ',"
             " ' '||?1||' ')>0 ORDER BY word";
    case Strategy::kScan:
      return "SELECT DISTINCT lemma.word FROM gloss_search"
             " JOIN sense ON sense.synset=gloss_search.rowid JOIN lemma ON lemma.id=sense.lemma"
             " WHERE gloss_search MATCH ?1 ORDER BY lemma.word";
    default:
      return nullptr;
  }
}

// A word as FTS5 takes it for a phrase: in double quotes, its own doubled.
std::string Phrase(const std::string& word) {
  std::string out = "\"";
  for (char c : word) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

}  // namespace

std::unique_ptr<Database> OpenLexiconDatabase(std::string_view name, const std::string& path,
                                              std::string& error) {
  auto db = std::make_unique<Database>();
  db->lexicon = std::make_unique<Lexicon>();
  if (!db->lexicon->Open(path, error)) return nullptr;
  // The suggestions over the whole vocabulary: the program's own index when
  // it holds this lexicon's words.
  std::unique_ptr<SuggestIndex> words = LexiconSuggestIndex(*db->lexicon, DefaultDataPath());
  if (words != nullptr) db->suggestions = std::move(words);
  db->name = std::string(name);
  db->description = kLexiconDescription;
  db->fileName = path.substr(path.rfind('/') + 1);
  // SHOW INFO names the source, and with it WordNet's licence.
  std::snprintf(db->dict.sourceName, sizeof db->dict.sourceName, "%s", "WordNet 3.0");
  return db;
}

size_t EntryCount(const Database& db) {
  if (!db.lexicon) return db.headwords.size();
  LexiconCounts counts;
  std::string error;
  return db.lexicon->Count(counts, error) ? static_cast<size_t>(counts.lemmas) : 0;
}

std::vector<Definition> LexiconDefinitions(const Database& db, std::string_view word) {
  std::vector<Definition> found;
  std::vector<LexiconEntry> entries;
  std::string error;
  if (!db.lexicon->Define(word, entries, error)) return found;
  for (const LexiconEntry& entry : entries) found.push_back({entry.headword, DictEntryText(entry)});
  return found;
}

MatchResult LexiconMatches(const Database& db, Strategy strategy, std::string_view word,
                           std::vector<std::string>& matches) {
  matches.clear();
  Lexicon& lexicon = *db.lexicon;
  const std::string lowered = NormalLexiconWord(word);
  if (lowered.empty()) return MatchResult::kFound;
  std::string error;
  auto add = [&](const std::string& w) {
    if (std::find(matches.begin(), matches.end(), w) == matches.end()) matches.push_back(w);
  };
  if (strategy == Strategy::kSuggest || strategy == Strategy::kSoundalike) {
    // The sound-alike look-up: the entries DEFINE gives first (the word's
    // own lemma and those it is a form of), then the ranked suggestions.
    if (strategy == Strategy::kSoundalike) {
      std::vector<LexiconEntry> entries;
      if (!lexicon.Define(lowered, entries, error)) return MatchResult::kFound;
      for (const LexiconEntry& e : entries) add(e.headword);
    }
    std::vector<std::string> list;
    if (!SuggestLexiconWords(lexicon, *db.suggestions, lowered, kSuggestions, list, error))
      return MatchResult::kFound;
    for (const std::string& s : list) add(s);
    return MatchResult::kFound;
  }
  const char* sql = SpellingQuery(strategy);
  if (sql == nullptr) return MatchResult::kFound;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(lexicon.database(), sql, -1, &s, nullptr) == SQLITE_OK) {
    const std::string text = strategy == Strategy::kScan ? Phrase(lowered) : lowered;
    sqlite3_bind_text(s, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    while (sqlite3_step(s) == SQLITE_ROW)
      matches.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  }
  sqlite3_finalize(s);
  return MatchResult::kFound;
}

}  // namespace pelu
