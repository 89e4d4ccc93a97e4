/*
 * Runs a state machine over single bytes: Step takes the branch of the current state, moves the
 * state on and returns a token for the byte. No bytes are stored, so a reader that needs
 * parameters or string contents collects them from the tokens. ESC [ 1 m gives kEscape, kCsiStart,
 * kCsiBody and kCsiFinal, and ends at ground.
 */
#include "term/sequence_tokenizer.h"

#include "term/sequence_bytes.h"

namespace pelu::term {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kBel = 0x07;

constexpr bool IsCancel(uint8_t b) { return b == 0x18 || b == 0x1A; }  // CAN, SUB

}  // namespace

// DEL and the bytes of 80h and above inside an escape or CSI sequence.
SequenceTokenizer::Token SequenceTokenizer::OutOfSequence(uint8_t b) {
  // The state stays, so the sequence can still reach its final byte. DEL is below 80h and always
  // breaks the sequence off here.
  if (b >= 0x80 && options_.passOverHighBytes) return Token::kIgnored;
  state_ = State::kGround;
  return Token::kBroken;
}

SequenceTokenizer::Token SequenceTokenizer::Step(uint8_t b) {
  if (options_.ignoreNulAndDel && (b == 0x00 || b == 0x7F)) return Token::kIgnored;
  switch (state_) {
    case State::kGround:
      if (b != kEsc) return Token::kPlain;
      state_ = State::kEscape;
      return Token::kEscape;
    case State::kEscape:
    case State::kEscapeIntermediate: {
      // ESC, CAN and SUB are below 20h too, so they have to be tested before the general control
      // check.
      if (b == kEsc) {
        state_ = State::kEscape;
        return Token::kEscape;
      }
      if (IsCancel(b)) {
        state_ = State::kGround;
        return Token::kCancel;
      }
      if (b < 0x20) return Token::kControl;
      // Without the option, the '[' of ESC ( [ falls through to the last range and ends the
      // escape.
      const bool introduces = state_ == State::kEscape || options_.introducersAfterIntermediates;
      if (introduces && b == '[') {
        state_ = State::kCsi;
        return Token::kCsiStart;
      }
      if (introduces && IsStringIntroducer(b)) {
        state_ = State::kString;
        return Token::kStringStart;
      }
      if (IsIntermediateByte(b)) {
        state_ = State::kEscapeIntermediate;
        return Token::kIntermediate;
      }
      if (b <= 0x7E) {
        state_ = State::kGround;
        return Token::kEscapeFinal;
      }
      return OutOfSequence(b);
    }
    case State::kCsi:
      if (b == kEsc) {
        state_ = State::kEscape;
        return Token::kEscape;
      }
      if (IsCancel(b)) {
        state_ = State::kGround;
        return Token::kCancel;
      }
      if (b < 0x20) return Token::kControl;
      if (IsCsiBodyByte(b)) return Token::kCsiBody;
      if (IsFinalByte(b)) {
        state_ = State::kGround;
        return Token::kCsiFinal;
      }
      return OutOfSequence(b);
    case State::kString:
      if (b == kBel) {
        state_ = State::kGround;
        return Token::kStringEnd;
      }
      if (IsCancel(b)) {
        state_ = State::kGround;
        return Token::kCancel;
      }
      if (b == kEsc) {
        state_ = State::kStringEscape;
        return Token::kStringEscape;
      }
      return Token::kStringByte;
    case State::kStringEscape:
      if (b == '\\') {
        state_ = State::kGround;
        return Token::kStringEnd;
      }
      if (IsCancel(b)) {
        state_ = State::kGround;
        return Token::kCancel;
      }
      // The byte is only looked at: in ESC ] t ESC [ m, the '[' gives kStringBroken here and
      // kCsiStart when stepped again.
      state_ = State::kEscape;
      return Token::kStringBroken;
  }
  return Token::kPlain;
}

}  // namespace pelu::term
