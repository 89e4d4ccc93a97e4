/*
 * Cuts a stream of terminal input into tokens: text, keys, mouse reports, pastes and other
 * sequences. Byte lets the tokenizer decide whether a byte joins text_ or pending_, while RawByte
 * collects mouse bytes and pastes, which bypass the tokenizer. Text goes out at the end of each
 * Feed, but an unfinished sequence waits in pending_ for more bytes or for Flush. Text is emitted
 * before a sequence begins, which keeps the tokens in input order.
 */
#include "session/input_splitter.h"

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
  // Three numbers have two separators: ESC [ 32;10;5 M is a mouse report, ESC [ 5 M is not.
  return separators == 2;
}

}  // namespace

std::string PastedText(const std::string& piece) {
  std::string text = piece;
  // A long paste arrives in pieces, with the opening bracket on the first and the closing one on
  // the last, so each is removed only where present.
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
  using State = term::InputTokenizer::State;
  EmitText(out);
  if (pending_.empty()) return;
  if (raw_ == Raw::kPaste) {
    // raw_ stays at kPaste, so bytes that come after the flush still belong to the paste.
    Emit(InputKind::kPaste, out);
    return;
  }
  const State state = tokenizer_.state();
  if (raw_ == Raw::kNone && state == State::kEscape) {
    text_ = pending_;
    pending_.clear();
    tokenizer_.Reset();
    EmitText(out);
  } else if (raw_ == Raw::kNone && (state == State::kString || state == State::kStringEscape)) {
    // The tokenizer is not reset: the string is still open, and its remaining bytes come out as
    // further pieces.
    Emit(InputKind::kOther, out);
  } else {
    Emit(InputKind::kOther, out);
    tokenizer_.Reset();
    raw_ = Raw::kNone;
  }
}

void InputSplitter::Emit(InputKind kind, std::vector<InputToken>& out) {
  // The swap also leaves pending_ empty, which callers rely on when they start the next sequence.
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
  if (pending_ == "\x1b[M") {  // an X10 mouse report: three raw bytes follow
    raw_ = Raw::kMouse;
    mouseBytes_ = 3;
    return;
  }
  if (pending_ == kPasteStart) {
    raw_ = Raw::kPaste;
    return;
  }
  if (IsMouseReport(pending_)) {
    Emit(InputKind::kMouse, out);
    return;
  }
  InputToken t;
  const uint8_t final = static_cast<uint8_t>(pending_.back());
  // Passes what lies between ESC [ and the final byte: for ESC [ 1;2 P, six bytes long, the three
  // bytes "1;2".
  if (term::DecodeKeyParameters(pending_.data() + 2, pending_.size() - 3, final, t.parameters) &&
      ReadKeyReport(t.parameters, t.key)) {
    t.kind = InputKind::kKey;
    t.bytes.swap(pending_);
    out.push_back(std::move(t));
    return;
  }
  Emit(InputKind::kOther, out);
}

void InputSplitter::FinishSs3(std::vector<InputToken>& out) {
  InputToken t;
  if (ParseKeyReport(pending_.data(), pending_.size(), t.key)) {
    t.kind = InputKind::kKey;
    t.ss3 = true;
    t.parameters.final = static_cast<uint8_t>(pending_.back());
    t.bytes.swap(pending_);
    out.push_back(std::move(t));
    return;
  }
  Emit(InputKind::kOther, out);
}

void InputSplitter::Byte(char c, std::vector<InputToken>& out) {
  using Token = term::InputTokenizer::Token;
  using State = term::InputTokenizer::State;
  if (raw_ != Raw::kNone) {
    RawByte(c, out);
    return;
  }
  const State before = tokenizer_.state();
  switch (tokenizer_.Step(static_cast<unsigned char>(c))) {
    case Token::kText:
      text_ += c;
      return;
    case Token::kEscape:
      EmitText(out);
      pending_ = c;
      return;
    case Token::kEscapeAgain:
    case Token::kEscapedByte:
      // ESC before anything else stands alone (Alt and a key, or Esc).
      text_ = pending_;
      // Nothing was lost from text_ above, since it was emitted when the ESC arrived. ESC x now
      // waits there as two bytes of text; with ESC ESC the first goes out and the second stays
      // pending.
      pending_.clear();
      if (c == kEsc) {
        EmitText(out);
        pending_ = c;
      } else {
        text_ += c;
      }
      return;
    case Token::kCsiStart:
    case Token::kSs3Start:
    case Token::kStringStart:
      pending_ += c;
      return;
    case Token::kCsiBody:
      pending_ += c;
      if (pending_.size() > kMaxSequence) {
        Emit(InputKind::kOther, out);
        // Without the reset the tokenizer would still be inside the sequence; now the bytes after
        // the 257th are read as fresh input.
        tokenizer_.Reset();
      }
      return;
    case Token::kCsiFinal:
      pending_ += c;
      FinishCsi(out);
      return;
    case Token::kIgnored:
      pending_ += c;
      return;
    case Token::kBroken:
      Emit(InputKind::kOther, out);  // broken off; the byte is read on its own
      if (c == kEsc) {
        pending_ = c;
      } else {
        text_ += c;
      }
      return;
    case Token::kSs3Final:
      pending_ += c;
      FinishSs3(out);
      return;
    case Token::kStringByte:
      pending_ += c;
      // Long strings come out in pieces (cut outside an ESC \ pair).
      if (before == State::kString && tokenizer_.state() == State::kString &&
          pending_.size() >= kStringPiece) {
        Emit(InputKind::kOther, out);
      }
      return;
    case Token::kStringEnd:
      pending_ += c;
      Emit(InputKind::kOther, out);
      return;
  }
}

void InputSplitter::RawByte(char c, std::vector<InputToken>& out) {
  pending_ += c;
  if (raw_ == Raw::kMouse) {
    if (--mouseBytes_ == 0) {
      Emit(InputKind::kMouse, out);
      raw_ = Raw::kNone;
    }
    return;
  }
  if (EndsWith(pending_, kPasteEnd, kPasteEndLength)) {
    Emit(InputKind::kPaste, out);
    raw_ = Raw::kNone;
  } else if (pending_.size() >= kStringPiece) {
    // Keep what could be the start of the closing bracket.
    const std::string tail = pending_.substr(pending_.size() - (kPasteEndLength - 1));
    // A whole closing bracket would have matched above, so at most five of its six bytes can be
    // waiting here. Of 65536 bytes, 65531 go out and five start the next piece.
    pending_.resize(pending_.size() - tail.size());
    Emit(InputKind::kPaste, out);
    pending_ = tail;
  }
}

}  // namespace pelu::session
