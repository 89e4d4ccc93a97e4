// The suggestions' find in the window: the entries of the suggestion list's
// first candidates, each shown as a look-up shows its entry, with the
// candidate buffer filled from the bucket that holds it so that browsing and
// the scan go on from there.
#ifndef PELU_WINDOW_SUGGESTED_ENTRIES_H_
#define PELU_WINDOW_SUGGESTED_ENTRIES_H_

#include <cstdint>

#include "dictfile/dictionary.h"
#include "lookup/look_up_state.h"
#include "suggest/form_index.h"

namespace pelu {

// Tab steps through at most this many entries; the mark shows their number.
inline constexpr int kMaxSuggestedEntries = 9;

// The distinct entries of one word's suggestion list, best first.
struct SuggestedEntries {
  int16_t count = 0;
  int16_t shown = -1;                        // 0-based index of the entry shown; -1 none
  uint16_t slot[kMaxSuggestedEntries] = {};  // head slots, 0-based in the entry area
  int16_t form[kMaxSuggestedEntries] = {};   // the candidate's form in the entry's list
};

// Suggestions for word (as typed, at most 20 characters) whose entries lie
// inside dict's entry area, each entry once, at most kMaxSuggestedEntries.
void CollectSuggestedEntries(const SuggestIndex& index, const Dictionary& dict, const char* word,
                             SuggestedEntries& out);

// Reads the bucket that holds the entry at slot (as much of it as the
// candidate buffer takes, the entry included) and makes that entry the
// current one: its forms and definition built for display, form (clamped to
// the list) as CurrentWord, the preview built, nothing browsed yet.  False,
// with the state left as it was, when the slot holds no entry (a suggestion
// index that does not belong to the file, or a file that changed).
bool MakeSuggestedEntryCurrent(const Dictionary& dict, LookUpState& state, uint16_t slot,
                               int16_t form);

// Makes the first entry of the list that can be made current, from `from`
// on in steps of `step` (+1 or -1), wrapping round, and notes it as shown;
// false, nothing changed, when none can.
bool MakeSuggestedFromCurrent(const Dictionary& dict, LookUpState& state,
                              SuggestedEntries& suggested, int from, int step);

// The window's look-up with the suggestions' find: LookUp on
// state.TypedWord; below exact, the list for the word as typed is collected
// into suggested and its first entry that can be is made current.  True
// when a suggested entry is current (suggested.shown its index); false when
// the look-up's own result stands (suggested then holds the list, possibly
// empty, and nothing is shown).
bool LookUpOrSuggest(const Dictionary& dict, LookUpState& state, const SuggestIndex& index,
                     SuggestedEntries& suggested);

// The mark shown for the entry of suggested entry `index` (0-based): "~1 "
// to "~9 ", which no grade of the look-up's own uses.
void SuggestedMark(int index, char mark[4]);

}  // namespace pelu

#endif  // PELU_WINDOW_SUGGESTED_ENTRIES_H_
