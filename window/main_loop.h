// One visit to the dictionary window: the page and cursor are saved, the main
// screen is drawn, words and keys are read and dispatched until Esc, and the
// page and cursor are put back.
#ifndef PELU_WINDOW_MAIN_LOOP_H_
#define PELU_WINDOW_MAIN_LOOP_H_

#include "dictfile/dictionary.h"
#include "lookup/look_up_state.h"
#include "screen/console.h"

namespace pelu {

// The look-up state is neither cleared on entry nor on leaving: a later
// visit browses the candidates of an earlier one.
void MainLoop(Console& console, const Dictionary& dict, LookUpState& state);

// LookUp on state.TypedWord and its result in the window: the entry in the
// results panel, or "  ?  " in the middle box when nothing was found.
void LookUpAndShow(Console& console, const Dictionary& dict, LookUpState& state);

}  // namespace pelu

#endif  // PELU_WINDOW_MAIN_LOOP_H_
