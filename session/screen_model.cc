#include "session/screen_model.h"

#include <vterm.h>

#include <algorithm>
#include <cstring>
#include <string_view>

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
  // Notes whether a scroll moved the whole screen up by one row.
  static int MoveRect(VTermRect dest, VTermRect src, void* user) {
    auto* self = static_cast<ScreenModel*>(user);
    const int rows = self->rows_, columns = VtermColumns(self->columns_);
    const bool whole = dest.start_row == 0 && dest.end_row == rows - 1 && src.start_row == 1 &&
                       src.end_row == rows && dest.start_col == 0 && src.start_col == 0 &&
                       dest.end_col == columns && src.end_col == columns;
    (whole ? self->scrolledWhole_ : self->scrolledOther_) = true;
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
      .moverect = Callbacks::MoveRect,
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
  FeedNow(
      "\x1b"
      "7",
      2);
}

ScreenModel::~ScreenModel() { vterm_free(vt_); }

void ScreenModel::Feed(const char* data, size_t length) {
  backlog_.append(data, length);
  if (backlog_.size() >= kMaxBacklog) GiveBacklog();
}

void ScreenModel::FeedNotingWrap(const char* data, size_t length, bool hasGlyph, size_t glyphBegin,
                                 size_t glyphEnd) {
  if (hasGlyph && glyphBegin <= glyphEnd && glyphEnd <= length) {
    backlogGlyph_ = true;
    glyphBegin_ = backlog_.size() + glyphBegin;
    glyphEnd_ = backlog_.size() + glyphEnd;
    endWrap_ = false;
  }
  Feed(data, length);
}

void ScreenModel::GiveBacklog() {
  if (givingBacklog_) return;  // the work below looks at the screen
  givingBacklog_ = true;
  if (!backlog_.empty()) {
    std::string bytes;
    bytes.swap(backlog_);
    FeedNotingWrapNow(bytes.data(), bytes.size(), backlogGlyph_, glyphBegin_, glyphEnd_);
    bytes.clear();
    backlog_.swap(bytes);  // its room is kept for the next backlog
    backlogGlyph_ = false;
  }
  if (endWrap_) pendingWrap_ = false;
  endWrap_ = false;
  givingBacklog_ = false;
}

void ScreenModel::FeedNow(const char* data, size_t length) {
  filtered_.clear();
  plain_.clear();
  repeats_.Filter(data, length, filtered_, &plain_);
  WriteSkippingScrolledAway(filtered_, plain_);
}

namespace {

// Just past the nth CR LF in [begin, end) of text, or end.
size_t PastLineEnd(const std::string& text, size_t begin, size_t end, size_t n) {
  for (size_t at = begin; at < end;) {
    const void* lf = std::memchr(text.data() + at, '\n', end - at);
    if (lf == nullptr) break;
    at = static_cast<size_t>(static_cast<const char*>(lf) - text.data()) + 1;
    if (at - 1 > begin && text[at - 2] == '\r' && --n == 0) return at;
  }
  return end;
}

size_t LineEnds(const std::string& text, size_t begin, size_t end) {
  size_t count = 0;
  for (size_t at = begin; at < end;) {
    const void* lf = std::memchr(text.data() + at, '\n', end - at);
    if (lf == nullptr) break;
    at = static_cast<size_t>(static_cast<const char*>(lf) - text.data()) + 1;
    if (at - 1 > begin && text[at - 2] == '\r') ++count;
  }
  return count;
}

// The pen sequences of [begin, end) in a plain span that still count at its
// end: all of them from the last that begins with a reset (no first
// parameter, or 0), as libvterm reads SGR.
std::string PenSequences(const std::string& text, size_t begin, size_t end) {
  std::string pen;
  for (size_t at = begin; at < end;) {
    const void* esc = std::memchr(text.data() + at, '\x1b', end - at);
    if (esc == nullptr) break;
    const size_t start = static_cast<size_t>(static_cast<const char*>(esc) - text.data());
    const void* m = std::memchr(text.data() + start, 'm', end - start);
    if (m == nullptr) break;
    at = static_cast<size_t>(static_cast<const char*>(m) - text.data()) + 1;
    const std::string_view params(text.data() + start + 2, at - 1 - (start + 2));
    const bool reset =
        params.empty() || params == "0" || params.substr(0, 2) == "0;" || params[0] == ';';
    if (reset) pen.clear();
    pen.append(text, start, at - start);
  }
  return pen;
}

}  // namespace

// In a plain span with three screenfuls of lines or more, the lines between
// the first screenful and the last are scrolled away unseen: once the first
// screenful has brought the cursor to the bottom row, every later line feed
// there scrolls the whole screen (nothing in a plain span moves the cursor
// up), and the last screenful scrolls every row above the bottom away again.
// So libvterm gets the first screenful, the pen those lines leave, one line
// feed for the last of them, and the last screenful: the same screen, the
// same cursor (the bottom row, column 0, after CR LF) and the same pen.
// Whether the scroll region is the whole screen is seen, not assumed: the
// first screenful's last line feed must have scrolled the whole screen.
void ScreenModel::WriteSkippingScrolledAway(const std::string& filtered,
                                            const std::vector<PlainSpan>& plain) {
  const size_t screenful = static_cast<size_t>(rows_);
  size_t at = 0;  // written up to here
  for (const PlainSpan& span : plain) {
    if (screenful < 2 || span.begin < at) continue;
    const size_t lines = LineEnds(filtered, span.begin, span.end);
    if (lines < 3 * screenful) continue;
    const size_t first = PastLineEnd(filtered, span.begin, span.end, screenful);
    const size_t last = PastLineEnd(filtered, span.begin, span.end, lines - screenful);
    Write(filtered.data() + at, first - 1 - at);
    scrolledWhole_ = scrolledOther_ = false;
    Write(filtered.data() + first - 1, 1);
    at = first;
    VTermPos cursor;
    vterm_state_get_cursorpos(state_, &cursor);
    if (!scrolledWhole_ || scrolledOther_ || cursor.row != rows_ - 1 || cursor.col != 0) continue;
    std::string instead = PenSequences(filtered, first, last);
    instead += '\n';
    Write(instead.data(), instead.size());
    passedOver_ += last - first;
    at = last;
  }
  Write(filtered.data() + at, filtered.size() - at);
}

// libvterm sizes a buffer on its stack by all the bytes it is given after the
// start of a text run: output held while the window was up (megabytes) would
// overflow the stack in one call.  Pieces end between characters, so that
// libvterm never gets part of one.  They also end after every character
// beyond ASCII that ASCII follows: libvterm reads the rest of a run of text
// in the encoding of the character it is given first, so the ASCII after it
// would lose a character set that terminals give it (line drawing).
void ScreenModel::Write(const char* bytes, size_t left) {
  while (left > 0) {
    size_t piece = left < kFeedPieceBytes ? left : kFeedPieceBytes;
    for (int back = 0; piece < left && back < 3 && IsContinuationByte(bytes[piece]); ++back) {
      --piece;
    }
    for (size_t k = 0; k + 1 < piece; ++k) {
      if ((bytes[k] & 0x80) != 0 && (bytes[k + 1] & 0x80) == 0) {
        piece = k + 1;
        break;
      }
    }
    vterm_input_write(vt_, bytes, piece);
    bytes += piece;
    left -= piece;
  }
}

void ScreenModel::FeedNotingWrapNow(const char* data, size_t length, bool hasGlyph,
                                    size_t glyphBegin, size_t glyphEnd) {
  if (!hasGlyph || glyphBegin > glyphEnd || glyphEnd > length) {
    FeedNow(data, length);
    return;
  }
  FeedNow(data, glyphBegin);
  int row0, column0, row1, column1;
  CursorPosition(row0, column0);
  FeedNow(data + glyphBegin, glyphEnd - glyphBegin);
  CursorPosition(row1, column1);
  // A character written into the last column leaves the cursor on it.
  if (row0 == row1 && column0 == column1 &&
      (column0 == columns_ - 1 || (column0 == columns_ - 2 && CellAt(row0, column0).width == 2))) {
    pendingWrap_ = true;
  }
  FeedNow(data + glyphEnd, length - glyphEnd);  // a move from here on ends it
}

void ScreenModel::Resize(int rows, int columns) {
  CatchUp();  // what waits was written for the old size
  pendingWrap_ = false;
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, VtermColumns(columns));
  repeats_.set_max_repeat(static_cast<size_t>(rows) * VtermColumns(columns));
}

void ScreenModel::CursorPosition(int& row, int& column) const {
  CatchUp();
  VTermPos pos;
  vterm_state_get_cursorpos(state_, &pos);
  // libvterm can put the cursor left of the screen on one only two columns
  // wide (after a wide character); the contract is a cell of the screen.
  row = std::clamp(pos.row, 0, rows_ - 1);
  column = std::clamp(pos.col, 0, std::max(columns_ - 1, 0));
}

ScreenModel::Cell ScreenModel::CellAt(int row, int column) const {
  CatchUp();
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
  CatchUp();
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
