// Sorts a stream of bytes into the parts of escape sequences (ECMA-48), one
// byte at a time, for the readers of the child's output: the session's
// output tracker and repeat filter.  The tokenizer keeps the state; each
// reader decides per token what it does (acts on it, keeps it, passes it on,
// drops it, its own length limits).  Where the readers sort a byte apart,
// an option says which way.
#ifndef PELU_TERM_SEQUENCE_TOKENIZER_H_
#define PELU_TERM_SEQUENCE_TOKENIZER_H_

#include <cstdint>

namespace pelu::term {

class SequenceTokenizer {
 public:
  struct Options {
    // NUL and DEL are passed over in every state (kIgnored).
    bool ignoreNulAndDel = false;
    // A byte of 80h or above inside an escape or CSI sequence is passed
    // over and the sequence goes on (kIgnored); otherwise it breaks the
    // sequence off (kBroken).
    bool passOverHighBytes = false;
    // '[' and the string introducers begin a CSI sequence or a string
    // also after intermediates; otherwise only right after ESC.
    bool introducersAfterIntermediates = false;
  };

  enum class State : uint8_t {
    kGround,
    kEscape,              // after ESC
    kEscapeIntermediate,  // after ESC and an intermediate
    kCsi,                 // after ESC [
    kString,              // inside OSC, DCS, APC, PM or SOS
    kStringEscape,        // an ESC inside a string
  };

  enum class Token : uint8_t {
    kPlain,         // a byte outside any sequence (never ESC)
    kIgnored,       // passed over, by the options
    kControl,       // a C0 control inside an escape or CSI sequence: it acts, the sequence goes on
    kEscape,        // ESC: a sequence begins, and an open one is abandoned
    kIntermediate,  // 20h-2Fh after ESC
    kEscapeFinal,   // the byte that ends an escape sequence (30h-7Eh)
    kCsiStart,      // the '[' of ESC [
    kCsiBody,       // a parameter or intermediate byte of a CSI sequence
    kCsiFinal,      // the byte that ends a CSI sequence (40h-7Eh)
    kStringStart,   // the introducer of a string
    kStringByte,    // a byte of a string
    kStringEscape,  // an ESC inside a string: what follows decides
    kStringEnd,     // BEL, or the '\' of ESC \, ends the string
    kStringBroken,  // the string's ESC began an escape instead: the string
                    // has ended, and the byte is to be stepped again
    kCancel,        // CAN or SUB cancels the sequence or string
    kBroken,        // a byte no sequence holds breaks it off, and is lost
  };

  explicit SequenceTokenizer(Options options) : options_(options) {}

  Token Step(uint8_t b);
  State state() const { return state_; }
  bool at_ground() const { return state_ == State::kGround; }

 private:
  Token OutOfSequence(uint8_t b);

  Options options_;
  State state_ = State::kGround;
};

}  // namespace pelu::term

#endif  // PELU_TERM_SEQUENCE_TOKENIZER_H_
