// Draws the PC text page on an ANSI terminal.
//
// The presenter remembers what the terminal shows and writes only the cells
// that changed, each frame as one piece of output inside synchronized-update
// brackets (CSI ? 2026 h ... l) so the terminal never shows half a frame.
// The page needs 80 columns and 24 rows: with 24 rows its bottom row is not
// shown; a larger terminal shows it centred, the margin in the terminal's
// own colours; a smaller one gets a message saying so instead.  The cursor
// is shown where the model has it, unless its start line hides it (bit 5)
// or it stands outside the part of the page that is shown.  A terminal that
// takes no UTF-8 gets the page in ASCII and the line-drawing set
// (term/narrow_glyphs.h), and is left in ASCII after every frame.
#ifndef PELU_TERM_PRESENTER_H_
#define PELU_TERM_PRESENTER_H_

#include <string>

#include "pc/video_bios.h"
#include "term/colours.h"

namespace pelu::term {

// What the terminal takes: UTF-8, or (under a locale of another character
// set) ASCII and its line-drawing set.
enum class TerminalCharset { kUtf8, kNarrow };

// The character set of the locale the environment names (LC_ALL, LC_CTYPE,
// LANG), decided once, at the first call: kUtf8 where it is UTF-8.  The
// program's own locale is left as it was.
TerminalCharset CharsetOfLocale();
// The same for the locale called name ("" for the environment's), not kept;
// kNarrow also for a locale the system does not have.
TerminalCharset CharsetOfLocaleNamed(const char* name);

inline constexpr int kMinimumRows = 24;
inline constexpr int kMinimumColumns = 80;

class Presenter {
 public:
  explicit Presenter(ColourMode mode, TerminalCharset charset = TerminalCharset::kUtf8)
      : mode_(mode), charset_(charset) {}

  // The terminal's size; the next frame repaints everything.
  void SetSize(int rows, int columns);
  // The terminal's contents are unknown (after a suspend, say): the next
  // frame repaints everything.
  void Invalidate() { valid_ = false; }

  // Appends the bytes that bring the terminal from what it shows to the
  // page; appends nothing when it shows the page already.
  void Render(const pc::TextPage& page, std::string& out);

  bool page_fits() const { return rows_ >= kMinimumRows && columns_ >= kMinimumColumns; }
  // Where page cell (0, 0) stands on the terminal, 0-based.
  int top() const { return top_; }
  int left() const { return left_; }
  // Page rows shown: 25, or 24 on a 24-row terminal.
  int visible_rows() const { return visibleRows_; }

 private:
  void RenderMessage(std::string& out);
  void MoveTo(int row, int column, std::string& out);
  void AppendGlyph(uint8_t character, std::string& out);

  ColourMode mode_;
  TerminalCharset charset_;
  // The line-drawing set is selected; only within a frame.
  bool lineDrawing_ = false;
  int rows_ = 25, columns_ = 80;
  int top_ = 0, left_ = 0, visibleRows_ = 25;
  bool valid_ = false;           // shown_ and the cursor state describe the terminal
  bool showingMessage_ = false;  // the terminal shows the too-small message
  pc::TextCell shown_[pc::kTextRows][pc::kTextColumns];
  bool cursorShown_ = false;
  // Where the terminal's cursor is and which attribute its pen has; -1 for
  // unknown.
  int atRow_ = -1, atColumn_ = -1, pen_ = -1;
};

}  // namespace pelu::term

#endif  // PELU_TERM_PRESENTER_H_
