#include "host/repeat_filter.h"

namespace pelu::host {
namespace {

constexpr char kEsc = '\x1b';
// A CSI sequence longer than this, or with more parameters than libvterm
// keeps, is dropped whole: libvterm's parser writes past its parameter table
// on such a sequence, and no program sends one.
constexpr size_t kMaxHeld = 64;
constexpr int kMaxSeparators = 15;

bool IsFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

}  // namespace

void RepeatFilter::Ground(char c, std::string& out) {
  const auto b = static_cast<unsigned char>(c);
  if (utf8Left_ > 0 && (b & 0xC0) == 0x80) {
    character_ += c;
    out += c;
    if (--utf8Left_ == 0) last_ = character_;
    return;
  }
  utf8Left_ = 0;
  if (c == kEsc) {
    state_ = State::kEscape;
    held_.assign(1, c);
    return;
  }
  out += c;
  if (b >= 0x20 && b < 0x7F) {
    last_.assign(1, c);
  } else if (b >= 0xC2 && b <= 0xF4) {
    character_.assign(1, c);
    utf8Left_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  }
}

void RepeatFilter::EndCsi(std::string& out) {
  state_ = State::kGround;
  // held_ is ESC [ parameters intermediates final.  A repeat is final "b"
  // with no leader (< = > ?) and no intermediates; its count is the first
  // parameter, whatever follows it.
  const size_t end = held_.size() - 1;
  bool repeat = held_[end] == 'b' && !(end > 2 && held_[2] >= '<' && held_[2] <= '?');
  for (size_t i = 2; repeat && i < end; ++i) {
    if (held_[i] >= 0x20 && held_[i] <= 0x2F) repeat = false;
  }
  if (!repeat) {
    out += held_;
    return;
  }
  size_t count = 0;
  for (size_t i = 2; i < end && held_[i] >= '0' && held_[i] <= '9'; ++i) {
    if (count < maxRepeat_) count = count * 10 + static_cast<size_t>(held_[i] - '0');
  }
  if (count == 0) count = 1;
  if (count > maxRepeat_) count = maxRepeat_;
  for (size_t i = 0; i < count && !last_.empty(); ++i) out += last_;
}

void RepeatFilter::Filter(const char* data, size_t length, std::string& out) {
  for (size_t i = 0; i < length; ++i) {
    const char c = data[i];
    const auto b = static_cast<unsigned char>(c);
    // Bytes from 80h up inside a sequence are garbage on every terminal;
    // libvterm reads some of them as not ending it.  Kept from libvterm, the
    // sequence reads the same here and there.
    if (b >= 0x80 &&
        (state_ == State::kEscape || state_ == State::kCsi || state_ == State::kCsiDropped)) {
      continue;
    }
    switch (state_) {
      case State::kGround:
        Ground(c, out);
        break;
      case State::kEscape:
        if (c == kEsc) {
          // A new sequence cancels the open one, which then does nothing:
          // passed on unfinished, it would take in what follows.
          held_.assign(1, c);
          break;
        }
        if (b < 0x20) {  // controls inside a sequence act at once
          out += c;
          if (c == '\x18' || c == '\x1a') {  // CAN and SUB cancel it
            out.insert(out.size() - 1, held_);
            state_ = State::kGround;
          }
          break;
        }
        held_ += c;
        if (c == '[') {
          state_ = State::kCsi;
          separators_ = 0;
        } else if (c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_') {
          out += held_;
          state_ = State::kString;
        } else if (b < 0x20 || b > 0x2F) {  // not an intermediate: the end
          out += held_;
          state_ = State::kGround;
        }
        break;
      case State::kCsi:
        if (c == kEsc) {
          // A new sequence cancels the open one, which then does nothing:
          // passed on unfinished, it would take in what follows.
          held_.assign(1, c);
          state_ = State::kEscape;
          break;
        }
        if (b < 0x20) {  // controls inside a sequence act at once
          out += c;
          if (c == '\x18' || c == '\x1a') {  // CAN and SUB cancel it
            out.insert(out.size() - 1, held_);
            state_ = State::kGround;
          }
          break;
        }
        held_ += c;
        if (c == ';' || c == ':') ++separators_;
        if (IsFinal(b)) {
          EndCsi(out);
        } else if (held_.size() >= kMaxHeld || separators_ > kMaxSeparators) {
          state_ = State::kCsiDropped;
        }
        break;
      case State::kCsiDropped:
        if (c == kEsc) {
          held_.assign(1, c);
          state_ = State::kEscape;
        } else if (b < 0x20) {
          out += c;
          if (c == '\x18' || c == '\x1a') state_ = State::kGround;
        } else if (IsFinal(b)) {
          state_ = State::kGround;
        }
        break;
      case State::kString:
        if (c == kEsc) {
          held_.assign(1, c);
          state_ = State::kStringEscape;
          break;
        }
        out += c;
        if (c == '\a') state_ = State::kGround;
        break;
      case State::kStringEscape:
        if (c == '\\') {  // the string terminator
          out += held_;
          out += c;
          state_ = State::kGround;
          break;
        }
        // An ESC that does not end the string ends it anyway, as libvterm
        // reads it, and begins a sequence of its own: read c again there.
        state_ = State::kEscape;
        --i;
        break;
    }
  }
}

}  // namespace pelu::host
