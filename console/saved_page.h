// Saving and restoring the whole text page (characters and attributes).
#ifndef PELU_CONSOLE_SAVED_PAGE_H_
#define PELU_CONSOLE_SAVED_PAGE_H_

#include <cstdint>

#include "console/console.h"

namespace pelu {

// Takes the saved page and copies the 4000 bytes at offset 0 of the video
// buffer into it.  Returns 0, or 2 when there is no room for the page
// (nothing is then saved).  Saving again while a page is held replaces it.
int16_t SaveScreen(Console& console);

// Copies the saved page back to the video buffer and, when release is true,
// gives the saved page up.  With nothing saved it does nothing.  Returns 0.
int16_t RestoreScreen(Console& console, bool release);

}  // namespace pelu

#endif  // PELU_CONSOLE_SAVED_PAGE_H_
