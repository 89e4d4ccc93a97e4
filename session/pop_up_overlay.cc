#include "session/pop_up_overlay.h"

#include <algorithm>
#include <cstdio>

#include "term/cp437.h"
#include "term/narrow_glyphs.h"

namespace pelu::session {
namespace {

constexpr char kBeginFrame[] = "\x1b[?2026h";
constexpr char kEndFrame[] = "\x1b[?2026l";

void AppendMove(int row, int column, std::string& out) {
  char move[32];
  std::snprintf(move, sizeof move, "\x1b[%d;%dH", row + 1, column + 1);
  out += move;
}

// One glyph of the window.  The overlay draws with G0 as ASCII (TakeModes),
// so a line-drawing glyph selects the line-drawing set and leaves it again.
void AppendGlyph(uint8_t character, term::TerminalCharset charset, std::string& out) {
  if (charset == term::TerminalCharset::kUtf8) {
    char glyph[3];
    out.append(glyph, static_cast<size_t>(term::Cp437ToUtf8(character, glyph)));
    return;
  }
  const term::NarrowGlyph glyph = term::NarrowGlyphOf(character);
  if (glyph.lineDrawing) out += "\x1b(0";
  out += glyph.character;
  if (glyph.lineDrawing) out += "\x1b(B";
}

bool Written(const pc::TextCell& cell) { return !(cell == kUnknownCell); }

const pc::TextPage& BlankPage() {
  static const pc::TextPage kBlank = [] {
    pc::TextPage page;
    for (auto& row : page.cells) {
      for (auto& cell : row) cell = kUnknownCell;
    }
    return page;
  }();
  return kBlank;
}

}  // namespace

void ClearToUnknown(pc::Machine& machine) {
  const uint16_t segment = pc::TextPageSegment(machine);
  for (int i = 0; i < pc::kTextPageBytes; ++i) {
    machine.memory.Write8(segment, static_cast<uint16_t>(i), 0);
  }
}

void PopUpOverlay::Resize(const ScreenModel& screen) {
  rows_ = screen.rows();
  columns_ = screen.columns();
  const size_t n = static_cast<size_t>(rows_ * columns_);
  shown_.assign(n, Shown::kChild);
  page_.assign(n, kUnknownCell);
  wantPage_.assign(n, false);
}

void PopUpOverlay::MoveTo(int row, int column, std::string& out) { AppendMove(row, column, out); }

void PopUpOverlay::TakeModes(const OutputTracker& tracker, std::string& out) {
  // Cells are placed from the top left and written over, whatever the
  // tracker believes: origin and insert mode off.
  out += "\x1b[?6l\x1b[4l";
  // Drawn in ASCII: G0, shifted in.
  changedG0_ = tracker.g0() != 'B';
  changedShift_ = tracker.shift_out();
  if (changedG0_) out += "\x1b(B";
  if (changedShift_) out += '\x0f';
  out += "\x1b[?25l";
}

void PopUpOverlay::Begin(const ScreenModel& screen, const OutputTracker& tracker, std::string& out,
                         bool ownScreen) {
  Resize(screen);
  active_ = true;
  resized_ = false;
  ownScreen_ = ownScreen && !tracker.alternate_screen();
  out += kBeginFrame;
  // Mode 1049 saves the cursor, and leaving it restores it where the
  // terminal's own reflow has put it; 47 and 1047 would not.
  if (ownScreen_) out += "\x1b[?1049h";
  TakeModes(tracker, out);
  if (ownScreen_) {
    std::fill(shown_.begin(), shown_.end(), Shown::kDirty);
    Paint(BlankPage(), screen, out);
  }
  out += kEndFrame;
}

void PopUpOverlay::Invalidate(const ScreenModel& screen) {
  if (!active_) return;
  if (screen.rows() != rows_ || screen.columns() != columns_) resized_ = true;
  Resize(screen);
  std::fill(shown_.begin(), shown_.end(), Shown::kDirty);
}

void PopUpOverlay::PaintChild(const ScreenModel& screen, int row, int column, std::string& out) {
  auto wantsPage = [&](int c) {
    return c >= 0 && c < columns_ && wantPage_[static_cast<size_t>(row * columns_ + c)];
  };
  const ScreenModel::Cell cell = screen.CellAt(row, column);
  if (cell.continuation && column > 0) {
    const ScreenModel::Cell left = screen.CellAt(row, column - 1);
    if (!wantsPage(column - 1)) {
      MoveTo(row, column, out);
      out += cell.sgr;
      out += ' ';
      MoveTo(row, column - 1, out);
      out += left.sgr;
      out += left.text.empty() ? " " : left.text;
      At(row, column - 1) = Shown::kChild;
    } else {
      MoveTo(row, column, out);  // half a glyph cannot be shown
      out += left.sgr;
      out += ' ';
    }
    At(row, column) = Shown::kChild;
    return;
  }
  if (cell.width == 2 && !wantsPage(column + 1) && column + 1 < columns_) {
    // The right half keeps a rendition of its own, which shows once the
    // pair is split: it is set first, then the character is written over it.
    const ScreenModel::Cell right = screen.CellAt(row, column + 1);
    MoveTo(row, column + 1, out);
    out += right.sgr;
    out += ' ';
    MoveTo(row, column, out);
    out += cell.sgr;
    out += cell.text;
    At(row, column) = At(row, column + 1) = Shown::kChild;
    return;
  }
  MoveTo(row, column, out);
  out += cell.sgr;
  if (cell.width == 2) {
    out += ' ';
  } else if (cell.text.empty()) {
    out += "\x1b[X";  // erased, not a written space
  } else {
    out += cell.text;
  }
  At(row, column) = Shown::kChild;
}

void PopUpOverlay::Render(const pc::TextPage& page, const ScreenModel& screen, std::string& out) {
  if (!active_) return;
  if (screen.rows() != rows_ || screen.columns() != columns_) Invalidate(screen);
  std::string frame;
  Paint(page, screen, frame);
  if (!frame.empty()) {
    out += kBeginFrame;
    out += frame;
    out += kEndFrame;
  }
}

void PopUpOverlay::Paint(const pc::TextPage& page, const ScreenModel& screen, std::string& frame) {
  const int rows = std::min(rows_, pc::kTextRows);
  const int columns = std::min(columns_, pc::kTextColumns);
  std::fill(wantPage_.begin(), wantPage_.end(), false);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      wantPage_[static_cast<size_t>(r * columns_ + c)] = Written(page.cells[r][c]);
    }
  }

  int pen = -1;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const size_t i = static_cast<size_t>(r * columns_ + c);
      const pc::TextCell& cell = page.cells[r][c];
      if (!wantPage_[i] || (shown_[i] == Shown::kPage && page_[i] == cell)) continue;
      // Writing over half of a wide character blanks its other half.
      if (shown_[i] == Shown::kChild) {
        const ScreenModel::Cell under = screen.CellAt(r, c);
        if (under.continuation && c > 0 && At(r, c - 1) == Shown::kChild) {
          At(r, c - 1) = Shown::kDirty;
        }
        if (under.width == 2 && c + 1 < columns_ && At(r, c + 1) == Shown::kChild) {
          At(r, c + 1) = Shown::kDirty;
        }
      }
      MoveTo(r, c, frame);
      if (cell.attribute != pen) {
        if (cell.attribute == 0) {
          frame += "\x1b[0m";
        } else {
          term::AppendAttribute(mode_, cell.attribute, frame);
        }
        pen = cell.attribute;
      }
      AppendGlyph(cell.character, charset_, frame);
      shown_[i] = Shown::kPage;
      page_[i] = cell;
    }
  }
  // The child's cells where the page no longer covers them, where a wide
  // character lost its other half, or all of them after an invalidation.
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      const size_t i = static_cast<size_t>(r * columns_ + c);
      if (!wantPage_[i] && shown_[i] != Shown::kChild) PaintChild(screen, r, c, frame);
    }
  }
}

void PopUpOverlay::End(const ScreenModel& screen, const OutputTracker& tracker, std::string& out) {
  if (!active_) return;
  // On a screen of its own the window leaves the child's cells alone.
  if (!ownScreen_) Render(BlankPage(), screen, out);
  active_ = false;

  out += kBeginFrame;
  int row = 0, column = 0;
  screen.CursorPosition(row, column);
  bool place = !ownScreen_ && !tracker.origin_mode();
  if (ownScreen_) {
    // Set on the window's screen, origin mode holds on the child's; the way
    // back puts the cursor where the terminal keeps it, moved by its reflow
    // if the size changed, but forgets a pending wrap, which is made again
    // where the size stayed.
    if (tracker.origin_mode()) out += "\x1b[?6h";
    out += "\x1b[?1049l";
    place = screen.pending_wrap() && !resized_ && !tracker.origin_mode();
    if (place) TakeModes(tracker, out);
  }
  if (place) {
    AppendMove(row, column, out);
    if (screen.pending_wrap()) {
      // Written again, the last character leaves the cursor pending a wrap.
      // Erased cells get a stand-in of the width needed, erased again.
      const ScreenModel::Cell cell = screen.CellAt(row, column);
      const bool last = column == screen.columns() - 1;
      out += cell.sgr;
      if (last && cell.text.empty()) {
        out += " \x1b[X";
      } else if (last || cell.width == 2) {
        out += cell.text;
      } else if (cell.text.empty() && screen.CellAt(row, column + 1).text.empty()) {
        out += "\xe3\x80\x80\x1b[2X";  // the ideographic space
      }
    }
  }
  if (changedG0_) {
    out += "\x1b(";
    out += tracker.g0();
  }
  if (changedShift_) out += '\x0e';
  if (tracker.insert_mode()) out += "\x1b[4h";
  if (!ownScreen_ && tracker.origin_mode()) {
    out += "\x1b[?6h";
    AppendMove(std::max(0, row - tracker.scroll_top()), column, out);
  }
  std::string pen;
  if (!tracker.PenBytes(pen)) pen = screen.PenSgr();
  out += pen;
  if (tracker.cursor_visible()) out += "\x1b[?25h";
  out += kEndFrame;
}

void PopUpOverlay::Repaint(const ScreenModel& screen, const OutputTracker& tracker,
                           std::string& out) {
  if (active_) {
    Invalidate(screen);
    out += kBeginFrame;
    TakeModes(tracker, out);
    out += kEndFrame;
    return;
  }
  Begin(screen, tracker, out);
  Invalidate(screen);
  End(screen, tracker, out);
}

void PopUpOverlay::DrawWrittenCells(const pc::TextPage& page, term::ColourMode mode, int rows,
                                    int columns, std::string& out, term::TerminalCharset charset) {
  out += kBeginFrame;
  out +=
      "\x1b"
      "7";
  int pen = -1;
  for (int r = 0; r < std::min(rows, pc::kTextRows); ++r) {
    for (int c = 0; c < std::min(columns, pc::kTextColumns); ++c) {
      const pc::TextCell& cell = page.cells[r][c];
      if (!Written(cell)) continue;
      AppendMove(r, c, out);
      if (cell.attribute != pen) {
        if (cell.attribute == 0) {
          out += "\x1b[0m";
        } else {
          term::AppendAttribute(mode, cell.attribute, out);
        }
        pen = cell.attribute;
      }
      AppendGlyph(cell.character, charset, out);
    }
  }
  out +=
      "\x1b"
      "8";
  out += kEndFrame;
}

}  // namespace pelu::session
