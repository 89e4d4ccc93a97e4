// Draws the PC text page on an ANSI terminal.
//
// The presenter remembers what the terminal shows and writes only the cells
// that changed, each frame as one piece of output inside synchronized-update
// brackets (CSI ? 2026 h ... l) so the terminal never shows half a frame.
// The page needs 80 columns and 24 rows: with 24 rows its bottom row is not
// shown; a larger terminal shows it centred, the margin in the terminal's
// own colours; a smaller one gets a message saying so instead.  The cursor
// is shown where the model has it, unless its start line hides it (bit 5)
// or it stands outside the part of the page that is shown.
#ifndef PELU_TERM_PRESENTER_H_
#define PELU_TERM_PRESENTER_H_

#include <string>

#include "pc/video_bios.h"
#include "term/colours.h"

namespace pelu::term {

inline constexpr int kMinimumRows = 24;
inline constexpr int kMinimumColumns = 80;

class Presenter {
 public:
  explicit Presenter(ColourMode mode) : mode_(mode) {}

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

  ColourMode mode_;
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
