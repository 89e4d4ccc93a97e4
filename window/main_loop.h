// One visit to the dictionary window: the page and cursor are saved, the main
// screen is drawn, words and keys are read and dispatched until Esc, and the
// page and cursor are put back.
#ifndef PELU_WINDOW_MAIN_LOOP_H_
#define PELU_WINDOW_MAIN_LOOP_H_

#include "console/console.h"
#include "dictfile/dictionary.h"
#include "lookup/look_up_state.h"
#include "suggest/form_index.h"
#include "window/suggested_entries.h"

namespace pelu {

// What a visit may do beyond the plain window.  The default is the plain
// window.
struct WindowOptions {
  // A word the visit opens with: typed into the field under the field's
  // rules (what it does not take is dropped, 20 characters at most) and
  // looked up as if Enter had been pressed.  nullptr or a word of which the
  // field takes nothing: the field stays empty.
  const char* lookUpWord = nullptr;
  // With an index, a look-up below exact shows the entry of the suggestion
  // list's first candidate, marked "~1 ", and Tab and Shift+Tab on an empty
  // field step forward and back through the next candidates' entries.
  const SuggestIndex* suggestions = nullptr;
};

// The look-up state is neither cleared on entry nor on leaving: a later
// visit browses the candidates of an earlier one.
void MainLoop(Console& console, const Dictionary& dict, LookUpState& state);
void MainLoop(Console& console, const Dictionary& dict, LookUpState& state,
              const WindowOptions& options);

// LookUp on state.TypedWord and its result in the window: the entry in the
// results panel, or "  ?  " in the middle box when nothing was found.
void LookUpAndShow(Console& console, const Dictionary& dict, LookUpState& state);

// Puts what the field takes of word into buffer (kEditBufferSize bytes) and
// shows it in the field as typing it would; returns its length.
int TypeIntoField(Console& console, const char* word, char* buffer, uint8_t attribute);

}  // namespace pelu

#endif  // PELU_WINDOW_MAIN_LOOP_H_
