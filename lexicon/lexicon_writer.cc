/*
 * Stores lexicon content held in memory as an SQLite file. WriteLexicon makes a temporary file
 * beside the destination, has Fill create and load the tables through the Database wrapper, closes
 * the connection and only then renames the file into place; when filling or renaming fails, the
 * temporary is removed instead. Fill sorts links, lemmas and forms before storing them, so the
 * order they arrive in does not reach the file. SplitGloss stands apart from this path: it cuts a
 * raw gloss into its definition text and its examples.
 */
#include "lexicon/lexicon_writer.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "dictfile/temporary_file.h"
#include "lexicon/lexicon.h"
#include "suggest/form_index.h"

namespace pelu {
namespace {

// The separator of a list stored in one column: no word or example holds it.
constexpr char kListSeparator = '|';

// The items car and auto give "car|auto"; an empty list gives an empty string.
std::string JoinList(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) {
    if (!out.empty()) out += kListSeparator;
    out += item;
  }
  return out;
}

// A place in the word-frequency list, stored as NULL when 0 (not listed).
struct Rank {
  // A type of its own, so that overload resolution picks the Bind that can store NULL; a plain int
  // 0 is stored as 0.
  int value;
};

// Owns the connection and the statements prepared on it. A statement from Prepare stays usable
// until Close or the destructor finalizes it, so callers must not finalize it themselves.
class Database {
 public:
  ~Database() {
    for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
    if (db_ != nullptr) sqlite3_close(db_);
  }
  bool Open(const std::string& path, std::string& error) {
    // SQLite usually hands back a connection even when opening fails; Fail reads its message from
    // there, and it still has to be closed.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
      return Fail(error);
    return true;
  }
  bool Run(const std::string& sql, std::string& error) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      return Fail(error, sql);
    return true;
  }
  sqlite3_stmt* Prepare(const char* sql, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
      Fail(error, sql);
      return nullptr;
    }
    statements_.push_back(statement);
    return statement;
  }
  // Binds the values in order, runs the statement once and resets it.
  template <typename... Values>
  bool Insert(sqlite3_stmt* statement, std::string& error, const Values&... values) {
    // The comma fold below runs left to right, so the first value lands in parameter 1, the next
    // in 2.
    int column = 0;
    (Bind(statement, ++column, values), ...);
    // An INSERT OR IGNORE that skips a duplicate also ends in SQLITE_DONE, so a skipped row counts
    // as success.
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done || Fail(error);
  }
  // error: SQLite's message, and the statement it came from.
  bool Fail(std::string& error, const std::string& what = "") const {
    // db_ is null after an attempted open when SQLite could not allocate the connection, which
    // leaves no message to read.
    error = std::string("lexicon: ") + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    if (!what.empty()) error += " (in " + what.substr(0, 60) + ")";
    return false;
  }
  void Close() {
    // Statements go first: sqlite3_close refuses a connection that still has some. Clearing both
    // fields leaves the destructor nothing to release twice.
    for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  static void Bind(sqlite3_stmt* s, int column, int64_t value) {
    sqlite3_bind_int64(s, column, value);
  }
  static void Bind(sqlite3_stmt* s, int column, int value) { sqlite3_bind_int64(s, column, value); }
  static void Bind(sqlite3_stmt* s, int column, uint32_t value) {
    sqlite3_bind_int64(s, column, value);
  }
  static void Bind(sqlite3_stmt* s, int column, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text. The binding outlives the reset in Insert, while
    // a string such as JoinList's result does not.
    sqlite3_bind_text(s, column, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
  static void Bind(sqlite3_stmt* s, int column, Rank rank) {
    if (rank.value > 0) {
      sqlite3_bind_int64(s, column, rank.value);
    } else {
      sqlite3_bind_null(s, column);
    }
  }
  static void Bind(sqlite3_stmt* s, int column, const char* value) {
    sqlite3_bind_text(s, column, value, -1, SQLITE_TRANSIENT);
  }

  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
};

// Loads everything in one transaction and stops at the first failure. It rolls nothing back, so
// after false the file is incomplete and the caller has to discard it.
bool Fill(Database& db, const LexiconContent& content, std::string& error) {
  // The page size must be set before the first table is written, and the journal and synchronous
  // settings before BEGIN. Running without a journal gives up rollback, which costs nothing here
  // because a failed file is deleted.
  if (!db.Run("PRAGMA page_size=" + std::to_string(kLexiconPageSize), error) ||
      !db.Run("PRAGMA journal_mode=OFF", error) || !db.Run("PRAGMA synchronous=OFF", error) ||
      !db.Run("PRAGMA application_id=" + std::to_string(kLexiconApplicationId), error) ||
      !db.Run("PRAGMA user_version=" + std::to_string(kLexiconSchemaVersion), error) ||
      !db.Run("BEGIN", error))
    return false;
  for (int i = 0; i < kLexiconSchemaStatements; ++i)
    if (!db.Run(kLexiconSchema[i], error)) return false;

  // Preparing needs the tables to exist, so this follows the schema. Repeated rows are dropped for
  // link and form, while in the other tables a repeated key is an error.
  sqlite3_stmt* pos = db.Prepare("INSERT INTO part_of_speech VALUES(?,?)", error);
  sqlite3_stmt* synset = db.Prepare("INSERT INTO synset VALUES(?,?,?,?,?)", error);
  sqlite3_stmt* link = db.Prepare("INSERT OR IGNORE INTO link VALUES(?,?,?,?,?)", error);
  sqlite3_stmt* lemma = db.Prepare("INSERT INTO lemma VALUES(?,?,?)", error);
  sqlite3_stmt* sense = db.Prepare("INSERT INTO sense VALUES(?,?,?,?,?)", error);
  sqlite3_stmt* form = db.Prepare("INSERT OR IGNORE INTO form VALUES(?,?,?,?,?)", error);
  if (!pos || !synset || !link || !lemma || !sense || !form) return false;

  for (int p = 1; p <= kLexiconPosCount; ++p)
    if (!db.Insert(pos, error, p, LexiconPosName(p))) return false;

  const uint32_t synset_count = static_cast<uint32_t>(content.synsets.size());
  for (uint32_t i = 0; i < synset_count; ++i) {
    const LexiconSynset& s = content.synsets[i];
    // Row ids are the 1-based synset numbers that links and senses use: synsets[0] is stored as id
    // 1.
    if (!db.Insert(synset, error, i + 1, s.pos, JoinList(s.words), s.gloss, JoinList(s.examples)))
      return false;
    // Sorted on a copy, since content is const. The key covers all four fields, so links that
    // compare equal are identical and it does not matter which one is ignored.
    std::vector<LexiconLink> links = s.links;
    std::sort(links.begin(), links.end(), [](const LexiconLink& a, const LexiconLink& b) {
      return std::tie(a.kind, a.sourceWord, a.target, a.targetWord) <
             std::tie(b.kind, b.sourceWord, b.target, b.targetWord);
    });
    for (const LexiconLink& l : links) {
      if (l.target < 1 || l.target > synset_count) {
        error = "lexicon: a link names synset " + std::to_string(l.target) + ", which is missing";
        return false;
      }
      if (!db.Insert(link, error, i + 1, l.kind, l.sourceWord, l.target, l.targetWord))
        return false;
    }
  }

  // Lemmas are numbered in byte order of their words.
  std::vector<const LexiconLemma*> lemmas;
  for (const LexiconLemma& l : content.lemmas) lemmas.push_back(&l);
  std::sort(lemmas.begin(), lemmas.end(),
            [](const LexiconLemma* a, const LexiconLemma* b) { return a->word < b->word; });
  std::map<std::string, int> lemma_ids;
  std::map<std::string, int> spellings;  // word to rank, in byte order
  for (size_t i = 0; i < lemmas.size(); ++i) {
    const LexiconLemma& l = *lemmas[i];
    const int id = static_cast<int>(i) + 1;
    // Besides catching repeats, lemma_ids is what the forms are checked against below, so it must
    // be complete before they are stored.
    if (!lemma_ids.emplace(l.word, id).second) {
      error = "lexicon: the lemma \"" + l.word + "\" is given twice";
      return false;
    }
    if (!db.Insert(lemma, error, l.word, id, Rank{l.rank})) return false;
    // Senses are numbered from 1 within each part of speech, in the order given: parts of speech
    // 1, 1, 2 get numbers 1, 2, 1. The range check in the loop comes before s.pos is used as an
    // index.
    int number[kLexiconPosCount + 1] = {};
    for (const LexiconSense& s : l.senses) {
      if (s.synset < 1 || s.synset > synset_count || s.pos < 1 || s.pos > kLexiconPosCount) {
        error = "lexicon: a sense of \"" + l.word + "\" names a missing synset";
        return false;
      }
      if (!db.Insert(sense, error, id, s.pos, ++number[s.pos], s.synset, s.tagCount)) return false;
    }
    spellings.emplace(l.word, l.rank);
  }

  std::vector<const LexiconForm*> forms;
  for (const LexiconForm& f : content.forms) forms.push_back(&f);
  // The irregular flags are compared crosswise, which puts an irregular form ahead of a regular
  // one with the same form, lemma and part of speech. The table's key leaves the flag out, so the
  // first row is kept and the regular repeat is ignored.
  std::sort(forms.begin(), forms.end(), [](const LexiconForm* a, const LexiconForm* b) {
    return std::tie(a->form, a->lemma, a->pos, b->irregular) <
           std::tie(b->form, b->lemma, b->pos, a->irregular);
  });
  for (const LexiconForm* f : forms) {
    if (!lemma_ids.count(f->lemma)) {
      error = "lexicon: the form \"" + f->form + "\" names \"" + f->lemma + "\", no lemma";
      return false;
    }
    if (!db.Insert(form, error, f->form, f->lemma, f->pos, f->irregular ? 1 : 0, Rank{f->rank}))
      return false;
    // A form spelled like a lemma is already present and adds nothing, so each spelling enters the
    // fingerprint once.
    spellings.emplace(f->form, f->rank);
  }

  // The suggestion index built of this vocabulary records the same
  // fingerprint (Lexicon::Vocabulary reads the words back in this order).
  std::vector<std::string> indexable;
  for (const auto& [word, rank] : spellings)
    if (IndexableWord(word)) indexable.push_back(word);
  sqlite3_stmt* vocabulary = db.Prepare("INSERT INTO vocabulary VALUES(?)", error);
  if (vocabulary == nullptr) return false;
  // The unsigned fingerprint is stored in SQLite's signed 64-bit integer; a large one appears
  // negative in the table, and casting back restores it.
  sqlite3_bind_int64(vocabulary, 1, static_cast<sqlite3_int64>(VocabularyFingerprint(indexable)));
  if (sqlite3_step(vocabulary) != SQLITE_DONE) return db.Fail(error);
  // The search index keeps no text of its own, so it is rebuilt from synset once all rows are in.
  // VACUUM cannot run inside a transaction and therefore follows COMMIT.
  return db.Run("INSERT INTO gloss_search(gloss_search) VALUES('rebuild')", error) &&
         db.Run("INSERT INTO gloss_search(gloss_search) VALUES('optimize')", error) &&
         db.Run("COMMIT", error) && db.Run("VACUUM", error);
}

}  // namespace

void SplitGloss(const std::string& whole, std::string& gloss, std::vector<std::string>& examples) {
  gloss.clear();
  examples.clear();
  // Parts are separated by "; " outside quotes; a part that opens with a
  // quote is an example.
  size_t start = 0;
  while (start < whole.size()) {
    size_t end = start;
    // A ";" inside quotes does not split: a stone; "he ran; she fell" gives the gloss "a stone"
    // and the single example "he ran; she fell". If a quote is never closed, the rest of the text
    // is one part.
    bool quoted = false;
    while (end < whole.size()) {
      if (whole[end] == '"') quoted = !quoted;
      if (!quoted && whole[end] == ';') break;
      ++end;
    }
    std::string part = whole.substr(start, end - start);
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    while (!part.empty() && part.back() == ' ') part.pop_back();
    if (part.size() >= 2 && part.front() == '"') {
      part.erase(part.begin());
      // Only the last quote is removed, so text after it stays with the example: "yes" - a poet
      // becomes yes - a poet.
      const size_t close = part.rfind('"');
      if (close != std::string::npos) part.erase(close, 1);
      while (!part.empty() && part.back() == ' ') part.pop_back();
      if (!part.empty()) examples.push_back(part);
    } else if (!part.empty()) {
      if (!gloss.empty()) gloss += "; ";
      gloss += part;
    }
    start = end + 1;
  }
}

bool WriteLexicon(const LexiconContent& content, const std::string& path, std::string& error) {
  std::string temporary = path + ".XXXXXX";
  // mkstemp fills in the X's in place, so temporary then names the new file. Being in the same
  // directory as path, it can be renamed over it in one step.
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = "cannot write " + path;
    return false;
  }
  fchmod(fd, 0644);  // a data file everyone reads, not a private temporary
  close(fd);
  // Filling takes seconds: a build stopped meanwhile leaves no half file.
  RemoveOnSignal(temporary);
  Database db;
  bool ok = db.Open(temporary, error) && Fill(db, content, error);
  // Closed before the rename, so the file is complete and released when it appears under its final
  // name; this also covers a failed Open.
  db.Close();
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path;
    ok = false;
  }
  if (!ok) std::remove(temporary.c_str());
  ForgetTemporaryFile(temporary);
  return ok;
}

}  // namespace pelu
