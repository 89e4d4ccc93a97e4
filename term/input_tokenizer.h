// Sorts what a terminal sends into the parts of its sequences, one byte at a
// time, for the readers of terminal input: the window's key reader and the
// session's input splitter.  The tokenizer keeps the state; each reader
// decides per token what it does (a key event, a token to route, its own
// length limits, what a sequence cut off by the timeout is).
//
// Input is read more narrowly than output (term/sequence_tokenizer.h): an
// escape sequence is ESC and one byte, and only ESC [ (CSI) and ESC O (SS3)
// have more; every other byte after ESC, a control or a high byte too, makes
// ESC stand alone (Alt and a key); inside CSI a byte that no sequence holds
// breaks it off and is read on its own; an SS3 sequence takes any byte as its
// final; CAN and SUB are bytes like any other.  Where the readers sort a byte
// apart, an option says which way.
#ifndef PELU_TERM_INPUT_TOKENIZER_H_
#define PELU_TERM_INPUT_TOKENIZER_H_

#include <cstdint>

namespace pelu::term {

class InputTokenizer {
 public:
  struct Options {
    // ESC ], P, _, ^ and X begin a string that runs to BEL or ESC \ (replies
    // to queries come so); an ESC and any other byte stay inside it.
    // Otherwise ESC and the introducer are Alt and a key.
    bool strings = false;
    // DEL inside a CSI sequence is passed over (kIgnored); otherwise it
    // breaks the sequence off (kBroken).
    bool passOverDelInCsi = false;
  };

  enum class State : uint8_t {
    kGround,
    kEscape,        // after ESC
    kCsi,           // after ESC [
    kSs3,           // after ESC O
    kString,        // inside a string (Options::strings)
    kStringEscape,  // after an ESC inside a string
  };

  enum class Token : uint8_t {
    kText,         // a byte outside any sequence (never ESC)
    kEscape,       // ESC: a sequence may begin
    kEscapeAgain,  // ESC after an ESC: the first stood alone, a sequence may begin
    kEscapedByte,  // the byte after ESC begins no sequence: ESC stood alone before it
    kCsiStart,     // the '[' of ESC [
    kCsiBody,      // a parameter or intermediate byte of a CSI sequence
    kCsiFinal,     // the byte that ends a CSI sequence (40h-7Eh)
    kIgnored,      // passed over, by the options
    kBroken,       // a byte no CSI sequence holds breaks it off; the byte is
                   // then an ESC that begins a sequence (state() kEscape) or
                   // a byte outside any sequence, to be read as text
    kSs3Start,     // the 'O' of ESC O
    kSs3Final,     // the byte after ESC O
    kStringStart,  // the introducer of a string
    kStringByte,   // a byte inside a string, an ESC among them
    kStringEnd,    // BEL, or the '\' of ESC \, ends the string
  };

  explicit InputTokenizer(Options options) : options_(options) {}

  Token Step(uint8_t b);
  State state() const { return state_; }
  // Back to ground: the reader has given up the open sequence (too long, or
  // taken as complete when no more came).
  void Reset() { state_ = State::kGround; }

 private:
  Options options_;
  State state_ = State::kGround;
};

}  // namespace pelu::term

#endif  // PELU_TERM_INPUT_TOKENIZER_H_
