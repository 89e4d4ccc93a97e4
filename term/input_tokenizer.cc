/*
 * Sorts terminal input one byte at a time into plain text and the parts of escape, CSI, SS3 and
 * string sequences. Step returns the byte's role and moves state_, which carries over between
 * calls. A sequence may therefore arrive in pieces, but its bytes must come in order.
 */
#include "term/input_tokenizer.h"

#include "term/sequence_bytes.h"

namespace pelu::term {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kBel = 0x07;
constexpr uint8_t kDel = 0x7F;

}  // namespace

InputTokenizer::Token InputTokenizer::Step(uint8_t b) {
  switch (state_) {
    case State::kGround:
      if (b != kEsc) return Token::kText;
      state_ = State::kEscape;
      return Token::kEscape;
    case State::kEscape:
      if (b == kEsc) return Token::kEscapeAgain;
      if (b == '[') {
        state_ = State::kCsi;
        return Token::kCsiStart;
      }
      if (b == 'O') {
        state_ = State::kSs3;
        return Token::kSs3Start;
      }
      if (options_.strings && IsStringIntroducer(b)) {
        state_ = State::kString;
        return Token::kStringStart;
      }
      state_ = State::kGround;
      return Token::kEscapedByte;
    case State::kCsi:
      if (IsCsiBodyByte(b)) return Token::kCsiBody;
      if (IsFinalByte(b)) {
        state_ = State::kGround;
        return Token::kCsiFinal;
      }
      if (b == kDel && options_.passOverDelInCsi) return Token::kIgnored;
      // An ESC breaks this sequence yet opens the next: after ESC [ 1, the bytes ESC [ give
      // kBroken, then kCsiStart.
      state_ = b == kEsc ? State::kEscape : State::kGround;
      return Token::kBroken;
    case State::kSs3:
      state_ = State::kGround;
      return Token::kSs3Final;
    case State::kString:
      if (b == kBel) {
        state_ = State::kGround;
        return Token::kStringEnd;
      }
      if (b == kEsc) state_ = State::kStringEscape;
      return Token::kStringByte;
    case State::kStringEscape:
      if (b == '\\') {
        state_ = State::kGround;
        return Token::kStringEnd;
      }
      if (b != kEsc) state_ = State::kString;
      return Token::kStringByte;
  }
  return Token::kText;
}

}  // namespace pelu::term
