// Turns the bytes a terminal sends for keys into the keys of a PC keyboard.
//
// A key comes out as the PC key that types it on a US keyboard (its scan
// code, E0h-prefixed for the grey keys) with the Shift, Ctrl and Alt it
// needs; the BIOS then makes its key word.  Understood: printable ASCII;
// control bytes (Ctrl+letter, Enter 0Dh, Tab, the terminal's erase byte and
// 08h and 7Fh as Backspace); ESC before a key as Alt; a lone ESC (nothing
// more within the caller's timeout, see Flush) as Esc; the cursor keys,
// Home, End, Insert, Delete, Page Up/Down and F1-F10 in their CSI and SS3
// forms (normal and application cursor mode) with xterm modifiers; xterm's
// CSI 27;m;k~; and the kitty keyboard protocol's CSI u forms, with
// modifiers, event types, alternate keys and associated text.  Characters
// outside ASCII have no PC key and are dropped.  The bytes are cut into
// sequences by term/input_tokenizer.h, as the session's are.
#ifndef PELU_TERM_KEY_READER_H_
#define PELU_TERM_KEY_READER_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "term/input_tokenizer.h"
#include "term/key_modifiers.h"
#include "term/key_parameters.h"

namespace pelu::term {

struct KeyEvent {
  enum class Kind : uint8_t {
    kKey,          // a key of the PC keyboard
    kSignal,       // Ctrl+C, Ctrl+Z or Ctrl+\ came as a CSI u key: raise `signal`
    kKittyReply,   // the answer to the keyboard-protocol query (CSI ? flags u)
    kDeviceReply,  // the answer to the device-attributes query (CSI ? ... c)
  };
  enum class Action : uint8_t {
    kTap,      // pressed and released now, with `modifiers` held around it
    kPress,    // goes down and stays down (modifier keys, Insert)
    kRelease,  // comes up
  };
  Kind kind = Kind::kKey;
  Action action = Action::kTap;
  uint8_t scan = 0;
  bool extended = false;  // a grey key: its codes follow E0h
  uint8_t modifiers = 0;  // kModShift | kModAlt | kModCtrl, for kTap
  int signal = 0;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class KeyReader {
 public:
  // The terminal's erase character (VERASE), or -1 for none.
  void set_erase_byte(int b) { eraseByte_ = b; }
  // Whether the terminal turns Ctrl+C, Ctrl+Z and Ctrl+\ into signals (ISIG);
  // the kitty protocol sends them as keys instead, and they become kSignal.
  void set_signal_keys(bool on) { signalKeys_ = on; }
  // Whether the terminal reports key releases (kitty event types): modifier
  // keys and Insert then come as kPress and kRelease.
  void set_release_events(bool on) { releaseEvents_ = on; }

  // Appends the events completed by these bytes to out.
  void Feed(const char* bytes, size_t count, std::vector<KeyEvent>& out);
  // True while the bytes read so far may be the start of a longer sequence
  // (an ESC, or ESC [ or ESC O): the caller waits its short timeout for more,
  // then calls Flush.
  bool pending() const;
  // Takes what is pending as complete: a lone ESC is Esc, ESC [ and ESC O
  // are Alt+[ and Alt+O; a cut-off sequence is dropped.
  void Flush(std::vector<KeyEvent>& out);

  // The key policy alone, for a caller whose own tokenizing has found the
  // text or sequence already (the session's input splitter): what Feed does
  // once it has the whole piece, with the same settings and the same state
  // of a character's UTF-8 bytes.
  //
  // Bytes outside any sequence, an ESC only as the first: ESC alone is Esc,
  // ESC and a byte are Alt and that byte's key.
  void ReadText(const char* bytes, size_t count, std::vector<KeyEvent>& out);
  // A CSI key report, its parameters decoded (report.final its final byte).
  void ReadReport(const KeyParameters& report, std::vector<KeyEvent>& out);
  // ESC O and its final byte.
  void ReadSs3(uint8_t final_byte, std::vector<KeyEvent>& out);

 private:
  void Character(uint8_t b, std::vector<KeyEvent>& out);
  void Ground(uint8_t b, bool alt, std::vector<KeyEvent>& out);
  void Csi(uint8_t final_byte, std::vector<KeyEvent>& out);
  void Kitty(int code, int shifted, int text, int modifiers, int event, std::vector<KeyEvent>& out);
  void Functional(uint8_t scan, bool extended, int modifiers, int event,
                  std::vector<KeyEvent>& out);

  int eraseByte_ = -1;
  bool signalKeys_ = false;
  bool releaseEvents_ = false;
  // No strings in keys (ESC ] is Alt+]); DEL inside a sequence is dropped.
  InputTokenizer tokenizer_{{.strings = false, .passOverDelInCsi = true}};
  int utf8Left_ = 0;  // the continuation bytes of a character still to come
  char params_[64];
  size_t length_ = 0;
  bool overflow_ = false;
};

}  // namespace pelu::term

#endif  // PELU_TERM_KEY_READER_H_
