// What DEFINE and MATCH find in one database.
#ifndef PELU_DICTSERVER_SEARCH_H_
#define PELU_DICTSERVER_SEARCH_H_

#include <string>
#include <string_view>
#include <vector>

#include "dictserver/database.h"
#include "dictserver/strategies.h"
#include "lookup/look_up_state.h"

namespace pelu {

struct Definition {
  std::string word;         // the headword, as displayed
  std::string text;         // lines separated by LF
  bool soundAlike = false;  // found only by the sound-alike look-up
};

// Every entry whose headword is word (ASCII case ignored); failing that, the
// entry the window's look-up finds for it, also for an inflected form, and
// for a close match with a first line that says so; nothing for a weak
// match.  state is working room.
std::vector<Definition> FindDefinitions(const Database& db, LookUpState& state,
                                        std::string_view word);

enum class MatchResult {
  kFound,    // matches may still be empty: nothing matched
  kRefused,  // the scan does not take this text
};

// The headwords (as displayed, each once) that strategy finds for word.
// Spelling strategies list them in alphabetical order; soundalike in its
// ranking; scan in file order.
MatchResult FindMatches(const Database& db, LookUpState& state, Strategy strategy,
                        std::string_view word, std::vector<std::string>& matches);

// The text of one entry as DEFINE sends it: the headword, the definition
// indented, and the further forms.
std::string DefinitionText(const EntryText& entry);

}  // namespace pelu

#endif  // PELU_DICTSERVER_SEARCH_H_
