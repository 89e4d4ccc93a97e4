// The word at the child's cursor, read from the session's screen model, for
// the key that opens the window with that word looked up.
#ifndef PELU_SESSION_CURSOR_WORD_H_
#define PELU_SESSION_CURSOR_WORD_H_

#include <string>

#include "session/screen_model.h"

namespace pelu::session {

// The word under the cursor, or else the one that ends just before it (the
// cursor after "echo photograph" gives "photograph"); empty when neither
// cell holds a word.  A word is a run of ASCII letters on the cursor's row,
// an apostrophe or a hyphen between two letters included ("don't",
// "well-known"); any other character ends it.  A cursor waiting to wrap
// stands past the row's last cell.
std::string WordAtCursor(const ScreenModel& model);

}  // namespace pelu::session

#endif  // PELU_SESSION_CURSOR_WORD_H_
