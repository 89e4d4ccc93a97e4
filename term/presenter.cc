/*
 * Turns a PC text page into terminal output by comparing it with a copy of the cells drawn last.
 * Render hands a terminal that is too small to RenderMessage; otherwise it walks the visible cells
 * and, for a changed one, moves the cursor, sets the attribute and writes the glyph, leaving out
 * moves and attributes already in effect. This holds just while the remembered position, pen and
 * character set match the terminal, so a full frame clears the screen and starts with position and
 * pen unknown. The locale functions find out which character set the environment implies.
 */
#include "term/presenter.h"

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "term/cp437.h"
#include "term/narrow_glyphs.h"

namespace pelu::term {
namespace {

constexpr char kBeginFrame[] = "\x1b[?2026h";
constexpr char kEndFrame[] = "\x1b[?2026l";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kResetAndClear[] = "\x1b[0m\x1b[2J";
constexpr char kLineDrawingSet[] = "\x1b(0";
constexpr char kAsciiSet[] = "\x1b(B";

}  // namespace

TerminalCharset CharsetOfLocaleNamed(const char* name) {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because a later setlocale call may overwrite the string it returned.
  const std::string saved = current != nullptr ? current : "C";
  TerminalCharset charset = TerminalCharset::kNarrow;
  if (std::setlocale(LC_CTYPE, name) != nullptr &&
      std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
    charset = TerminalCharset::kUtf8;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return charset;
}

TerminalCharset CharsetOfLocale() {
  static const TerminalCharset charset = CharsetOfLocaleNamed("");
  return charset;
}

void Presenter::AppendGlyph(uint8_t character, std::string& out) {
  if (charset_ == TerminalCharset::kUtf8) {
    char glyph[3];
    out.append(glyph, static_cast<size_t>(Cp437ToUtf8(character, glyph)));
    return;
  }
  const NarrowGlyph glyph = NarrowGlyphOf(character);
  // The set is switched where neighbouring glyphs differ in kind, so a run of box lines costs one
  // switch.
  if (glyph.lineDrawing != lineDrawing_) {
    out += glyph.lineDrawing ? kLineDrawingSet : kAsciiSet;
    lineDrawing_ = glyph.lineDrawing;
  }
  out += glyph.character;
}

void Presenter::SetSize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  // Spare space is halved, rounding down: 31 rows leave 6 over 25, so top_ is 3; 100 columns leave
  // 20 over 80, so left_ is 10.
  top_ = rows > pc::kTextRows ? (rows - pc::kTextRows) / 2 : 0;
  left_ = columns > pc::kTextColumns ? (columns - pc::kTextColumns) / 2 : 0;
  visibleRows_ = rows < pc::kTextRows ? rows : pc::kTextRows;
  valid_ = false;
}

void Presenter::MoveTo(int row, int column, std::string& out) {
  if (row == atRow_ && column == atColumn_) return;
  char move[32];
  std::snprintf(move, sizeof move, "\x1b[%d;%dH", row + 1, column + 1);
  out += move;
  atRow_ = row;
  atColumn_ = column;
}

void Presenter::RenderMessage(std::string& out) {
  if (valid_ && showingMessage_) return;
  out += kBeginFrame;
  out += kResetAndClear;
  out += kHideCursor;
  char size[48];
  std::snprintf(size, sizeof size, "This one has %d x %d.", columns_, rows_);
  const std::string lines[] = {"Pelu needs a terminal of", "at least 80 columns and 24 rows.", size,
                               "Please make it larger."};
  const int count = sizeof lines / sizeof lines[0];
  const int first = rows_ > count ? (rows_ - count) / 2 : 0;
  for (int i = 0; i < count && first + i < rows_; ++i) {
    std::string line = lines[i];
    if (static_cast<int>(line.size()) > columns_) line.resize(static_cast<size_t>(columns_));
    const int column = (columns_ - static_cast<int>(line.size())) / 2;
    // The text written after a move isn't counted in atColumn_, so the position is forgotten here
    // and MoveTo has to write its sequence.
    atRow_ = atColumn_ = -1;
    MoveTo(first + i, column, out);
    out += line;
  }
  out += kEndFrame;
  showingMessage_ = true;
  valid_ = true;
  cursorShown_ = false;
  atRow_ = atColumn_ = -1;
}

void Presenter::Render(const pc::TextPage& page, std::string& out) {
  if (!page_fits()) {
    RenderMessage(out);
    return;
  }
  const size_t start = out.size();
  const bool full = !valid_ || showingMessage_;
  out += kBeginFrame;
  // If the output is still this long at the end, the frame is empty and its opening bracket is
  // taken off again.
  const size_t after_begin = out.size();
  if (full) {
    out += kResetAndClear;
    pen_ = -1;
    atRow_ = atColumn_ = -1;
  }

  for (int row = 0; row < visibleRows_; ++row) {
    for (int col = 0; col < pc::kTextColumns; ++col) {
      const pc::TextCell& cell = page.cells[row][col];
      if (!full && cell == shown_[row][col]) continue;
      MoveTo(top_ + row, left_ + col, out);
      if (cell.attribute != pen_) {
        AppendAttribute(mode_, cell.attribute, out);
        pen_ = cell.attribute;
      }
      AppendGlyph(cell.character, out);
      shown_[row][col] = cell;
      // The last column leaves the cursor in its pending-wrap state: where
      // it really is, is then not worth guessing.
      atColumn_ = left_ + col + 1 < columns_ ? atColumn_ + 1 : -1;
    }
  }

  if (lineDrawing_) {
    out += kAsciiSet;
    lineDrawing_ = false;
  }

  const bool want_cursor = !page.cursor_hidden() && page.cursorRow < visibleRows_ &&
                           page.cursorColumn < pc::kTextColumns;
  const bool cursor_changed = full || want_cursor != cursorShown_;
  // Needed even when the model's cursor stood still, since drawing cells moves the terminal's
  // cursor away. MoveTo writes nothing if it is already there.
  if (want_cursor) MoveTo(top_ + page.cursorRow, left_ + page.cursorColumn, out);
  if (cursor_changed) out += want_cursor ? kShowCursor : kHideCursor;
  cursorShown_ = want_cursor;

  if (out.size() == after_begin) {
    out.resize(start);  // nothing changed: no frame at all
  } else {
    out += kEndFrame;
  }
  valid_ = true;
  showingMessage_ = false;
}

}  // namespace pelu::term
