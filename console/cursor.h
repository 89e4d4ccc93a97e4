// The cursor, through the BIOS video service.  A start line with bit 5 set
// (20h) hides the cursor.
#ifndef PELU_CONSOLE_CURSOR_H_
#define PELU_CONSOLE_CURSOR_H_

#include <cstdint>

#include "console/console.h"

namespace pelu {

void GetCursorPos(Console& console, int16_t page, int16_t& row, int16_t& column);
void SetCursorPos(Console& console, int16_t row, int16_t column, int16_t page);
// Start and end scan lines of the cursor (page 0).
void GetCursorShape(Console& console, int16_t& start_line, int16_t& end_line);
void SetCursorShape(Console& console, int16_t start_line, int16_t end_line);

}  // namespace pelu

#endif  // PELU_CONSOLE_CURSOR_H_
