// The resident host's view of its child's output, on arbitrary bytes: the
// output tracker and the screen model fed the same chunks as the host feeds
// them, with the pop-up window opened and closed over the child between
// chunks, as when the hot key is pressed while the child floods the screen.
//
// Input: two bytes of terminal size (rows 1 to 64, columns 1 to 256), a byte
// of colour mode (bits 0 and 1; bit 2 puts the window on a screen of its
// own), then pieces: a byte n, then n % 64 + 1 bytes of output; bit 6 of n
// opens the window before the piece (or draws it again when it is open),
// bit 7 closes it after the piece, both together repaint the whole screen
// first, as after the host was stopped and continued.  A second model is
// given the same output and looked at only at the end, so that its backlog
// grows and floods of lines in it are passed over.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "pc/video_bios.h"
#include "session/output_tracker.h"
#include "session/pop_up_overlay.h"
#include "session/screen_model.h"
#include "term/colours.h"

namespace pelu {
namespace {

// A window's worth of page: a frame of written cells, the rest unknown.
pc::TextPage Page() {
  pc::TextPage page;
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int column = 0; column < pc::kTextColumns; ++column) {
      const bool window = row >= 3 && row <= 21 && column >= 12 && column <= 66;
      page.cells[row][column] =
          window ? pc::TextCell{static_cast<uint8_t>('A' + row), 0x1F} : session::kUnknownCell;
    }
  }
  return page;
}

void Pass(session::OutputTracker& tracker, session::ScreenModel& model, const char* bytes,
          size_t length) {
  std::vector<session::OutputEvent> events;
  tracker.Scan(bytes, length, &events);
  size_t at = 0;
  for (const session::OutputEvent& e : events) {
    Check(e.end >= at && e.end <= length, "an output event outside its chunk or out of order");
    at = e.end;
  }
  size_t glyphBegin = 0, glyphEnd = 0;
  const bool glyph = tracker.LastGlyph(glyphBegin, glyphEnd);
  if (glyph) Check(glyphBegin <= glyphEnd && glyphEnd <= length, "last glyph outside its chunk");
  model.FeedNotingWrap(bytes, length, glyph, glyphBegin, glyphEnd);
  if (tracker.positioned_since_glyph()) model.EndPendingWrap();
  int row = -1, column = -1;
  model.CursorPosition(row, column);
  Check(row >= 0 && row < model.rows() && column >= 0 && column <= model.columns(),
        "cursor outside the child's screen");
  std::string pen;
  tracker.PenBytes(pen);
}

int FuzzChildOutput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int rows = data[0] % 64 + 1;
  const int columns = data[1] % 256 + 1;
  static constexpr term::ColourMode kModes[] = {term::ColourMode::k8, term::ColourMode::k16,
                                                term::ColourMode::k256, term::ColourMode::kDirect};
  session::PopUpOverlay overlay(kModes[data[2] % 4]);
  session::OutputTracker tracker;
  session::ScreenModel model(rows, columns);
  session::ScreenModel unlooked(rows, columns);
  static const pc::TextPage page = Page();
  std::string out;
  for (size_t at = 3; at < size;) {
    const uint8_t piece = data[at++];
    size_t length = piece % 64 + 1u;
    if (length > size - at) length = size - at;
    if ((piece & 0xC0) == 0xC0) overlay.Repaint(model, tracker, out);
    if ((piece & 0x40) != 0) {
      if (!overlay.active()) overlay.Begin(model, tracker, out, (data[2] & 4) != 0);
      overlay.Render(page, model, out);
    }
    Pass(tracker, model, reinterpret_cast<const char*>(data + at), length);
    unlooked.Feed(reinterpret_cast<const char*>(data + at), length);
    at += length;
    if ((piece & 0x80) != 0 && overlay.active()) overlay.End(model, tracker, out);
    out.clear();
  }
  if (overlay.active()) overlay.End(model, tracker, out);
  for (int row = 0; row < model.rows(); ++row) {
    for (int column = 0; column < model.columns(); ++column) model.CellAt(row, column);
  }
  int row = -1, column = -1;
  unlooked.CursorPosition(row, column);
  Check(row >= 0 && row < unlooked.rows() && column >= 0 && column <= unlooked.columns(),
        "cursor outside the child's screen after a backlog");
  for (int r = 0; r < unlooked.rows(); ++r) {
    for (int c = 0; c < unlooked.columns(); ++c) unlooked.CellAt(r, c);
  }
  return 0;
}

}  // namespace
}  // namespace pelu

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pelu::FuzzChildOutput(data, size);
}
