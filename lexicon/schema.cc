/*
 * Holds the names of the parts of speech and the SQL that lays out the lexicon file. The writer
 * runs the statements in array order, then fills the tables, storing the names as rows of
 * part_of_speech.
 */
#include "lexicon/schema.h"

#include <iterator>

namespace pelu {

// 3 gives "adj"; 0 and 6 are out of range and give an empty string, not null.
const char* LexiconPosName(int pos) {
  constexpr const char* kNames[] = {"", "noun", "verb", "adj", "adv", "other"};
  static_assert(std::size(kNames) == kLexiconPosCount + 1);
  return pos >= 1 && pos <= kLexiconPosCount ? kNames[pos] : "";
}

// The writer's inserts are positional, so column order matters. The keys of link and form decide
// which rows count as repeats, and rank may be NULL for unlisted words. gloss_search reads its
// text from synset by id.
const char* const kLexiconSchema[] = {
    "CREATE TABLE part_of_speech(id INTEGER PRIMARY KEY, name TEXT NOT NULL)",
    "CREATE TABLE synset(id INTEGER PRIMARY KEY, pos INTEGER NOT NULL, words TEXT NOT NULL,"
    " gloss TEXT NOT NULL, examples TEXT NOT NULL)",
    "CREATE TABLE lemma(word TEXT NOT NULL PRIMARY KEY, id INTEGER NOT NULL, rank INTEGER)"
    " WITHOUT ROWID",
    "CREATE TABLE sense(lemma INTEGER NOT NULL, pos INTEGER NOT NULL, number INTEGER NOT NULL,"
    " synset INTEGER NOT NULL, tag_count INTEGER NOT NULL,"
    " PRIMARY KEY(lemma, pos, number)) WITHOUT ROWID",
    "CREATE TABLE link(synset INTEGER NOT NULL, kind TEXT NOT NULL, source_word INTEGER NOT NULL,"
    " target INTEGER NOT NULL, target_word INTEGER NOT NULL,"
    " PRIMARY KEY(synset, kind, source_word, target, target_word)) WITHOUT ROWID",
    "CREATE TABLE form(form TEXT NOT NULL, lemma TEXT NOT NULL, pos INTEGER NOT NULL,"
    " irregular INTEGER NOT NULL, rank INTEGER, PRIMARY KEY(form, lemma, pos)) WITHOUT ROWID",
    "CREATE TABLE vocabulary(fingerprint INTEGER NOT NULL)",
    "CREATE VIRTUAL TABLE gloss_search USING fts5(gloss, examples, content='synset',"
    " content_rowid='id', detail=none, columnsize=0)",
};
const int kLexiconSchemaStatements = static_cast<int>(std::size(kLexiconSchema));

}  // namespace pelu
