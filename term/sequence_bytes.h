// The byte classes of escape sequences (ECMA-48), for every reader of them
// at the terminal's edge: the tokenizer of input under the key reader and
// the session's input splitter (term/input_tokenizer.h), and the one of
// output under the session's output tracker and repeat filter
// (term/sequence_tokenizer.h).  Each reader keeps its own policy for what a
// sequence means; the classes are one.
#ifndef PELU_TERM_SEQUENCE_BYTES_H_
#define PELU_TERM_SEQUENCE_BYTES_H_

namespace pelu::term {

// 0-9 : ; < = > ?: a CSI sequence's parameters.
constexpr bool IsParameterByte(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
// Space to /: the intermediates before a final byte.
constexpr bool IsIntermediateByte(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
// What a CSI sequence holds between ESC [ and its final byte.
constexpr bool IsCsiBodyByte(unsigned char c) { return c >= 0x20 && c <= 0x3F; }
// @ to ~: the byte that ends a CSI sequence.
constexpr bool IsFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
// After ESC, the start of a string that runs to BEL or ESC \: OSC (]),
// DCS (P), APC (_), PM (^) and SOS (X).
constexpr bool IsStringIntroducer(unsigned char c) {
  return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
}

}  // namespace pelu::term

#endif  // PELU_TERM_SEQUENCE_BYTES_H_
