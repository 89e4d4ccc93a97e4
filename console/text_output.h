// Writing text and blanking windows.
#ifndef PELU_CONSOLE_TEXT_OUTPUT_H_
#define PELU_CONSOLE_TEXT_OUTPUT_H_

#include <cstdint>

#include "console/console.h"

namespace pelu {

// Writes text through the BIOS from (row, column) rightwards: for each
// character, set the cursor of page 0 there and write the character once in
// the attribute.  The cursor is left on the last character; an empty text
// makes no call at all.
void PutText(Console& console, const char* text, uint8_t attribute, int16_t row, int16_t column);

// Writes text straight into the video buffer from (row, column) rightwards,
// character byte then attribute byte; the cursor is not touched.
void PokeText(Console& console, const char* text, uint8_t attribute, int16_t row, int16_t column);

// Blanks the rectangle, corners included, to spaces in the attribute: one
// BIOS scroll-up call with a line count of 0.
void ClearWindow(Console& console, int16_t top, int16_t left, int16_t bottom, int16_t right,
                 uint8_t attribute);

}  // namespace pelu

#endif  // PELU_CONSOLE_TEXT_OUTPUT_H_
