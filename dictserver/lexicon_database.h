// The server's second database, "wordnet": the lexicon (lexicon/lexicon.h),
// every WordNet lemma with all its senses.  DEFINE gives the whole entry of
// the word and of the lemmas it is a form of, in the layout of the DICT
// protocol's WordNet answers; MATCH runs every strategy over the lexicon's
// whole vocabulary.
#ifndef PELU_DICTSERVER_LEXICON_DATABASE_H_
#define PELU_DICTSERVER_LEXICON_DATABASE_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictserver/database.h"
#include "dictserver/search.h"
#include "dictserver/strategies.h"

namespace pelu {

// The name the lexicon is served by, and SHOW DB's line for it.
inline constexpr char kLexiconDatabase[] = "wordnet";
inline constexpr char kLexiconDescription[] = "WordNet 3.0, every word and sense (Pelu lexicon)";

// Opens the lexicon at path as a database named name.  Null with error set
// when it cannot be read as a lexicon.
std::unique_ptr<Database> OpenLexiconDatabase(std::string_view name, const std::string& path,
                                              std::string& error);

// The entries SHOW DB and SHOW INFO count: the lexicon's lemmas, else the
// data file's entries.
size_t EntryCount(const Database& db);

// DEFINE and MATCH for a database that has a lexicon.  A lexicon that fails
// while answering gives no definitions and no matches.
std::vector<Definition> LexiconDefinitions(const Database& db, std::string_view word);
MatchResult LexiconMatches(const Database& db, Strategy strategy, std::string_view word,
                           std::vector<std::string>& matches);

}  // namespace pelu

#endif  // PELU_DICTSERVER_LEXICON_DATABASE_H_
