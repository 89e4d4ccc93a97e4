// The definition scan on the screen: the scan screen, one search text after
// another, the hits paged 21 lines at a time.
#ifndef PELU_WINDOW_RUN_SCAN_H_
#define PELU_WINDOW_RUN_SCAN_H_

#include <cstdint>

#include "console/console.h"
#include "dictfile/dictionary.h"
#include "lookup/look_up_state.h"

namespace pelu {

enum class ScanMode : uint8_t {
  PartWord,  // Arrow Up: the text anywhere (the implicit scan)
  FullWord,  // Arrow Down: the text as a whole word (the explicit scan)
};

// Called from the main screen, whose page the main loop has
// saved; returns, when the user presses Esc at the search field, with that
// page restored (and kept), the main screen drawn and the look-up state
// cleared.  The candidate buffer is used for the chunks read, and CurrentWord
// keeps the headword of the last hit.
void RunScan(Console& console, const Dictionary& dict, LookUpState& state, ScanMode mode);

}  // namespace pelu

#endif  // PELU_WINDOW_RUN_SCAN_H_
