// Suggestions: a ranked list of stored word forms for a word that may be
// misspelt, beside the window's look-up (which commits to one entry found
// among the few buckets its key leads to).
//
// A SuggestIndex holds every word form of every entry of one loaded
// dictionary.  It is built once, after LoadDictionary, and is read-only
// afterwards: Suggest only reads it, allocates nothing and keeps no state, so
// one index may serve any number of callers, also from several threads.
//
//   auto index = std::make_unique<SuggestIndex>();
//   if (BuildSuggestIndex(dict, *index) != SuggestIndexResult::Built) ...
//   Suggestion list[10];
//   int n = Suggest(*index, "recieve", list, 10);
//
// The index is the caller's for as long as it suggests; the Dictionary and
// its file are not needed after the build.
#ifndef PELU_SUGGEST_SUGGEST_H_
#define PELU_SUGGEST_SUGGEST_H_

#include <cstdint>
#include <string>
#include <vector>

#include "dictfile/dictionary.h"
#include "suggest/form_index.h"

namespace pelu {

// The longest word Suggest takes, in bytes; a longer word gets no candidates
// (no stored form is near it: forms have at most 28 letters).
inline constexpr int kMaxSuggestWord = 40;

// A stored form or a displayed headword with its zero byte: a form has at
// most 28 letters (a headword of 20, a doubled letter and an ending of 7).
inline constexpr int kSuggestTextSize = 32;

// The most candidates one call can return.
inline constexpr int kMaxSuggestions = 100;

// Scores are out of kExactScore: an exact match scores it, every other
// candidate less.  Scores order one word's list; they are not comparable
// between words.
inline constexpr int32_t kExactScore = 1000;

struct Suggestion {
  char form[kSuggestTextSize];      // the matching word form, lower-case letters
  char headword[kSuggestTextSize];  // its entry's headword as the window shows it
  uint16_t entrySlot;               // the entry's head slot, 0-based from the entry area's
                                    // start; kNoEntry for a word with no entry
  int16_t formIndex;                // the form's index in the entry's form list; 0 the headword
  int32_t score;                    // 1 to kExactScore, higher is better
};

enum class SuggestIndexResult {
  Built = 0,
  Unreadable = 1,  // the entry area could not be read whole
};

// Reads the whole entry area of a loaded dictionary and indexes every form of
// every entry, and each of words that is not one of them (a larger
// vocabulary: such a word is its own headword, its entrySlot kNoEntry).  On
// failure the index is left empty (Suggest finds nothing).
SuggestIndexResult BuildSuggestIndex(const Dictionary& dict, SuggestIndex& index,
                                     const std::vector<std::string>& words = {});

// Which forms of the index are candidates: every word, or only the forms of
// the data file's entries (for a caller that can show nothing else).
enum class SuggestFrom { Words, Entries };

// Fills out[0..capacity) with up to capacity candidates for word (bytes as
// typed: A to Z are taken as lower case, other bytes as they are), best first,
// and returns their number.  Exact matches come first; an empty word, a word
// over kMaxSuggestWord bytes and capacity 0 or less give 0.  capacity above
// kMaxSuggestions counts as kMaxSuggestions.
int Suggest(const SuggestIndex& index, const char* word, Suggestion* out, int capacity,
            SuggestFrom from = SuggestFrom::Words);

}  // namespace pelu

#endif  // PELU_SUGGEST_SUGGEST_H_
