// The resident window over the child's screen.  The PC text page stands at
// the terminal's top left, cell for cell; page cells that the program has
// not written (character and attribute both 0, the "unknown" fill) let the
// child's cells show through.  Ending the overlay paints the child's cells
// back from the screen model, then its character sets, modes, cursor and
// pen, so that the child's next byte lands as if nothing had been drawn.
#ifndef PELU_SESSION_POP_UP_OVERLAY_H_
#define PELU_SESSION_POP_UP_OVERLAY_H_

#include <string>
#include <vector>

#include "pc/video_bios.h"
#include "session/output_tracker.h"
#include "session/screen_model.h"
#include "term/colours.h"
#include "term/presenter.h"

namespace pelu::session {

// The fill of a page cell nothing has written.
inline constexpr pc::TextCell kUnknownCell{0x00, 0x00};

// Fills the model's text page with kUnknownCell.
void ClearToUnknown(pc::Machine& machine);

class PopUpOverlay {
 public:
  // Under a charset of kNarrow the window's glyphs go out in ASCII and the
  // terminal's line-drawing set, never as UTF-8 (term/narrow_glyphs.h).
  explicit PopUpOverlay(term::ColourMode mode,
                        term::TerminalCharset charset = term::TerminalCharset::kUtf8)
      : mode_(mode), charset_(charset) {}

  bool active() const { return active_; }

  // Takes the terminal over from the child: modes that would misplace or
  // garble the drawing are switched off, the cursor is hidden.  With
  // ownScreen, while the child is on the main screen, the window goes up on
  // the terminal's alternate screen with the child's cells painted in from
  // the model: the main screen stays the terminal's own, so that after a
  // resize meanwhile the terminal's reflow of it is what comes back.
  void Begin(const ScreenModel& screen, const OutputTracker& tracker, std::string& out,
             bool ownScreen = false);
  // The window went up on a screen of its own.
  bool own_screen() const { return active_ && ownScreen_; }
  // Appends what brings the terminal to the page over the child's screen.
  void Render(const pc::TextPage& page, const ScreenModel& screen, std::string& out);
  // Gives the terminal back to the child.
  void End(const ScreenModel& screen, const OutputTracker& tracker, std::string& out);
  // Paints every cell of the child's screen from the model and puts the
  // child's cursor, character sets and modes back, for a terminal that
  // others wrote to meanwhile.  While the window is up, its screen is drawn
  // again whole at the next Render.
  void Repaint(const ScreenModel& screen, const OutputTracker& tracker, std::string& out);
  // The terminal's size changed: what it shows is unknown.
  void Invalidate(const ScreenModel& screen);

  // Draws the written cells of a page over a screen of unknown contents, at
  // the page's coordinates, the cursor and pen left where they were (for the
  // resident notices).  Attribute 0 on a written cell is the terminal's own
  // colours.
  static void DrawWrittenCells(const pc::TextPage& page, term::ColourMode mode, int rows,
                               int columns, std::string& out,
                               term::TerminalCharset charset = term::TerminalCharset::kUtf8);

 private:
  enum class Shown : unsigned char { kChild, kPage, kDirty };
  void Resize(const ScreenModel& screen);
  void TakeModes(const OutputTracker& tracker, std::string& out);
  // The frame's cells without its markers.
  void Paint(const pc::TextPage& page, const ScreenModel& screen, std::string& frame);
  void PaintChild(const ScreenModel& screen, int row, int column, std::string& out);
  void MoveTo(int row, int column, std::string& out);
  Shown& At(int row, int column) { return shown_[static_cast<size_t>(row * columns_ + column)]; }

  term::ColourMode mode_;
  term::TerminalCharset charset_;
  bool active_ = false;
  bool ownScreen_ = false;
  bool resized_ = false;  // since Begin
  // What Begin changed, for End to change back.
  bool changedG0_ = false, changedShift_ = false;
  int rows_ = 0, columns_ = 0;
  std::vector<Shown> shown_;
  std::vector<pc::TextCell> page_;  // what a kPage cell shows
  std::vector<bool> wantPage_;      // this frame: the page covers the cell
};

}  // namespace pelu::session

#endif  // PELU_SESSION_POP_UP_OVERLAY_H_
