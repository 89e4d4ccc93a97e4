// The child's screen as the terminal shows it, kept by libvterm from the
// same bytes the terminal gets.  The resident host reads the cells back
// from here to repaint what its window covered.
#ifndef PELU_SESSION_SCREEN_MODEL_H_
#define PELU_SESSION_SCREEN_MODEL_H_

#include <cstddef>
#include <string>

#include "session/repeat_filter.h"

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace pelu::session {

class ScreenModel {
 public:
  ScreenModel(int rows, int columns);
  ~ScreenModel();
  ScreenModel(const ScreenModel&) = delete;
  ScreenModel& operator=(const ScreenModel&) = delete;

  void Feed(const char* data, size_t length);
  void Feed(const std::string& data) { Feed(data.data(), data.size()); }
  // Feeds a chunk whose last printed character is [glyphBegin, glyphEnd)
  // (OutputTracker::LastGlyph; hasGlyph false: none), noting whether that
  // character left the cursor pending a wrap at the end of its row.
  void FeedNotingWrap(const char* data, size_t length, bool hasGlyph, size_t glyphBegin,
                      size_t glyphEnd);
  // The cursor stands past the last column: the next character wraps.
  // libvterm keeps this to itself (it ends when the cursor moves); the
  // terminal keeps it too, and only writing that last character again
  // brings it back.
  bool pending_wrap() const { return pendingWrap_; }
  void EndPendingWrap() { pendingWrap_ = false; }
  void Resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  void CursorPosition(int& row, int& column) const;

  // What one cell holds, for repainting it.  A wide character stands in its
  // left cell (width 2); its right cell has continuation set.
  struct Cell {
    std::string text;  // UTF-8; empty for a blank cell
    int width = 1;
    bool continuation = false;
    std::string sgr;  // the whole rendition, from a reset: "\x1b[0;1;31m"
  };
  Cell CellAt(int row, int column) const;
  // The pen as an SGR sequence from a reset, as far as libvterm keeps it.
  std::string PenSgr() const;

 private:
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermState* state_ = nullptr;
  struct Callbacks;  // libvterm's, in screen_model.cc

  int rows_, columns_;
  bool pendingWrap_ = false;
  RepeatFilter repeats_;
  std::string filtered_;  // what the last Feed gave libvterm
};

}  // namespace pelu::session

#endif  // PELU_SESSION_SCREEN_MODEL_H_
