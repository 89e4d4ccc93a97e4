#include "session/screen_model.h"

#include <vterm.h>

#include <algorithm>

#include "term/unicode_width.h"
#include "term/utf8.h"

namespace pelu::session {
namespace {

// Replies libvterm would send to the child's queries: the real terminal
// answers those.
void DiscardOutput(const char*, size_t, void*) {}

void AppendColour(const VTermColor& c, bool foreground, std::string& out) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return;
  if (VTERM_COLOR_IS_INDEXED(&c)) {
    const int i = c.indexed.idx;
    if (i < 8) {
      out += ';' + std::to_string((foreground ? 30 : 40) + i);
    } else if (i < 16) {
      out += ';' + std::to_string((foreground ? 90 : 100) + i - 8);
    } else {
      out += foreground ? ";38;5;" : ";48;5;";
      out += std::to_string(i);
    }
    return;
  }
  out += foreground ? ";38;2;" : ";48;2;";
  out += std::to_string(c.rgb.red) + ';' + std::to_string(c.rgb.green) + ';' +
         std::to_string(c.rgb.blue);
}

struct Rendition {
  bool bold = false, italic = false, blink = false, reverse = false, strike = false;
  int underline = 0, font = 0;
  VTermColor fg, bg;
};

std::string Sgr(const Rendition& r) {
  std::string out = "\x1b[0";
  if (r.bold) out += ";1";
  if (r.italic) out += ";3";
  if (r.underline == 1) out += ";4";
  if (r.underline > 1) out += ";4:" + std::to_string(r.underline);
  if (r.blink) out += ";5";
  if (r.reverse) out += ";7";
  if (r.strike) out += ";9";
  if (r.font > 0) out += ';' + std::to_string(10 + r.font);
  AppendColour(r.fg, true, out);
  AppendColour(r.bg, false, out);
  out += 'm';
  return out;
}

// libvterm writes through a null pointer when a wide character meets a
// screen one column wide, and out of bounds in insert mode on screens two
// and three columns wide; so the model is never narrower than this.  On a
// narrower terminal (which no window fits anyway) its extra columns are
// never shown.
constexpr int kMinimumModelColumns = 20;

// The most bytes given to libvterm in one call (its stack buffer for them is
// four times as large).
constexpr size_t kFeedPieceBytes = 4096;

bool IsContinuationByte(char c) { return (static_cast<uint8_t>(c) & 0xC0) == 0x80; }

int VtermColumns(int columns) {
  return columns < kMinimumModelColumns ? kMinimumModelColumns : columns;
}

}  // namespace

struct ScreenModel::Callbacks {
  static int MoveCursor(VTermPos, VTermPos, int, void* self) {
    static_cast<ScreenModel*>(self)->pendingWrap_ = false;
    return 1;
  }
};

ScreenModel::ScreenModel(int rows, int columns)
    : rows_(rows), columns_(columns), repeats_(static_cast<size_t>(rows) * VtermColumns(columns)) {
  vt_ = vterm_new(rows, VtermColumns(columns));
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, DiscardOutput, nullptr);
  screen_ = vterm_obtain_screen(vt_);
  static const VTermScreenCallbacks kCallbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = Callbacks::MoveCursor,
      .settermprop = nullptr,
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  state_ = vterm_obtain_state(vt_);
  // A restore without a save gives the default rendition on terminals, but
  // a zeroed one (black on black) in libvterm: a save at the start gives
  // both the same.
  Feed(
      "\x1b"
      "7");
}

ScreenModel::~ScreenModel() { vterm_free(vt_); }

void ScreenModel::Feed(const char* data, size_t length) {
  filtered_.clear();
  repeats_.Filter(data, length, filtered_);
  // libvterm sizes a buffer on its stack by all the bytes it is given after
  // the start of a text run: output held while the window was up (megabytes)
  // would overflow the stack in one call.  Pieces end between characters, so
  // that libvterm never gets part of one.
  const char* bytes = filtered_.data();
  size_t left = filtered_.size();
  while (left > 0) {
    size_t piece = left < kFeedPieceBytes ? left : kFeedPieceBytes;
    for (int back = 0; piece < left && back < 3 && IsContinuationByte(bytes[piece]); ++back) {
      --piece;
    }
    vterm_input_write(vt_, bytes, piece);
    bytes += piece;
    left -= piece;
  }
}

void ScreenModel::FeedNotingWrap(const char* data, size_t length, bool hasGlyph, size_t glyphBegin,
                                 size_t glyphEnd) {
  if (!hasGlyph || glyphBegin > glyphEnd || glyphEnd > length) {
    Feed(data, length);
    return;
  }
  Feed(data, glyphBegin);
  int row0, column0, row1, column1;
  CursorPosition(row0, column0);
  const std::string glyph(data + glyphBegin, glyphEnd - glyphBegin);
  Feed(glyph);
  CursorPosition(row1, column1);
  // A character written into the last column leaves the cursor on it.
  if (row0 == row1 && column0 == column1 &&
      (column0 == columns_ - 1 || (column0 == columns_ - 2 && CellAt(row0, column0).width == 2))) {
    pendingWrap_ = true;
  }
  Feed(data + glyphEnd, length - glyphEnd);  // a move from here on ends it
}

void ScreenModel::Resize(int rows, int columns) {
  pendingWrap_ = false;
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, VtermColumns(columns));
  repeats_.set_max_repeat(static_cast<size_t>(rows) * VtermColumns(columns));
}

void ScreenModel::CursorPosition(int& row, int& column) const {
  VTermPos pos;
  vterm_state_get_cursorpos(state_, &pos);
  // libvterm can put the cursor left of the screen on one only two columns
  // wide (after a wide character); the contract is a cell of the screen.
  row = std::clamp(pos.row, 0, rows_ - 1);
  column = std::clamp(pos.col, 0, std::max(columns_ - 1, 0));
}

ScreenModel::Cell ScreenModel::CellAt(int row, int column) const {
  Cell out;
  VTermScreenCell c;
  if (!vterm_screen_get_cell(screen_, VTermPos{row, column}, &c)) return out;
  // libvterm leaves the right half of a wide character marked when a narrow
  // one overwrites its left half; the terminal shows that half erased.  So
  // width comes from the character itself.
  if (c.chars[0] == static_cast<uint32_t>(-1)) {
    VTermScreenCell left;
    out.continuation = column > 0 &&
                       vterm_screen_get_cell(screen_, VTermPos{row, column - 1}, &left) &&
                       term::IsWide(left.chars[0]);
  } else {
    // libvterm can keep a combining mark in a cell of its own; a terminal
    // shows it over a space.
    if (c.chars[0] != 0 && term::IsCombining(c.chars[0])) out.text = " ";
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) {
      term::AppendUtf8(c.chars[i], out.text);
    }
  }
  out.width = c.width == 2 && term::IsWide(c.chars[0]) ? 2 : 1;
  Rendition r;
  r.bold = c.attrs.bold;
  r.italic = c.attrs.italic;
  r.blink = c.attrs.blink;
  r.reverse = c.attrs.reverse;
  r.strike = c.attrs.strike;
  r.underline = c.attrs.underline;
  r.font = c.attrs.font;
  r.fg = c.fg;
  r.bg = c.bg;
  out.sgr = Sgr(r);
  return out;
}

std::string ScreenModel::PenSgr() const {
  Rendition r;
  VTermValue v;
  if (vterm_state_get_penattr(state_, VTERM_ATTR_BOLD, &v)) r.bold = v.boolean;
  if (vterm_state_get_penattr(state_, VTERM_ATTR_ITALIC, &v)) r.italic = v.boolean;
  if (vterm_state_get_penattr(state_, VTERM_ATTR_BLINK, &v)) r.blink = v.boolean;
  if (vterm_state_get_penattr(state_, VTERM_ATTR_REVERSE, &v)) r.reverse = v.boolean;
  if (vterm_state_get_penattr(state_, VTERM_ATTR_STRIKE, &v)) r.strike = v.boolean;
  if (vterm_state_get_penattr(state_, VTERM_ATTR_UNDERLINE, &v)) r.underline = v.number;
  if (vterm_state_get_penattr(state_, VTERM_ATTR_FONT, &v)) r.font = v.number;
  vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &v);
  r.fg = v.color;
  vterm_state_get_penattr(state_, VTERM_ATTR_BACKGROUND, &v);
  r.bg = v.color;
  return Sgr(r);
}

}  // namespace pelu::session
