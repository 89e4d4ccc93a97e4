#include "session/input_splitter.h"

#include "term/sequence_bytes.h"

namespace pelu::session {
namespace {

constexpr char kEsc = '\x1b';
constexpr size_t kMaxSequence = 256;    // longer is no key: passed on as it stands
constexpr size_t kStringPiece = 65536;  // strings and pastes come out in pieces
constexpr char kPasteStart[] = "\x1b[200~";
constexpr char kPasteEnd[] = "\x1b[201~";
constexpr size_t kPasteEndLength = sizeof(kPasteEnd) - 1;

bool EndsWith(const std::string& s, const char* tail, size_t n) {
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// A whole CSI sequence (ESC [ ... final) that reports the mouse in the SGR
// or the urxvt form.
bool IsMouseReport(const std::string& csi) {
  const char final = csi.back();
  if (csi.size() > 3 && csi[2] == '<') return final == 'M' || final == 'm';
  if (final != 'M') return false;
  int separators = 0;
  for (size_t i = 2; i + 1 < csi.size(); ++i) {
    if (csi[i] == ';') {
      ++separators;
    } else if (csi[i] < '0' || csi[i] > '9') {
      return false;
    }
  }
  return separators == 2;
}

}  // namespace

std::string PastedText(const std::string& piece) {
  std::string text = piece;
  if (text.compare(0, sizeof kPasteStart - 1, kPasteStart) == 0)
    text.erase(0, sizeof kPasteStart - 1);
  if (EndsWith(text, kPasteEnd, kPasteEndLength)) text.resize(text.size() - kPasteEndLength);
  return text;
}

void InputSplitter::Feed(const char* data, size_t length, std::vector<InputToken>& out) {
  for (size_t i = 0; i < length; ++i) Byte(data[i], out);
  EmitText(out);
}

void InputSplitter::Flush(std::vector<InputToken>& out) {
  EmitText(out);
  if (pending_.empty()) return;
  switch (state_) {
    case State::kEscape:
      text_ = pending_;
      pending_.clear();
      state_ = State::kGround;
      EmitText(out);
      break;
    case State::kString:
    case State::kStringEscape:
      Emit(InputKind::kOther, out);
      break;
    case State::kPaste:
      Emit(InputKind::kPaste, out);
      break;
    default:
      Emit(InputKind::kOther, out);
      state_ = State::kGround;
      break;
  }
}

void InputSplitter::Emit(InputKind kind, std::vector<InputToken>& out) {
  InputToken t;
  t.kind = kind;
  t.bytes.swap(pending_);
  out.push_back(std::move(t));
}

void InputSplitter::EmitText(std::vector<InputToken>& out) {
  if (text_.empty()) return;
  InputToken t;
  t.kind = InputKind::kText;
  t.bytes.swap(text_);
  out.push_back(std::move(t));
}

void InputSplitter::FinishCsi(std::vector<InputToken>& out) {
  state_ = State::kGround;
  if (pending_ == "\x1b[M") {  // an X10 mouse report: three raw bytes follow
    state_ = State::kMouse;
    mouseBytes_ = 3;
    return;
  }
  if (pending_ == kPasteStart) {
    state_ = State::kPaste;
    return;
  }
  if (IsMouseReport(pending_)) {
    Emit(InputKind::kMouse, out);
    return;
  }
  InputToken t;
  const uint8_t final = static_cast<uint8_t>(pending_.back());
  if (term::DecodeKeyParameters(pending_.data() + 2, pending_.size() - 3, final, t.parameters) &&
      ReadKeyReport(t.parameters, t.key)) {
    t.kind = InputKind::kKey;
    t.bytes.swap(pending_);
    out.push_back(std::move(t));
    return;
  }
  Emit(InputKind::kOther, out);
}

void InputSplitter::Byte(char c, std::vector<InputToken>& out) {
  const unsigned char u = static_cast<unsigned char>(c);
  switch (state_) {
    case State::kGround:
      if (c == kEsc) {
        EmitText(out);
        pending_ = c;
        state_ = State::kEscape;
      } else {
        text_ += c;
      }
      return;
    case State::kEscape:
      if (c == '[' || c == 'O' || term::IsStringIntroducer(u)) {
        pending_ += c;
        state_ = c == '[' ? State::kCsi : c == 'O' ? State::kSs3 : State::kString;
        return;
      }
      // ESC before anything else stands alone (Alt and a key, or Esc).
      text_ = pending_;
      pending_.clear();
      state_ = State::kGround;
      Byte(c, out);
      return;
    case State::kCsi:
      if (term::IsCsiBodyByte(u)) {
        pending_ += c;
        if (pending_.size() > kMaxSequence) {
          Emit(InputKind::kOther, out);
          state_ = State::kGround;
        }
      } else if (term::IsFinalByte(u)) {
        pending_ += c;
        FinishCsi(out);
      } else {
        Emit(InputKind::kOther, out);  // broken off
        state_ = State::kGround;
        Byte(c, out);
      }
      return;
    case State::kSs3: {
      pending_ += c;
      state_ = State::kGround;
      InputToken t;
      if (ParseKeyReport(pending_.data(), pending_.size(), t.key)) {
        t.kind = InputKind::kKey;
        t.ss3 = true;
        t.parameters.final = u;
        t.bytes.swap(pending_);
        out.push_back(std::move(t));
      } else {
        Emit(InputKind::kOther, out);
      }
      return;
    }
    case State::kString:
      pending_ += c;
      if (c == '\x07') {
        Emit(InputKind::kOther, out);
        state_ = State::kGround;
      } else if (c == kEsc) {
        state_ = State::kStringEscape;
      } else if (pending_.size() >= kStringPiece) {
        Emit(InputKind::kOther, out);
      }
      return;
    case State::kStringEscape:
      pending_ += c;
      if (c == '\\') {
        Emit(InputKind::kOther, out);
        state_ = State::kGround;
      } else {
        state_ = c == kEsc ? State::kStringEscape : State::kString;
      }
      return;
    case State::kMouse:
      pending_ += c;
      if (--mouseBytes_ == 0) {
        Emit(InputKind::kMouse, out);
        state_ = State::kGround;
      }
      return;
    case State::kPaste:
      pending_ += c;
      if (EndsWith(pending_, kPasteEnd, kPasteEndLength)) {
        Emit(InputKind::kPaste, out);
        state_ = State::kGround;
      } else if (pending_.size() >= kStringPiece) {
        // Keep what could be the start of the closing bracket.
        const std::string tail = pending_.substr(pending_.size() - (kPasteEndLength - 1));
        pending_.resize(pending_.size() - tail.size());
        Emit(InputKind::kPaste, out);
        pending_ = tail;
      }
      return;
  }
}

}  // namespace pelu::session
