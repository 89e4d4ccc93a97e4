// The spelling checker: which words of a text are checked, and whether each
// is a word.  A word is correct when the accept list (spell/accept_list.h:
// the lexicon's words and forms, scowl's lists and their proper names, built
// beside the lexicon), the user's own list or the session's words hold it,
// with the usual freedoms of case (a lower-case word also capitalised or in
// capitals; any word in capitals), of possessives ("Pelu's") and of
// hyphenated compounds whose parts are words.
//
//   Speller speller;
//   if (!speller.Open(DefaultLexiconPath(), error)) ...
//   ForEachWord(text, TextKind::kProse, [&](WordSpan w) {
//     if (!speller.IsCorrect(text.substr(w.offset, w.length))) ...
//   });
#ifndef PELU_SPELL_SPELLER_H_
#define PELU_SPELL_SPELLER_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/lexicon.h"
#include "spell/accept_list.h"
#include "spell/spell_suggest.h"

namespace pelu::spell {

// kCode: identifiers are split into their words (camelCase, snake_case); the
// caller passes only a program's comments and strings.
enum class TextKind { kProse, kCode };

struct WordSpan {
  size_t offset;  // bytes into the text
  size_t length;
};

// A Speller answers from one thread at a time (it keeps a cache).

// Calls take(span) for each word of text to be checked, in order.  Numbers,
// URLs, e-mail addresses, paths, words with digits, single letters, words of
// other scripts and words touching invalid UTF-8 or control bytes are
// skipped.  A word may hold apostrophes and hyphens between its letters.
void ForEachWord(std::string_view text, TextKind kind, const std::function<void(WordSpan)>& take);

// The personal word list's path: $XDG_CONFIG_HOME/pelu/words, where that is
// an absolute path, else $HOME/.config/pelu/words; empty when neither is set.
std::string PersonalListPath();

class Speller {
 public:
  // Opens the lexicon at lexiconPath, the accept list beside it and the
  // personal list (a missing personal list is an empty one).  False with
  // error set when the lexicon or the accept list cannot be read.
  bool Open(const std::string& lexiconPath, std::string& error);
  // Only an accept list, from bytes the caller keeps (BuildAcceptList), and
  // the personal list; no lexicon, so no suggestions.  For tests.
  bool OpenWords(std::string_view acceptList, std::string& error);
  // Whether word is correct; sentenceStart also lets a word whose listed
  // spelling begins in lower case inside ("eBay") begin with a capital.
  bool IsCorrect(std::string_view word, bool sentenceStart = false) const;
  // Up to count words that word may be a misspelling of, best first, in the
  // word's case ("Recieve" gives "Receive"; a proper name keeps its capital).
  std::vector<std::string> Suggest(std::string_view word, int count) const;
  // Adds word to the personal list and appends it to the list's file.
  // False with error set when word is not one word or the file cannot be
  // written (the word is still accepted for the session).
  bool AddToPersonal(std::string_view word, std::string& error);
  // Accepts word until the speller is gone.
  void AcceptForSession(std::string_view word);
  // Writes the personal list whole (sorted, one word a line).
  bool SavePersonal(std::string& error);

  // How a word was judged: as listed, through its root (a possessive's
  // word), as a compound of words, or not at all.
  enum class Verdict { kListed, kRoot, kCompound, kMisspelt };
  // Judges word; root receives the root word for kRoot.
  Verdict Judge(std::string_view word, bool sentenceStart, std::string* root) const;

  // For a word of more than one part, the misspelt parts (offsets into
  // word): each hyphen-separated part that is not correct on its own, or the
  // whole word when it has one part.  Empty when the word is correct.
  std::vector<WordSpan> MisspeltParts(std::string_view word, bool sentenceStart = false) const;

  // The personal list's path in use (empty: none).
  const std::string& personalPath() const { return personalPath_; }
  void set_personalPath(std::string path) { personalPath_ = std::move(path); }

 private:
  bool Knows(std::string_view word, bool sentenceStart) const;
  bool Look(std::string_view word, bool sentenceStart) const;  // Knows without the cache
  bool KnowsWithPossessive(std::string_view word, bool sentenceStart) const;
  std::string ListedSpelling(const std::string& lower) const;
  bool ReadPersonal(std::string& error);

  // The last answers of Knows, by the word's hash: a text repeats its
  // words, and the list's pages are many.  Emptied when a word is added.
  struct KnownEntry {
    uint8_t length = 0;  // 0: empty
    bool sentenceStart = false;
    bool known = false;
    char word[29];
  };
  static constexpr size_t kKnownCacheSize = 4096;
  mutable std::vector<KnownEntry> knownCache_ = std::vector<KnownEntry>(kKnownCacheSize);

  AcceptList list_;
  mutable Lexicon lexicon_;
  mutable std::unique_ptr<SuggestionIndex> index_;
  std::string personalPath_;
  // Folded word to its spellings: the personal list and the session's words.
  std::map<std::string, std::vector<std::string>> personal_, session_;
};

}  // namespace pelu::spell

#endif  // PELU_SPELL_SPELLER_H_
