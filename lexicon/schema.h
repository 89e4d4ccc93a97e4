// The lexicon file: every WordNet lemma with all its senses, its inflected
// forms and its familiarity, in one SQLite database (doc/lexicon.md gives the
// tables).  The database's application_id and user_version name the format;
// a file with other values is not read.
#ifndef PELU_LEXICON_SCHEMA_H_
#define PELU_LEXICON_SCHEMA_H_

#include <cstdint>

namespace pelu {

// "PELX" in the header's application_id field.
inline constexpr int32_t kLexiconApplicationId = 0x50454C58;
// Raised whenever a table or the meaning of a column changes.
inline constexpr int32_t kLexiconSchemaVersion = 2;
// Fixed, so that two builds give the same bytes.
inline constexpr int kLexiconPageSize = 4096;

// The file's name beside PELU.dat.
inline constexpr char kLexiconFileName[] = "PELU.lex";

// Parts of speech as the tables number them: WordNet's own numbers for the
// four (satellite adjectives are adjectives), and 5 for the words of
// data/common_words.txt that WordNet lacks (articles, pronouns, ...).
enum LexiconPos : int {
  kLexiconNoun = 1,
  kLexiconVerb = 2,
  kLexiconAdjective = 3,
  kLexiconAdverb = 4,
  kLexiconOther = 5,
};
inline constexpr int kLexiconPosCount = 5;

// "noun", "verb", "adj", "adv", "other"; "" for a number outside 1 to 5.
const char* LexiconPosName(int pos);

// The statements that create the tables, in order.
extern const char* const kLexiconSchema[];
extern const int kLexiconSchemaStatements;

}  // namespace pelu

#endif  // PELU_LEXICON_SCHEMA_H_
