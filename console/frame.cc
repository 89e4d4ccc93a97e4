/*
 * Draws box outlines by storing character bytes directly in the text page. DrawFrame looks up the
 * style's characters and CharWriter turns each position into an offset.
 */
#include "console/frame.h"

namespace pelu {
namespace {

struct CharWriter {
  pc::Memory& memory;
  uint16_t segment;
  void Put(int row, int column, uint8_t c) {
    // A row is 80 cells of two bytes, character first: row 2, column 42 is at 2 * 160 + 42 * 2 =
    // 404, its attribute at 405.
    memory.Write8(segment, static_cast<uint16_t>(row * 160 + column * 2), c);
  }
};

}  // namespace

void DrawFrame(Console& console, int16_t top, int16_t left, int16_t bottom, int16_t right,
               FrameStyle style) {
  // FrameChar does not check its index: style 4 would pick up the next part's style 0.
  if (style < 0 || style >= kFrameStyleCount) return;
  CharWriter out{console.machine.memory, pc::TextPageSegment(console.machine)};
  const uint8_t horizontal = FrameChar(kHorizontal, style);
  const uint8_t vertical = FrameChar(kVertical, style);

  out.Put(top, left, FrameChar(kTopLeft, style));
  for (int col = left + 1; col < right; ++col) out.Put(top, col, horizontal);
  out.Put(top, right, FrameChar(kTopRight, style));
  for (int row = top + 1; row < bottom; ++row) {
    out.Put(row, left, vertical);
    out.Put(row, right, vertical);
  }
  out.Put(bottom, left, FrameChar(kBottomLeft, style));
  for (int col = left + 1; col < right; ++col) out.Put(bottom, col, horizontal);
  out.Put(bottom, right, FrameChar(kBottomRight, style));
}

}  // namespace pelu
