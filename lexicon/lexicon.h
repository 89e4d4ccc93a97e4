// Reads the lexicon file (lexicon/schema.h): the entries a word leads to,
// the lemma itself and the lemmas it is an inflected form of, with every
// sense.  The file is opened read-only and checked to be a lexicon of this
// version before anything is read; a damaged file gives an error, never a
// crash (SQLite checks every page it reads).
//
//   Lexicon lexicon;
//   if (!lexicon.Open(path, error)) ...
//   std::vector<LexiconEntry> entries;
//   if (!lexicon.Define("went", entries, error)) ...   // go, form_of "go"
#ifndef PELU_LEXICON_LEXICON_H_
#define PELU_LEXICON_LEXICON_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pelu {

struct LexiconSenseText {
  int pos = 0;  // LexiconPos
  std::string gloss;
  std::vector<std::string> examples;
  std::vector<std::string> synonyms;  // the synset's other words
  std::vector<std::string> antonyms;  // opposites of the headword in this sense
  std::vector<std::string> similar;   // "similar to": an adjective's head sense
  std::vector<std::string> seeAlso;
  std::vector<std::string> kindOf;  // hypernyms, and what an instance is one of
  int tagCount = 0;
};

struct LexiconEntry {
  std::string headword;
  // The headword again when the word looked up is an inflected form of it
  // ("went" gives go), else empty.
  std::string formOf;
  std::vector<LexiconSenseText> senses;  // per part of speech, in WordNet's order
  int rank = 0;                          // familiarity, 0 when not ranked
};

struct SynsetRow;

struct LexiconCounts {
  int64_t lemmas = 0, synsets = 0, senses = 0, forms = 0, spellings = 0;
};

class Lexicon {
 public:
  Lexicon() = default;
  Lexicon(const Lexicon&) = delete;
  Lexicon& operator=(const Lexicon&) = delete;
  ~Lexicon();

  // Opens path read-only.  False with error set ("PATH: not a Pelu lexicon
  // file", "PATH: lexicon version N, this program reads 1", SQLite's own
  // message) when it cannot be read as a lexicon.
  bool Open(const std::string& path, std::string& error);
  bool IsOpen() const { return db_ != nullptr; }

  // Keeps at most pages of the file in memory (SQLite's default is some
  // 500): a process that defines a word or two spends more on the fresh
  // memory of each page kept than on reading one again.
  void KeepPages(int pages);

  // The entries of word (any case; "_" counts as a space): the lemma of that
  // spelling first, then the lemmas it is a form of by WordNet's exception
  // lists, the stored regular forms and the rules of detachment, each once.
  // True when the file could be read (entries may be empty); false with
  // error set when it is damaged.
  bool Define(std::string_view word, std::vector<LexiconEntry>& entries, std::string& error);

  // known: whether word (as Define takes it) leads to an entry.  False with
  // error set when the file is damaged.
  bool Knows(std::string_view word, bool& known, std::string& error);

  // known: whether word (lower case) is a lemma or stored form; rank its
  // place in the frequency list (0 when not listed).  False with error set
  // when the file is damaged.
  bool RankOf(std::string_view word, int& rank, bool& known, std::string& error);

  // The number of rows of each table; counted once, then remembered.
  bool Count(LexiconCounts& counts, std::string& error);

  // Every spelling of the vocabulary that the suggestion index can hold
  // (lower-case letters, at most kMaxIndexedForm), in byte order.  False
  // with error set when the file is damaged.
  bool Vocabulary(std::vector<std::string>& words, std::string& error);

  // The VocabularyFingerprint (suggest/form_index.h) of Vocabulary's words
  // that the file records; 0 for a file that records none or cannot say.
  uint64_t VocabularyFingerprint();

  // The database, for the server's spelling queries.
  sqlite3* database() const { return db_; }
  // A statement kept for the life of the file; nullptr with error set.
  sqlite3_stmt* Statement(int slot, const char* sql, std::string& error);
  bool Fail(std::string& error) const;

 private:
  // id 0 when word is no lemma.
  bool LemmaId(const std::string& word, int64_t& id, int& rank, std::string& error);
  bool BasesOf(const std::string& word, std::vector<std::string>& bases, std::string& error);
  bool ReadEntry(int64_t id, LexiconEntry& entry, std::string& error);
  bool ReadSynset(int64_t id, SynsetRow& synset, bool& found, std::string& error);
  // The links of synset into sense; position the headword's place in it.
  bool ReadLinks(int64_t synset, int position, LexiconSenseText& sense, std::string& error);

  sqlite3* db_ = nullptr;
  std::string path_;
  LexiconCounts counts_;
  bool counted_ = false;
  static constexpr int kStatementSlots = 16;
  sqlite3_stmt* statements_[kStatementSlots] = {};
};

// A spelling the suggestion index holds: lower-case letters, at most
// kMaxIndexedForm of them.
bool IndexableWord(std::string_view word);

// Lower case for A to Z, "_" as a space, spaces at either end taken off.
std::string NormalLexiconWord(std::string_view word);

// The list stored in one column, split at its separators.
std::vector<std::string> SplitLexiconList(std::string_view column);

}  // namespace pelu

#endif  // PELU_LEXICON_LEXICON_H_
