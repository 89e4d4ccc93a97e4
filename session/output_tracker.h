// Follows the child's output the way the terminal reads it, for what the
// resident host must know besides the cells: whether the terminal is in the
// middle of a sequence or of a synchronized-output frame, the modes that
// decide how keys are sent and how the host can draw, the pen and character
// sets to give back after drawing, and the keyboard-protocol flags the child
// asked for.  Chunks may split sequences anywhere.
#ifndef PELU_SESSION_OUTPUT_TRACKER_H_
#define PELU_SESSION_OUTPUT_TRACKER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "term/sequence_tokenizer.h"

namespace pelu::session {

// Points in a chunk right after which the host adds bytes of its own.
struct OutputEvent {
  enum Kind { kAlternateScreenOn, kReset };
  Kind kind;
  size_t end;  // offset just past the sequence, in the chunk scanned
};

class OutputTracker {
 public:
  void Scan(const char* data, size_t length, std::vector<OutputEvent>* events = nullptr);

  // No sequence and no UTF-8 character is open.
  bool at_ground() const { return sequences_.at_ground() && utf8Remaining_ == 0; }
  bool synchronized() const { return synchronized_; }
  bool application_cursor() const { return applicationCursor_; }
  bool alternate_screen() const { return alternate_; }
  bool insert_mode() const { return insertMode_; }
  bool origin_mode() const { return originMode_; }
  bool cursor_visible() const { return cursorVisible_; }
  bool bracketed_paste() const { return bracketedPaste_; }
  // The scroll region's top row, 0-based (0 when none is set).
  int scroll_top() const { return scrollTop_; }
  // The set designated to G0 (the final byte of ESC ( x; 'B' is ASCII) and
  // whether SO has shifted G1 in.
  char g0() const { return g0_; }
  bool shift_out() const { return shiftOut_; }
  // The SGR sequences since the last reset of the pen; false when there were
  // too many to keep (the caller then rebuilds the pen another way).
  bool PenBytes(std::string& out) const;
  // The child has keyboard-protocol flags of its own in force on the current
  // screen: pushed above the host's entry, or set over it.
  bool child_keyboard_flags() const;

  // The last character the latest Scan printed, with the combining marks
  // after it, as offsets in its chunk (begin is 0 when the character began
  // in an earlier chunk); false when the chunk printed none (a combining mark
  // alone, which joins a character before, does not count).
  bool LastGlyph(size_t& begin, size_t& end) const;
  // A sequence that places the cursor (CUP, the cursor moves, restore, index,
  // resets) came after the last printed character.  Terminals end a pending
  // wrap on these even when the cursor stays where it was.
  bool positioned_since_glyph() const { return positioned_; }

 private:
  void Byte(unsigned char c, size_t offset, std::vector<OutputEvent>* events);
  void Ground(unsigned char c, size_t end);
  void StartSequence();
  void Control(unsigned char c);
  void DispatchEscape(unsigned char final, size_t end, std::vector<OutputEvent>* events);
  void DispatchCsi(unsigned char final, size_t end, std::vector<OutputEvent>* events);
  void SetPrivateMode(int mode, bool on, size_t end, std::vector<OutputEvent>* events);
  void Pen(std::string_view sequence);
  void Reset();      // a full reset (RIS)
  void SoftReset();  // DECSTR: the modes, the pen and the character sets
  void Glyph(size_t begin, size_t end);

  // The bytes sorted as the terminal sorts them.
  term::SequenceTokenizer sequences_{term::SequenceTokenizer::Options{}};
  int utf8Remaining_ = 0;
  size_t utf8Begin_ = 0;
  uint32_t utf8Value_ = 0;
  bool positioned_ = false;
  bool haveGlyph_ = false;  // in the latest Scan
  size_t glyphBegin_ = 0, glyphEnd_ = 0;
  std::string sequence_;  // the open CSI or escape, from its ESC (bounded)
  bool overlong_ = false;

  bool synchronized_ = false;
  bool applicationCursor_ = false;
  bool alternate_ = false;
  bool insertMode_ = false;
  bool originMode_ = false;
  bool cursorVisible_ = true;
  bool bracketedPaste_ = false;
  int scrollTop_ = 0;
  char g0_ = 'B', g1_ = 'B';
  bool shiftOut_ = false;
  std::string pen_;
  bool penLost_ = false;
  // What DECSC (and mode 1049) saved, for DECRC to bring back.
  std::string savedPen_;
  bool savedPenLost_ = false;
  char savedG0_ = 'B', savedG1_ = 'B';
  bool savedShiftOut_ = false;
  bool savedOriginMode_ = false;
  void SaveCursor();
  void RestoreCursor();
  // Per screen (0 main, 1 alternate): entries the child pushed, and whether
  // it set flags over the host's entry.
  int childDepth_[2] = {0, 0};
  bool childSetOverHost_[2] = {false, false};
};

}  // namespace pelu::session

#endif  // PELU_SESSION_OUTPUT_TRACKER_H_
