// The word forms of an entry: its headword followed by every inflection that
// its marker list builds from the headword, the ending table and the standard
// suffix lists.
#ifndef PELU_LOOKUP_WORD_FORMS_H_
#define PELU_LOOKUP_WORD_FORMS_H_

#include <cstdint>

#include "dictfile/dictionary.h"
#include "lookup/look_up_state.h"

namespace pelu {

// Builds state.FormList for the entry whose head slot is head, with
// slotsAvailable whole slots from head on in the buffer (dictfile/entry.h);
// also sets BaseWord, WordTail and TailPos.  Returns the number of strings
// written, 1 or more.  FormsFor::Comparing: the forms stay coded, as stored,
// for comparing with the typed word.  FormsFor::Display: the headword's
// prefix code is expanded first and a capitalisation marker applies to the
// list.
//
// Bounds, for files that break them: a headword is cut at 20 characters; a
// form that does not fit the 500 bytes of the FormList is left out, with all
// forms after it (a capitalisation marker still applies to those written).
// An ending record with a bad selector adds nothing and raises
// state.BadSelectorCount.  A doubled last letter combined with a suffix list
// doubles it in every form of the list.
enum class FormsFor : uint8_t { Comparing, Display };
int16_t BuildForms(const EndingTable& endings, LookUpState& state, const char* head,
                   int16_t slotsAvailable, FormsFor use);

// Where the forms are being written.  The stem of the forms in hand (the base
// word with letters dropped or its last letter doubled) has been written at
// FormList[stemStart, position); full is set once a form did not fit.
struct FormOutput {
  LookUpState* state;
  int16_t stemStart;
  int16_t position;
  bool full;
};

// For selector "1" to "6", WriteSuffixForms with that list; for any other,
// raises BadSelectorCount and writes nothing.  Returns the forms written.
int16_t AddSuffixList(FormOutput& out, char selector);

// Completes the form whose stem is in place with the list's first suffix (and
// WordTail when the headword was split), then writes stem, suffix and tail
// for each further suffix.  Leaves position after the last zero byte written
// and returns the number of forms written; a form that does not fit is not
// written, sets full and ends the list.
int16_t WriteSuffixForms(FormOutput& out, const char* list);

}  // namespace pelu

#endif  // PELU_LOOKUP_WORD_FORMS_H_
