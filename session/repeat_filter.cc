#include "session/repeat_filter.h"

#include "term/sequence_bytes.h"

namespace pelu::session {
namespace {

constexpr char kEsc = '\x1b';
// U+FFFD, which terminals show for bytes that are no character.
constexpr char kReplacement[] = "\xef\xbf\xbd";
// A CSI sequence longer than this, or with more parameters than libvterm
// keeps, is dropped whole: libvterm's parser writes past its parameter table
// on such a sequence, and no program sends one.
constexpr size_t kMaxHeld = 64;
constexpr int kMaxSeparators = 15;

bool IsPrintableAscii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// The controls a plain span may hold: BS, TAB, LF, CR.
bool IsPlainControl(unsigned char c) { return c == 0x08 || c == 0x09 || c == 0x0A || c == 0x0D; }

}  // namespace

void RepeatFilter::Plain(const std::string& out) {
  if (plain_ == nullptr || inPlain_) return;
  inPlain_ = true;
  plainBegin_ = out.size();
}

void RepeatFilter::NotPlain(const std::string& out) {
  if (!inPlain_) return;
  inPlain_ = false;
  if (out.size() > plainBegin_) plain_->push_back({plainBegin_, out.size()});
}

void RepeatFilter::Ground(char c, std::string& out) {
  const auto b = static_cast<unsigned char>(c);
  if (utf8Left_ > 0 && (b & 0xC0) == 0x80) {
    character_ += c;
    if (--utf8Left_ == 0) {
      // U+0080 to U+009F count as width -1 in libvterm: each moves the
      // cursor back, past the left edge, where the next character would be
      // written outside the screen.  A terminal shows nothing for them.
      const bool c1 =
          character_.size() == 2 && static_cast<unsigned char>(character_[0]) == 0xC2 && b <= 0x9F;
      if (!c1) {
        Plain(out);
        out += character_;
        last_ = character_;
      }
    }
    return;
  }
  FlushCharacter(out);
  if (b >= 0xC2 && b <= 0xF4) {  // a character is kept until it is whole
    character_.assign(1, c);
    utf8Left_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    return;
  }
  if (b >= 0x80) {  // no character begins or goes on here
    Plain(out);
    out += kReplacement;
    return;
  }
  if (b >= 0x20 || IsPlainControl(b)) {
    Plain(out);
  } else {
    NotPlain(out);
  }
  out += c;
  if (b >= 0x20) last_.assign(1, c);
}

// libvterm is never given part of a character: it would join that part to
// whatever byte came next, a C1 control among them.
void RepeatFilter::FlushCharacter(std::string& out) {
  if (utf8Left_ > 0) {
    Plain(out);  // characters are only read in the ground state
    out += kReplacement;
  }
  utf8Left_ = 0;
}

// The held sequence sets the pen: CSI, numbers and separators only (no
// leader and no intermediates), m.
bool RepeatFilter::IsSgr() const {
  const size_t end = held_.size() - 1;
  if (held_[end] != 'm') return false;
  for (size_t i = paramStart_; i < end; ++i) {
    const char c = held_[i];
    if (!((c >= '0' && c <= '9') || c == ';' || c == ':')) return false;
  }
  return true;
}

void RepeatFilter::EndCsi(std::string& out) {
  if (held_.back() != 'b') {
    if (IsSgr()) {
      Plain(out);
    } else {
      NotPlain(out);
    }
    out += held_;
    return;
  }
  // A repeat: ESC [ count b.  One with a leader (< = > ?) or intermediates
  // is no sequence of any terminal's and is dropped; a plain one writes the
  // last character count times (the first parameter; none or 0 is 1).
  const size_t end = held_.size() - 1;
  bool plain = !(paramStart_ < end && held_[paramStart_] >= '<' && held_[paramStart_] <= '?');
  for (size_t i = paramStart_; plain && i < end; ++i) {
    if (!term::IsParameterByte(static_cast<unsigned char>(held_[i]))) plain = false;
  }
  if (!plain) return;
  size_t count = 0;
  for (size_t i = paramStart_; i < end && held_[i] >= '0' && held_[i] <= '9'; ++i) {
    if (count < maxRepeat_) count = count * 10 + static_cast<size_t>(held_[i] - '0');
  }
  if (count == 0) count = 1;
  if (count > maxRepeat_) count = maxRepeat_;
  if (!last_.empty()) Plain(out);
  for (size_t i = 0; i < count && !last_.empty(); ++i) out += last_;
}

void RepeatFilter::StartEscape() {
  held_.assign(1, kEsc);
  dropping_ = false;
}

void RepeatFilter::Filter(const char* data, size_t length, std::string& out,
                          std::vector<PlainSpan>* plain) {
  plain_ = plain;
  inPlain_ = false;
  for (size_t i = 0; i < length; ++i) {
    if (sequences_.at_ground() && utf8Left_ == 0 &&
        (TakePlainRun(data, length, i, out) || TakeCharacter(data, length, i, out) ||
         TakeCsi(data, length, i, out))) {
      continue;
    }
    Byte(data[i], out);
  }
  NotPlain(out);
  plain_ = nullptr;
}

// Most output is runs of plain text: taken whole.
bool RepeatFilter::TakePlainRun(const char* data, size_t length, size_t& i, std::string& out) {
  if (!IsPrintableAscii(static_cast<unsigned char>(data[i]))) return false;
  size_t end = i + 1;
  while (end < length && IsPrintableAscii(static_cast<unsigned char>(data[end]))) ++end;
  Plain(out);
  out.append(data + i, end - i);
  last_.assign(1, data[end - 1]);
  i = end - 1;
  return true;
}

// A whole UTF-8 character, as its bytes one at a time would be read.
bool RepeatFilter::TakeCharacter(const char* data, size_t length, size_t& i, std::string& out) {
  const auto b = static_cast<unsigned char>(data[i]);
  if (b < 0xC2 || b > 0xF4) return false;
  const size_t more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  bool whole = i + more < length;
  for (size_t k = 1; whole && k <= more; ++k) whole = (data[i + k] & 0xC0) == 0x80;
  if (!whole) return false;
  const bool c1 = more == 1 && b == 0xC2 && static_cast<unsigned char>(data[i + 1]) <= 0x9F;
  if (!c1) {
    Plain(out);
    out.append(data + i, more + 1);
    last_.assign(data + i, more + 1);
  }
  i += more;
  return true;
}

// A whole CSI sequence of parameters and a final byte, as the bytes one at
// a time would be read (repeats are left to them).
bool RepeatFilter::TakeCsi(const char* data, size_t length, size_t& i, std::string& out) {
  if (data[i] != kEsc || i + 1 >= length || data[i + 1] != '[') return false;
  size_t end = i + 2;
  int separators = 0;
  while (end < length && end - i < kMaxHeld &&
         term::IsParameterByte(static_cast<unsigned char>(data[end]))) {
    if (data[end] == ';' || data[end] == ':') ++separators;
    ++end;
  }
  const auto final = end < length ? static_cast<unsigned char>(data[end]) : 0;
  if (!term::IsFinalByte(final) || final == 'b' || end + 1 - i >= kMaxHeld ||
      separators > kMaxSeparators) {
    return false;
  }
  FlushCharacter(out);
  held_.assign(data + i, end + 1 - i);
  paramStart_ = 2;
  EndCsi(out);
  i = end;
  return true;
}

void RepeatFilter::Byte(char c, std::string& out) {
  using Token = term::SequenceTokenizer::Token;
  const auto b = static_cast<unsigned char>(c);
  const term::SequenceTokenizer::State before = sequences_.state();
  // NUL and DEL are passed over: ignored by libvterm in every state, but
  // runs of them in a chunk of their own inside a device-control string
  // make it format its reply from a null pointer.  Terminals ignore them too.
  switch (sequences_.Step(b)) {
    case Token::kIgnored:
    case Token::kBroken:
      return;
    case Token::kPlain:
      Ground(c, out);
      return;
    case Token::kCancel:
      Cancel(before, c, out);
      return;
    case Token::kEscape:  // a new escape; an open one is dropped, as it ends
      FlushCharacter(out);
      StartEscape();
      return;
    case Token::kControl:  // controls act at once, the sequence goes on
      NotPlain(out);
      out += c;
      return;
    case Token::kIntermediate:
      held_ += c;
      return;
    case Token::kEscapeFinal:
      NotPlain(out);
      out += held_;
      out += c;
      return;
    case Token::kCsiStart:
      held_ += c;
      paramStart_ = held_.size();
      separators_ = 0;
      return;
    case Token::kCsiBody:
      CsiBody(c);
      return;
    case Token::kCsiFinal:
      if (dropping_) {
        dropping_ = false;
        return;
      }
      held_ += c;
      EndCsi(out);
      return;
    case Token::kStringStart:
      // Device-control strings only ask the terminal for replies, which the
      // model does not give; libvterm formats its reply to an unknown status
      // request from a null pointer.  They are kept from it.
      dropString_ = c == 'P';
      if (!dropString_) {
        NotPlain(out);
        out += held_;
        out += c;
      }
      return;
    case Token::kStringByte:
      NotPlain(out);
      if (!dropString_) out += c;
      return;
    case Token::kStringEscape:
      held_.assign(1, kEsc);
      return;
    case Token::kStringEnd:
      StringEnd(c, out);
      return;
    case Token::kStringBroken:
      // Any byte but '\' after the string's ESC ends the string too and
      // goes on the escape it begins: libvterm is given an ST for the
      // string, and the escape is read here.
      NotPlain(out);
      if (!dropString_) out += "\x1b\\";
      Byte(c, out);
      return;
  }
}

// CAN and SUB cancel any sequence.
void RepeatFilter::Cancel(term::SequenceTokenizer::State before, char c, std::string& out) {
  using State = term::SequenceTokenizer::State;
  FlushCharacter(out);
  NotPlain(out);
  if (before == State::kEscape || before == State::kEscapeIntermediate ||
      (before == State::kCsi && !dropping_)) {
    out += held_;
  }
  dropping_ = false;
  // A device-control string, kept from libvterm, ends unseen.
  if ((before == State::kString || before == State::kStringEscape) && dropString_) return;
  out += c;
}

void RepeatFilter::CsiBody(char c) {
  if (dropping_) return;
  held_ += c;
  if (c == ';' || c == ':') ++separators_;
  if (held_.size() >= kMaxHeld || separators_ > kMaxSeparators) dropping_ = true;
}

void RepeatFilter::StringEnd(char c, std::string& out) {
  NotPlain(out);
  if (dropString_) return;
  if (c == '\a') {
    out += c;
  } else {
    out += "\x1b\\";  // ST
  }
}

}  // namespace pelu::session
