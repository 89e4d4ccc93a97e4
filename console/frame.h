// Box outlines.
#ifndef PELU_CONSOLE_FRAME_H_
#define PELU_CONSOLE_FRAME_H_

#include <cstdint>

#include "console/console.h"
#include "console/frame_styles.h"

namespace pelu {

// Draws the outline of the rectangle in the style's characters, straight
// into the video buffer and character bytes only: the attributes and the
// cells inside stay as they are.  Order: top-left corner, top line, top-right
// corner; then for each row between, the left and the right side; then
// bottom-left corner, bottom line, bottom-right corner.  A style outside 0 to
// 3 draws nothing.
void DrawFrame(Console& console, int16_t top, int16_t left, int16_t bottom, int16_t right,
               FrameStyle style);

}  // namespace pelu

#endif  // PELU_CONSOLE_FRAME_H_
