/*
 * Reads the child's output as it passes and keeps the terminal state that it leaves behind. Scan
 * takes plain ASCII runs, whole UTF-8 characters and whole CSI sequences in one step when nothing
 * is open; the rest goes through Byte, which steps the tokenizer and hands the byte on by its
 * kind. Both ways end in Glyph and DispatchCsi, so they must stay in agreement. State lasts from
 * one Scan to the next, except the glyph offsets, which belong to the latest chunk; chunks must
 * therefore come in order and once each.
 */
#include "session/output_tracker.h"

#include <string_view>

#include "term/sequence_bytes.h"
#include "term/unicode_width.h"

namespace pelu::session {
namespace {

constexpr size_t kMaxSequence = 128;  // longer sequences are followed, not kept
// In bytes. Past this Pen gives up the list until a sequence that begins with a reset starts a new
// one.
constexpr size_t kMaxPen = 1024;
constexpr unsigned char kEsc = 0x1B;

// A leading marker gives a final byte another meaning: ESC [ 1 m is a pen change, ESC [ > 4 ; 2 m
// is not.
bool IsMarker(char c) { return c == '<' || c == '=' || c == '>' || c == '?'; }

// Bytes from 0x80 up fail whether char is signed (negative) or unsigned (above 0x7E), so UTF-8
// never counts as ASCII here.
bool IsPrintableAscii(char c) { return c >= 0x20 && c < 0x7F; }

// The numbers of a parameter string ("1;2026", ":" subparameters dropped);
// missing numbers are -1.
std::vector<int> Numbers(const std::string& params) {
  std::vector<int> out;
  int value = -1;
  bool sub = false;
  for (char c : params) {
    if (c == ';') {
      out.push_back(value);
      value = -1;
      sub = false;
    } else if (c == ':') {
      // The rest up to the next semicolon is skipped: "4:3;1" gives 4 and 1.
      sub = true;
    } else if (c >= '0' && c <= '9' && !sub) {
      value = (value < 0 ? 0 : value);
      // Growth stops at six digits, 999999 at most, so a long run of digits cannot overflow.
      if (value < 100000) value = value * 10 + (c - '0');
    }
  }
  // The last number has no semicolon after it. This push also means the result is never empty: ""
  // gives one -1, and callers read n[0] without a check.
  out.push_back(value);
  return out;
}

}  // namespace

void OutputTracker::Scan(const char* data, size_t length, std::vector<OutputEvent>* events) {
  // Offsets from an earlier chunk mean nothing in this one. positioned_ is left alone, since it
  // speaks of the stream and not of the chunk.
  haveGlyph_ = false;
  // A character left open by the previous chunk counts as beginning at offset 0 of this one.
  utf8Begin_ = 0;
  for (size_t i = 0; i < length; ++i) {
    // A run of plain text prints, and its last character is the last glyph.
    if (sequences_.at_ground() && utf8Remaining_ == 0 && IsPrintableAscii(data[i])) {
      size_t end = i + 1;
      while (end < length && IsPrintableAscii(data[end])) ++end;
      Glyph(end - 1, end);
      // The loop's own increment then steps past the run: for "abc" end is 3, the glyph is 2 to 3
      // and i becomes 2.
      i = end - 1;
      continue;
    }
    // A whole UTF-8 character, as Byte would read it.
    const auto lead = static_cast<unsigned char>(data[i]);
    // 0xC0, 0xC1 and bytes above 0xF4 cannot begin a valid character.
    if (sequences_.at_ground() && utf8Remaining_ == 0 && lead >= 0xC2 && lead <= 0xF4) {
      const size_t more = lead <= 0xDF ? 1 : lead <= 0xEF ? 2 : 3;
      // The lead byte's own bits, then six from each byte after it: E2 94 80 gives 2, then 0x94,
      // then 0x2500.
      uint32_t value = lead & (lead <= 0xDF ? 0x1F : lead <= 0xEF ? 0x0F : 0x07);
      // A character cut by the end of the chunk goes through Byte instead, which keeps it open for
      // the next Scan.
      bool whole = i + more < length;
      for (size_t k = 1; whole && k <= more; ++k) {
        const auto c = static_cast<unsigned char>(data[i + k]);
        whole = (c & 0xC0) == 0x80;
        value = (value << 6) | (c & 0x3F);
      }
      if (whole) {
        if (!term::IsCombining(value)) {
          Glyph(i, i + more + 1);
        } else if (haveGlyph_) {
          glyphEnd_ = i + more + 1;  // part of the character before
        }
        i += more;
        continue;
      }
    }
    // A whole CSI sequence of parameters and a final byte, as Byte would
    // read it, without its byte at a time.
    if (sequences_.at_ground() && utf8Remaining_ == 0 && data[i] == '\x1b' && i + 1 < length &&
        data[i + 1] == '[') {
      size_t end = i + 2;
      while (end < length && end - i < kMaxSequence &&
             term::IsCsiBodyByte(static_cast<unsigned char>(data[end]))) {
        ++end;
      }
      // 0 means that the chunk ended before a final byte. The sequence then goes byte by byte, so
      // that the tokenizer and sequence_ hold it open across chunks.
      const auto final = end < length ? static_cast<unsigned char>(data[end]) : 0;
      if (term::IsFinalByte(final)) {
        // Kept from the ESC up to but without the final byte, the form in which Byte leaves it and
        // DispatchCsi expects it.
        sequence_.assign(data + i, end - i);
        DispatchCsi(final, end + 1, events);
        i = end;
        continue;
      }
    }
    Byte(static_cast<unsigned char>(data[i]), i + 1, events);
  }
}

bool OutputTracker::LastGlyph(size_t& begin, size_t& end) const {
  if (!haveGlyph_) return false;
  begin = glyphBegin_;
  end = glyphEnd_;
  return true;
}

void OutputTracker::Glyph(size_t begin, size_t end) {
  haveGlyph_ = true;
  glyphBegin_ = begin;
  glyphEnd_ = end;
  // Printing makes earlier cursor placing irrelevant; a combining mark does not come here and
  // leaves the flag as it was.
  positioned_ = false;
}

void OutputTracker::Control(unsigned char c) {
  // SO brings G1 into use and SI goes back to G0; the other controls change nothing tracked here.
  if (c == 0x0E) shiftOut_ = true;
  if (c == 0x0F) shiftOut_ = false;
}

void OutputTracker::Ground(unsigned char c, size_t end) {
  if (utf8Remaining_ > 0) {
    if ((c & 0xC0) == 0x80) {
      utf8Value_ = (utf8Value_ << 6) | (c & 0x3F);
      if (--utf8Remaining_ == 0) {
        if (!term::IsCombining(utf8Value_)) {
          // utf8Begin_ is 0 if the character began in an earlier chunk: E5, then AD 97 in the
          // next, gives 0 to 2.
          Glyph(utf8Begin_, end);
        } else if (haveGlyph_) {
          glyphEnd_ = end;  // part of the character before
        }
      }
      return;
    }
    // The open character is dropped without a glyph, and the byte that broke it is then read for
    // itself.
    utf8Remaining_ = 0;
  }
  if (c < 0x20) {
    Control(c);
  } else if (c < 0x7F) {
    Glyph(end - 1, end);
  } else if (c >= 0xC2 && c <= 0xF4) {
    // DEL, stray continuation bytes and impossible lead bytes match no branch and leave the state
    // unchanged.
    utf8Remaining_ = c <= 0xDF ? 1 : c <= 0xEF ? 2 : 3;
    utf8Value_ = c & (c <= 0xDF ? 0x1F : c <= 0xEF ? 0x0F : 0x07);
    utf8Begin_ = end - 1;
  }
}

void OutputTracker::StartSequence() {
  utf8Remaining_ = 0;  // an ESC ends a character left open
  sequence_.assign(1, static_cast<char>(kEsc));
  // Without this, an overlong sequence that was broken off would keep the next CSI from being
  // dispatched.
  overlong_ = false;
}

void OutputTracker::Byte(unsigned char c, size_t end, std::vector<OutputEvent>* events) {
  using Token = term::SequenceTokenizer::Token;
  switch (sequences_.Step(c)) {
    case Token::kPlain:
      Ground(c, end);
      return;
    case Token::kEscape:
      StartSequence();
      return;
    case Token::kControl:
      Control(c);  // controls inside a sequence still act
      return;
    case Token::kIntermediate:
      if (sequence_.size() < kMaxSequence) sequence_ += static_cast<char>(c);
      return;
    case Token::kEscapeFinal:
      DispatchEscape(c, end, events);
      return;
    case Token::kCsiStart:
      // The bracket completes the two-byte start that DispatchCsi cuts off with substr(2).
      sequence_ += static_cast<char>(c);
      return;
    case Token::kCsiBody:
      if (sequence_.size() < kMaxSequence) {
        sequence_ += static_cast<char>(c);
      } else {
        overlong_ = true;
      }
      return;
    case Token::kCsiFinal:
      // A sequence cut at the limit is dropped whole, since half of its parameters could set the
      // wrong modes.
      if (!overlong_) DispatchCsi(c, end, events);
      return;
    case Token::kStringBroken:
      // An ESC that is not a string terminator ends the string and begins a
      // sequence of its own.
      StartSequence();
      // The byte in hand already follows that ESC, so it is stepped again: in ESC ] 0 ; t ESC [ m
      // it is the bracket.
      Byte(c, end, events);
      return;
    case Token::kIgnored:
    case Token::kStringStart:
    case Token::kStringByte:
    case Token::kStringEscape:
    case Token::kStringEnd:
    case Token::kCancel:
    case Token::kBroken:
      // Titles, links and other string contents are not printed, so they touch neither the glyph
      // nor the pen.
      return;
  }
}

void OutputTracker::DispatchEscape(unsigned char final, size_t end,
                                   std::vector<OutputEvent>* events) {
  // sequence_ holds the ESC and what came between it and the final byte, so ESC ( 0 leaves "("
  // here.
  const std::string intermediates = sequence_.substr(1);
  if (intermediates.empty()) {
    if (final == '7') SaveCursor();
    if (final == '8') RestoreCursor();
    // Restore cursor, index, next line, reverse index.
    if (final == '8' || final == 'D' || final == 'E' || final == 'M') positioned_ = true;
    if (final == 'c') {
      Reset();
      // Reported even when the reset changed nothing tracked, because it still clears the
      // terminal's keyboard flags.
      if (events != nullptr) events->push_back({OutputEvent::kReset, end});
    }
    return;
  }
  // Exactly one intermediate: longer designations are not followed.
  if (intermediates.size() == 1 && intermediates[0] == '(') g0_ = static_cast<char>(final);
  if (intermediates.size() == 1 && intermediates[0] == ')') g1_ = static_cast<char>(final);
}

void OutputTracker::DispatchCsi(unsigned char final, size_t end, std::vector<OutputEvent>* events) {
  if (final == 'm') {  // the pen, by far the commonest: no placing, no modes
    const std::string_view params = std::string_view(sequence_).substr(2);
    // A last byte of 0x2F or below is an intermediate, which makes this something other than a pen
    // change.
    const bool plain = params.empty() || (!IsMarker(params[0]) && params.back() > 0x2F);
    if (plain) {
      // The final byte is added so that the stored pen can be sent back as it stands.
      sequence_ += static_cast<char>(final);
      Pen(sequence_);
    }
    return;
  }
  std::string params = sequence_.substr(2);
  std::string intermediates;
  while (!params.empty() && params.back() >= 0x20 && params.back() <= 0x2F) {
    // Taken from the back and put in at the front, so their order is kept. ESC [ ! p leaves "!"
    // here and no parameters.
    intermediates.insert(intermediates.begin(), params.back());
    params.pop_back();
  }
  char marker = 0;
  if (!params.empty() && IsMarker(params[0])) {
    marker = params[0];
    params.erase(0, 1);
  }
  const std::vector<int> n = Numbers(params);
  const int screen = alternate_ ? 1 : 0;

  if (marker == 0 && intermediates.empty()) {
    static constexpr char kPlacing[] = "ABCDEFGHIZ`adefr";  // moves, tabs, margins
    for (const char* p = kPlacing; *p != 0; ++p) {
      if (*p == static_cast<char>(final)) positioned_ = true;
    }
  }
  // Stops here so that the switch below does not mistake a sequence with intermediates for the
  // plain one with the same final byte.
  if (!intermediates.empty()) {
    if (intermediates == "!" && final == 'p' && marker == 0) SoftReset();
    return;
  }
  switch (final) {
    case 'h':
    case 'l':
      // One sequence may carry several modes: ESC [ ? 25 ; 2026 l turns both off. A missing number
      // is -1 and matches none.
      for (int mode : n) {
        if (marker == '?') {
          SetPrivateMode(mode, final == 'h', end, events);
        } else if (marker == 0 && mode == 4) {
          insertMode_ = final == 'h';
        }
      }
      break;
    case 'r':
      // Rows are sent 1-based: 5 becomes 4, while 1, 0 or a missing number all mean the top row.
      if (marker == 0) scrollTop_ = n[0] > 1 ? n[0] - 1 : 0;
      break;
    case 'u':
      if (marker == '>') {
        // The limit keeps a child that pushes and never pops from growing the count without end.
        if (childDepth_[screen] < 1000) ++childDepth_[screen];
      } else if (marker == '<') {
        const int count = n[0] > 0 ? n[0] : 1;
        // Popping exactly as many as the child pushed uncovers the host's entry again; with one
        // pushed, a pop of 3 goes past it.
        if (count <= childDepth_[screen]) {
          childDepth_[screen] -= count;
        } else {
          // The host's own entry went too: what the terminal now uses is
          // not the host's.
          childDepth_[screen] = 0;
          childSetOverHost_[screen] = true;
        }
      } else if (marker == '=' && childDepth_[screen] == 0) {
        childSetOverHost_[screen] = true;
      }
      break;
    default:
      break;
  }
}

void OutputTracker::SetPrivateMode(int mode, bool on, size_t end,
                                   std::vector<OutputEvent>* events) {
  switch (mode) {
    case 1:
      applicationCursor_ = on;
      break;
    case 6:
      originMode_ = on;
      break;
    case 25:
      cursorVisible_ = on;
      break;
    case 2026:
      synchronized_ = on;
      break;
    case 2004:
      bracketedPaste_ = on;
      break;
    case 47:
    case 1047:
    case 1049:
      // 1049 saves the cursor as DECSC does on the way in and restores it
      // on the way out, also when the screen does not change (as the
      // screen model does).
      if (mode == 1049 && on) SaveCursor();
      if (mode == 1049 && !on) RestoreCursor();
      // A repeated switch to the same screen gives no event and keeps the child's flags, but the
      // cursor has been saved or restored already.
      if (on == alternate_) break;
      alternate_ = on;
      if (on) {
        // A new alternate screen starts without flags from the child. The main screen's counts at
        // index 0 are kept for the return.
        childDepth_[1] = 0;
        childSetOverHost_[1] = false;
        if (events != nullptr) events->push_back({OutputEvent::kAlternateScreenOn, end});
      }
      break;
    default:
      break;
  }
}

// The first number of a parameter string, as Numbers reads it: -1 when
// missing.
static int FirstNumber(std::string_view params) {
  // Gives just the first number without building a vector, as pen changes are so common: "0;32"
  // gives 0, "38;5;196" gives 38.
  int value = -1;
  for (char c : params) {
    if (c == ';' || c == ':') break;
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value);
      if (value < 100000) value = value * 10 + (c - '0');
    }
  }
  return value;
}

void OutputTracker::Pen(std::string_view sequence) {
  // Cuts off ESC [ and the final m, so "0;32" is left of seven bytes. A missing number (-1) resets
  // like 0 does.
  if (FirstNumber(sequence.substr(2, sequence.size() - 3)) <= 0) {  // begins with a reset
    pen_.assign(sequence);
    penLost_ = false;
    return;
  }
  // With part of the list gone, what follows cannot make it whole; only a reset can.
  if (penLost_) return;
  pen_.append(sequence);
  if (pen_.size() > kMaxPen) {
    pen_.clear();
    penLost_ = true;
  }
}

// Also the first half of Reset. The saved cursor state, the current screen, synchronized output
// and the keyboard flags are left as they are.
void OutputTracker::SoftReset() {
  positioned_ = true;
  applicationCursor_ = originMode_ = insertMode_ = false;
  cursorVisible_ = true;
  scrollTop_ = 0;
  g0_ = g1_ = 'B';
  shiftOut_ = false;
  pen_.clear();
  penLost_ = false;
}

void OutputTracker::Reset() {
  SoftReset();
  savedPen_.clear();
  savedPenLost_ = false;
  savedG0_ = savedG1_ = 'B';
  savedShiftOut_ = savedOriginMode_ = false;
  synchronized_ = alternate_ = bracketedPaste_ = false;
  childDepth_[0] = childDepth_[1] = 0;
  childSetOverHost_[0] = childSetOverHost_[1] = false;
}

void OutputTracker::SaveCursor() {
  // One saved state serves both screens, and a new save overwrites the old one. The cursor's
  // position itself is not kept.
  savedPen_ = pen_;
  savedPenLost_ = penLost_;
  savedG0_ = g0_;
  savedG1_ = g1_;
  savedShiftOut_ = shiftOut_;
  savedOriginMode_ = originMode_;
}

void OutputTracker::RestoreCursor() {
  // What DECRC brings back is the pen as it was saved: a reset followed by
  // the sequences that had made it.
  pen_ = savedPen_.empty() ? std::string() : "\x1b[0m" + savedPen_;
  // A pen lost after the save is known again here, and one that was lost at the save is lost
  // again.
  penLost_ = savedPenLost_;
  g0_ = savedG0_;
  g1_ = savedG1_;
  shiftOut_ = savedShiftOut_;
  originMode_ = savedOriginMode_;
}

bool OutputTracker::PenBytes(std::string& out) const {
  if (penLost_) return false;
  // The leading reset clears whatever pen the host drew with before the child's is built up again.
  // When false is returned, out is untouched.
  out = "\x1b[0m" + pen_;
  return true;
}

bool OutputTracker::child_keyboard_flags() const {
  const int screen = alternate_ ? 1 : 0;
  return childDepth_[screen] > 0 || childSetOverHost_[screen];
}

}  // namespace pelu::session
