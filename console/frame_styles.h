// The box-drawing characters (code page 437) of the four frame styles, kept
// part by part, four styles per part, and looked up as part * 4 + style.
#ifndef PELU_CONSOLE_FRAME_STYLES_H_
#define PELU_CONSOLE_FRAME_STYLES_H_

#include <cstdint>

namespace pelu {

// 0 single lines, 1 double, 2 double horizontal with single vertical,
// 3 single horizontal with double vertical.
using FrameStyle = int16_t;
inline constexpr int kFrameStyleCount = 4;

enum FramePart : int {
  kTopLeft = 0,
  kTopRight = 1,
  kBottomLeft = 2,
  kBottomRight = 3,
  kHorizontal = 4,
  kVertical = 5,
};

inline constexpr uint8_t kFrameChars[6 * kFrameStyleCount] = {
    // style 0  style 1  style 2  style 3     part
    0xDA, 0xC9, 0xD5, 0xD6,  // top-left corner
    0xBF, 0xBB, 0xB8, 0xB7,  // top-right corner
    0xC0, 0xC8, 0xD4, 0xD3,  // bottom-left corner
    0xD9, 0xBC, 0xBE, 0xBD,  // bottom-right corner
    0xC4, 0xCD, 0xCD, 0xC4,  // horizontal line
    0xB3, 0xBA, 0xB3, 0xBA,  // vertical line
};
static_assert(sizeof(kFrameChars) == 24);

inline constexpr uint8_t FrameChar(FramePart part, FrameStyle style) {
  return kFrameChars[part * kFrameStyleCount + style];
}

}  // namespace pelu

#endif  // PELU_CONSOLE_FRAME_STYLES_H_
