// Cuts what the terminal sends into pieces the resident host can route:
// runs of plain bytes, key sequences (parsed), mouse reports, other
// sequences (replies to queries, OSC and DCS strings) and bracketed pastes.  Every
// byte fed comes out in exactly one token, in order.  The sequences are
// found by term/input_tokenizer.h, as the window's key reader finds them;
// a key's parameters are decoded here once, for every reader of the key.
#ifndef PELU_SESSION_INPUT_SPLITTER_H_
#define PELU_SESSION_INPUT_SPLITTER_H_

#include <cstddef>
#include <string>
#include <vector>

#include "session/key_report.h"
#include "term/input_tokenizer.h"
#include "term/key_parameters.h"

namespace pelu::session {

enum class InputKind {
  kText,   // bytes outside any sequence; a lone ESC is one of these
  kKey,    // a CSI or SS3 sequence that ParseKeyReport reads as a key
  kOther,  // any other sequence, or a piece of a long string
  kPaste,  // a piece of a bracketed paste, brackets included
  kMouse,  // a mouse report: X10 (CSI M and three bytes), SGR (CSI < ... M
           // or m) or urxvt (CSI with three numbers, then M)
};

struct InputToken {
  InputKind kind = InputKind::kText;
  std::string bytes;
  KeyReport key;  // for kKey
  // For kKey, the sequence as read once for every reader of the key: an
  // SS3 key (ESC O final, its final byte in parameters.final) or a CSI
  // report's decoded parameters.
  bool ss3 = false;
  term::KeyParameters parameters{};
};

// A piece of a bracketed paste without the brackets it holds: the text
// that was pasted.
std::string PastedText(const std::string& piece);

class InputSplitter {
 public:
  // Appends the tokens the bytes complete.  A sequence still open at the end
  // is kept for the next call or for Flush; plain bytes are never kept.
  void Feed(const char* data, size_t length, std::vector<InputToken>& out);
  // The kept bytes have waited long enough: an unfinished sequence comes out
  // as it stands (a lone ESC as text: the Esc key); a string or paste still
  // open comes out so far and stays open.
  void Flush(std::vector<InputToken>& out);
  bool pending() const { return !pending_.empty(); }

 private:
  // Past the tokenizer: the raw bytes of an X10 mouse report, or a paste.
  enum class Raw { kNone, kMouse, kPaste };
  void Byte(char c, std::vector<InputToken>& out);
  void RawByte(char c, std::vector<InputToken>& out);
  void Emit(InputKind kind, std::vector<InputToken>& out);
  void EmitText(std::vector<InputToken>& out);
  void FinishCsi(std::vector<InputToken>& out);
  void FinishSs3(std::vector<InputToken>& out);

  // Strings are replies to queries; DEL breaks a sequence off.
  term::InputTokenizer tokenizer_{{.strings = true, .passOverDelInCsi = false}};
  Raw raw_ = Raw::kNone;
  std::string pending_;  // the open sequence, from its ESC
  std::string text_;
  int mouseBytes_ = 0;
};

}  // namespace pelu::session

#endif  // PELU_SESSION_INPUT_SPLITTER_H_
