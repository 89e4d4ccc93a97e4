// Key reports as terminals send them, read for routing, and the legacy bytes
// they stand for, for a program that asked for no keyboard protocol.  (The
// PC model gets its keys through term/key_reader.h; both read the parameters
// with term/key_parameters.h.)
//
// A terminal that speaks the kitty keyboard protocol reports a key as
//   CSI code[:alternates] ; modifiers[:event] ; text u
// or, for the cursor and function keys, in the xterm forms CSI 1;m A and
// CSI n;m ~ with the same ":event" extension.  modifiers is 1 + the bits of
// term/key_modifiers.h; event is 1 press, 2 repeat, 3 release.
#ifndef PELU_SESSION_KEY_REPORT_H_
#define PELU_SESSION_KEY_REPORT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "term/key_modifiers.h"
#include "term/key_parameters.h"
#include "term/kitty_keys.h"

namespace pelu::session {

enum class KeyReportType : uint8_t { kPress = 1, kRepeat = 2, kRelease = 3 };

// Key codes: a Unicode code point for keys that have one (Enter 13, Tab 9,
// Backspace 127, Esc 27 among them), kitty's private-use numbers for the
// keypad, the lock keys and the modifiers, and for the keys that terminals
// report only in the xterm forms, the numbers below (outside Unicode).
enum : uint32_t {
  kCodeUp = 0x110000,
  kCodeDown,
  kCodeLeft,
  kCodeRight,
  kCodeHome,
  kCodeEnd,
  kCodeInsert,
  kCodeDelete,
  kCodePageUp,
  kCodePageDown,
  kCodeBegin,  // keypad 5 without Num Lock
  kCodeMenu,
  kCodeF1,  // kCodeF1 + n - 1 for F1 to F12
};
inline constexpr uint32_t kCodeF12 = kCodeF1 + 11;

inline constexpr int kMaxKeyText = term::KeyParameters::kMaxSubfields;

struct KeyReport {
  uint32_t code = 0;
  int modifiers = 0;  // the bits, without the 1 the sequence adds
  KeyReportType type = KeyReportType::kPress;
  char32_t text[kMaxKeyText] = {};  // the text the key types, when reported
  int textLength = 0;
  // The sequence has a form that only a kitty-protocol terminal sends (final
  // u, or a ':' field); the xterm forms are also what legacy terminals send.
  bool kittyForm = false;
};

// Reads a whole CSI or SS3 sequence (from its ESC) as a key event.  False
// for anything that is not a key: replies (a private marker, cursor
// position reports), mouse reports, the paste brackets, malformed fields.
bool ParseKeyReport(const char* sequence, size_t length, KeyReport& event);
// The same for a CSI sequence whose parameters are decoded already.
bool ReadKeyReport(const term::KeyParameters& report, KeyReport& event);

bool IsModifierKey(uint32_t code);

// The bytes a terminal without any keyboard protocol sends for the event:
// nothing for releases and lone modifiers, text as UTF-8, Ctrl and Alt the
// xterm way, cursor keys in application form when applicationCursor.
std::string LegacyBytes(const KeyReport& event, bool applicationCursor);

}  // namespace pelu::session

#endif  // PELU_SESSION_KEY_REPORT_H_
