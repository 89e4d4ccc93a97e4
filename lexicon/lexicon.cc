#include "lexicon/lexicon.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "lexicon/morphology.h"
#include "lexicon/schema.h"
#include "suggest/form_index.h"

namespace pelu {
namespace {

enum Slot {
  kLemmaId,
  kForms,
  kLemmaHasPos,
  kSenses,
  kSynset,
  kLinks,
  kRankOfLemma,
  kRankOfForm,
  kVocabulary,
};

std::string Column(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  return text == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(text),
                                       static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

// Steps a statement; SQLITE_ROW or SQLITE_DONE, anything else an error.
bool Step(sqlite3_stmt* s, bool& row) {
  const int rc = sqlite3_step(s);
  row = rc == SQLITE_ROW;
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

void AddOnce(std::vector<std::string>& list, const std::string& word) {
  if (std::find(list.begin(), list.end(), word) == list.end()) list.push_back(word);
}

}  // namespace

bool IndexableWord(std::string_view word) {
  if (word.empty() || word.size() > kMaxIndexedForm) return false;
  for (const char c : word)
    if (c < 'a' || c > 'z') return false;
  return true;
}

std::string NormalLexiconWord(std::string_view word) {
  std::string out(word);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '_') c = ' ';
  }
  const size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> SplitLexiconList(std::string_view column) {
  std::vector<std::string> out;
  if (column.empty()) return out;
  size_t start = 0;
  while (true) {
    const size_t bar = column.find('|', start);
    out.emplace_back(column.substr(start, bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

Lexicon::~Lexicon() {
  for (sqlite3_stmt*& s : statements_) sqlite3_finalize(s);
  if (db_ != nullptr) sqlite3_close(db_);
}

bool Lexicon::Fail(std::string& error) const {
  error = path_ + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "cannot be opened");
  return false;
}

namespace {

// The database header's big-endian 32-bit field at offset.
int64_t HeaderField(const unsigned char* header, int offset) {
  const unsigned char* b = header + offset;
  return static_cast<int32_t>(uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 |
                              uint32_t{b[3]});
}

// path as an SQLite URI (file:...), with the characters a URI gives a
// meaning percent-encoded.
std::string FileUri(const std::string& path) {
  std::string uri = path[0] == '/' ? "file://" : "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[c & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

bool Lexicon::Open(const std::string& path, std::string& error) {
  path_ = path;
  // A file that is no database, or another program's database, says so
  // from its header, before SQLite reads its tables; one that cannot be
  // read gets SQLite's own message below.
  unsigned char header[100];
  const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const ssize_t got = path.empty() ? 0 : fd < 0 ? -1 : pread(fd, header, sizeof header, 0);
  struct stat file {};
  if (fd >= 0 && fstat(fd, &file) != 0) file.st_size = 0;
  if (fd >= 0) close(fd);
  if (got >= 0) {
    constexpr char kMagic[] = "SQLite format 3";  // with its NUL, the first 16 bytes
    if (got != 0 && (got != static_cast<ssize_t>(sizeof header) ||
                     std::memcmp(header, kMagic, sizeof kMagic) != 0)) {
      error = path + ": not a Pelu lexicon file (file is not a database)";
      return false;
    }
    // A file cut short: fewer pages than its header counts (a count that
    // holds when written by the version that last changed the file).
    const int64_t page_size = header[16] << 8 | header[17];
    const bool counted = got != 0 && HeaderField(header, 92) == HeaderField(header, 24);
    if (counted && HeaderField(header, 28) * (page_size == 1 ? 65536 : page_size) > file.st_size) {
      error = path + ": not a Pelu lexicon file (database disk image is malformed)";
      return false;
    }
    // An empty file is an empty database, of no application.
    const int64_t application_id = got == 0 ? 0 : HeaderField(header, 68);
    const int64_t version = got == 0 ? 0 : HeaderField(header, 60);
    if (application_id != kLexiconApplicationId || version != kLexiconSchemaVersion) {
      error = application_id != kLexiconApplicationId
                  ? path + ": not a Pelu lexicon file"
                  : path + ": lexicon version " + std::to_string(version) +
                        ", this program reads " + std::to_string(kLexiconSchemaVersion);
      return false;
    }
  }
  // No count of the memory in use, which every allocation would keep under
  // a lock: a process that defines one word makes some thousand of them.
  // Taken only before SQLite starts; later it is refused, and harmless.
  static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  (void)configured;
  // Immutable: the file is never written in place (a build replaces it by
  // renaming a new one over it), so SQLite takes no locks and looks for no
  // journal.  (Mapping the file instead of reading its pages saves a word of
  // many senses 0.15 ms and costs one of few 0.05 ms: the faults cost more
  // than the reads of a few pages.)
  if (sqlite3_open_v2(FileUri(path).c_str(), &db_,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                      nullptr) != SQLITE_OK) {
    Fail(error);
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // No lookaside arena: a process that looks up one word would spend more
  // on touching its pages than the arena saves.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 0, 0);
  return true;
}

void Lexicon::KeepPages(int pages) {
  if (db_ == nullptr || pages <= 0) return;
  const std::string sql = "PRAGMA cache_size=" + std::to_string(pages);
  sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

sqlite3_stmt* Lexicon::Statement(int slot, const char* sql, std::string& error) {
  if (db_ == nullptr) {
    error = "no lexicon open";
    return nullptr;
  }
  sqlite3_stmt*& s = statements_[slot];
  if (s == nullptr) {
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
      Fail(error);
      sqlite3_finalize(s);
      s = nullptr;
      return nullptr;
    }
  } else {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  return s;
}

bool Lexicon::LemmaId(const std::string& word, int64_t& id, int& rank, std::string& error) {
  sqlite3_stmt* s = Statement(kLemmaId, "SELECT id, rank FROM lemma WHERE word=?", error);
  if (s == nullptr) return false;
  sqlite3_bind_text(s, 1, word.data(), static_cast<int>(word.size()), SQLITE_STATIC);
  bool row = false;
  if (!Step(s, row)) return Fail(error);
  id = row ? sqlite3_column_int64(s, 0) : 0;
  rank = row ? sqlite3_column_int(s, 1) : 0;
  sqlite3_reset(s);
  return true;
}

bool Lexicon::BasesOf(const std::string& word, std::vector<std::string>& bases,
                      std::string& error) {
  auto add = [&](const std::string& base) {
    if (std::find(bases.begin(), bases.end(), base) == bases.end()) bases.push_back(base);
  };
  // The stored forms: the exception lists and the regular forms, by part
  // of speech.  The rows come in key order (lemma, then part of speech) and
  // are put in that order here: a statement with a sort costs a process that
  // defines one word more to compile than this costs.
  sqlite3_stmt* s = Statement(kForms, "SELECT pos, lemma FROM form WHERE form=?", error);
  if (s == nullptr) return false;
  sqlite3_bind_text(s, 1, word.data(), static_cast<int>(word.size()), SQLITE_STATIC);
  std::vector<std::pair<int, std::string>> stored;
  bool row = false;
  while (true) {
    if (!Step(s, row)) return Fail(error);
    if (!row) break;
    stored.emplace_back(sqlite3_column_int(s, 0), Column(s, 1));
  }
  sqlite3_reset(s);
  std::stable_sort(stored.begin(), stored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [pos, lemma] : stored) add(lemma);
  // The rules, keeping bases that are lemmas of the rule's part of speech.
  for (int pos = kLexiconNoun; pos <= kLexiconAdjective; ++pos) {
    for (const std::string& base : DetachedBases(word, pos)) {
      sqlite3_stmt* h = Statement(kLemmaHasPos,
                                  "SELECT 1 FROM lemma JOIN sense ON sense.lemma=lemma.id "
                                  "WHERE lemma.word=? AND sense.pos=? LIMIT 1",
                                  error);
      if (h == nullptr) return false;
      sqlite3_bind_text(h, 1, base.data(), static_cast<int>(base.size()), SQLITE_STATIC);
      sqlite3_bind_int(h, 2, pos);
      if (!Step(h, row)) return Fail(error);
      if (row) add(base);
      sqlite3_reset(h);
    }
  }
  return true;
}

// The list of sense a link of kind fills, or nullptr for a kind not shown.
std::vector<std::string>* LinkList(LexiconSenseText& sense, std::string_view kind) {
  if (kind == "antonym") return &sense.antonyms;
  if (kind == "similar") return &sense.similar;
  if (kind == "also") return &sense.seeAlso;
  if (kind == "hypernym" || kind == "instance") return &sense.kindOf;
  return nullptr;
}

// One row of a synset: its words, gloss and examples as stored.
struct SynsetRow {
  std::string words, gloss, examples;
};

bool Lexicon::ReadSynset(int64_t id, SynsetRow& synset, bool& found, std::string& error) {
  sqlite3_stmt* s =
      Statement(kSynset, "SELECT words, gloss, examples FROM synset WHERE id=?", error);
  if (s == nullptr) return false;
  sqlite3_bind_int64(s, 1, id);
  if (!Step(s, found)) return Fail(error);
  if (found) synset = {Column(s, 0), Column(s, 1), Column(s, 2)};
  sqlite3_reset(s);
  return true;
}

bool Lexicon::ReadEntry(int64_t id, LexiconEntry& entry, std::string& error) {
  // The senses in key order (part of speech, number), each with its synset
  // and the synset's links: statements of one table each, which SQLite
  // compiles in a fraction of the time a join takes, and a process that
  // defines one word spends more on compiling than on reading.
  sqlite3_stmt* s =
      Statement(kSenses, "SELECT pos, synset, tag_count FROM sense WHERE lemma=?", error);
  if (s == nullptr) return false;
  sqlite3_bind_int64(s, 1, id);
  bool row = false;
  SynsetRow synset;
  while (true) {
    if (!Step(s, row)) return Fail(error);
    if (!row) break;
    const int64_t synset_id = sqlite3_column_int64(s, 1);
    bool found = false;
    if (!ReadSynset(synset_id, synset, found, error)) return false;
    if (!found) continue;
    LexiconSenseText& sense = entry.senses.emplace_back();
    sense.pos = sqlite3_column_int(s, 0);
    sense.tagCount = sqlite3_column_int(s, 2);
    int position = 0;
    const std::vector<std::string> words = SplitLexiconList(synset.words);
    for (size_t i = 0; i < words.size(); ++i) {
      if (position == 0 && EqualIgnoringCase(words[i], entry.headword)) {
        position = static_cast<int>(i) + 1;
      } else {
        AddOnce(sense.synonyms, words[i]);
      }
    }
    sense.gloss = std::move(synset.gloss);
    sense.examples = SplitLexiconList(synset.examples);
    if (!ReadLinks(synset_id, position, sense, error)) return false;
  }
  sqlite3_reset(s);
  return true;
}

bool Lexicon::ReadLinks(int64_t synset, int position, LexiconSenseText& sense, std::string& error) {
  // In key order: kind, source word, target, target word.
  sqlite3_stmt* s = Statement(
      kLinks, "SELECT kind, source_word, target, target_word FROM link WHERE synset=?", error);
  if (s == nullptr) return false;
  sqlite3_bind_int64(s, 1, synset);
  bool row = false;
  SynsetRow target;
  while (true) {
    if (!Step(s, row)) return Fail(error);
    if (!row) break;
    // A word's own link counts only for the headword's place in the synset.
    const int source = sqlite3_column_int(s, 1), target_word = sqlite3_column_int(s, 3);
    if (source != 0 && source != position) continue;
    std::vector<std::string>* list = LinkList(sense, Column(s, 0));
    if (list == nullptr) continue;
    bool found = false;
    if (!ReadSynset(sqlite3_column_int64(s, 2), target, found, error)) return false;
    const std::vector<std::string> words =
        found ? SplitLexiconList(target.words) : std::vector<std::string>();
    if (words.empty()) continue;
    const size_t pick = target_word >= 1 && static_cast<size_t>(target_word) <= words.size()
                            ? static_cast<size_t>(target_word) - 1
                            : 0;
    AddOnce(*list, words[pick]);
  }
  sqlite3_reset(s);
  return true;
}

bool Lexicon::Define(std::string_view word, std::vector<LexiconEntry>& entries,
                     std::string& error) {
  entries.clear();
  const std::string normal = NormalLexiconWord(word);
  if (normal.empty()) return true;
  std::vector<std::string> bases;
  if (!BasesOf(normal, bases, error)) return false;
  bases.insert(bases.begin(), normal);
  for (size_t i = 0; i < bases.size(); ++i) {
    if (i > 0 && bases[i] == normal) continue;
    int64_t id = 0;
    int rank = 0;
    if (!LemmaId(bases[i], id, rank, error)) return false;
    if (id == 0) {
      if (i == 0) continue;
      error = path_ + ": damaged (the form \"" + normal + "\" names a missing lemma)";
      return false;
    }
    LexiconEntry& entry = entries.emplace_back();
    entry.headword = bases[i];
    entry.rank = rank;
    if (i > 0) entry.formOf = bases[i];
    if (!ReadEntry(id, entry, error)) return false;
  }
  return true;
}

bool Lexicon::Knows(std::string_view word, bool& known, std::string& error) {
  known = false;
  const std::string normal = NormalLexiconWord(word);
  if (normal.empty()) return true;
  int64_t own = 0;
  int rank = 0;
  std::vector<std::string> bases;
  if (!LemmaId(normal, own, rank, error)) return false;
  if (own == 0 && !BasesOf(normal, bases, error)) return false;
  known = own != 0 || !bases.empty();
  return true;
}

bool Lexicon::RankOf(std::string_view word, int& rank, bool& known, std::string& error) {
  known = false;
  rank = 0;
  const char* sql[] = {"SELECT rank FROM lemma WHERE word=?",
                       "SELECT rank FROM form WHERE form=? LIMIT 1"};
  for (int i = 0; i < 2 && !known; ++i) {
    sqlite3_stmt* s = Statement(kRankOfLemma + i, sql[i], error);
    if (s == nullptr) return false;
    sqlite3_bind_text(s, 1, word.data(), static_cast<int>(word.size()), SQLITE_STATIC);
    bool row = false;
    if (!Step(s, row)) return Fail(error);
    if (row) {
      known = true;
      rank = sqlite3_column_int(s, 0);
    }
    sqlite3_reset(s);
  }
  return true;
}

bool Lexicon::Vocabulary(std::vector<std::string>& words, std::string& error) {
  words.clear();
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT word FROM lemma UNION SELECT form FROM form ORDER BY 1", -1,
                         &s, nullptr) != SQLITE_OK)
    return Fail(error);
  bool row = false, ok;
  while ((ok = Step(s, row)) && row) {
    std::string word = Column(s, 0);
    if (IndexableWord(word)) words.push_back(std::move(word));
  }
  if (!ok) Fail(error);
  sqlite3_finalize(s);
  return ok;
}

uint64_t Lexicon::VocabularyFingerprint() {
  std::string error;
  sqlite3_stmt* s = Statement(kVocabulary, "SELECT fingerprint FROM vocabulary", error);
  if (s == nullptr) return 0;
  bool row = false;
  const uint64_t fingerprint =
      Step(s, row) && row ? static_cast<uint64_t>(sqlite3_column_int64(s, 0)) : 0;
  sqlite3_reset(s);
  return fingerprint;
}

bool Lexicon::Count(LexiconCounts& counts, std::string& error) {
  if (counted_) {
    counts = counts_;
    return true;
  }
  const std::pair<const char*, int64_t*> queries[] = {
      {"SELECT count(*) FROM lemma", &counts.lemmas},
      {"SELECT count(*) FROM synset", &counts.synsets},
      {"SELECT count(*) FROM sense", &counts.senses},
      {"SELECT count(*) FROM form", &counts.forms},
      {"SELECT count(*) FROM (SELECT word FROM lemma UNION SELECT form FROM form)",
       &counts.spellings},
  };
  for (const auto& [sql, value] : queries) {
    sqlite3_stmt* s = nullptr;
    bool row = false;
    const bool ok = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && Step(s, row);
    if (ok && row) *value = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    if (!ok) return Fail(error);
  }
  counts_ = counts;
  counted_ = true;
  return true;
}

}  // namespace pelu
