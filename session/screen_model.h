// The child's screen as the terminal shows it, kept by libvterm from the
// same bytes the terminal gets.  The resident host reads the cells back
// from here to repaint what its window covered.
//
// The bytes are taken at once and given to libvterm only when the screen
// is next looked at (or resized), or when kMaxBacklog bytes wait: the child's
// output reaches the terminal without waiting for libvterm, which costs far
// more a byte than passing the bytes on (it moves its whole screen for every
// line feed).  Given a backlog, libvterm is spared the lines that the
// backlog itself scrolls away before anyone could see them (see
// WriteSkippingScrolledAway in screen_model.cc).
#ifndef PELU_SESSION_SCREEN_MODEL_H_
#define PELU_SESSION_SCREEN_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

  // The most bytes that wait for libvterm; more are given to it at once.
  static constexpr size_t kMaxBacklog = 256u << 10;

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
  bool pending_wrap() const {
    CatchUp();
    return pendingWrap_;
  }
  // A sequence that places the cursor came after the last character fed.
  void EndPendingWrap() { endWrap_ = true; }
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

  // Bytes of output that libvterm was spared because the output scrolled
  // them away unseen (for tests and benchmarks).
  uint64_t bytes_passed_over() const { return passedOver_; }

 private:
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermState* state_ = nullptr;
  struct Callbacks;  // libvterm's, in screen_model.cc

  // Gives libvterm what waits.  Looking at the screen does, so the const
  // accessors call it (no model is made const).
  void CatchUp() const { const_cast<ScreenModel*>(this)->GiveBacklog(); }
  void GiveBacklog();
  void FeedNow(const char* data, size_t length);
  void FeedNotingWrapNow(const char* data, size_t length, bool hasGlyph, size_t glyphBegin,
                         size_t glyphEnd);
  void Write(const char* data, size_t length);
  void WriteSkippingScrolledAway(const std::string& filtered, const std::vector<PlainSpan>& plain);

  int rows_, columns_;
  bool pendingWrap_ = false;
  RepeatFilter repeats_;
  std::string filtered_;  // what the last Feed gave libvterm
  std::vector<PlainSpan> plain_;
  // The last scroll libvterm made, since it was cleared.
  bool scrolledWhole_ = false;
  bool scrolledOther_ = false;

  // What waits for libvterm: the bytes, the last printed character in them
  // (offsets into backlog_), and whether a placing sequence came after it.
  std::string backlog_;
  bool backlogGlyph_ = false;
  size_t glyphBegin_ = 0, glyphEnd_ = 0;
  bool endWrap_ = false;
  bool givingBacklog_ = false;
  uint64_t passedOver_ = 0;
};

}  // namespace pelu::session

#endif  // PELU_SESSION_SCREEN_MODEL_H_
