#include "term/key_reader.h"

#include <csignal>

#include "pc/scan_codes.h"
#include "term/key_parameters.h"
#include "term/kitty_keys.h"

namespace pelu::term {
namespace {

// Marks a parameter that was not sent, which keeps it apart from a 0 that was. Parse reads digits
// only and so cannot produce a negative number itself.
constexpr int kAbsent = -1;

KeyEvent Tap(uint8_t scan, uint8_t modifiers, bool extended = false) {
  KeyEvent e;
  e.scan = scan;
  e.modifiers = modifiers;
  e.extended = extended;
  return e;
}

KeyEvent Held(uint8_t scan, bool extended, bool release) {
  KeyEvent e;
  e.action = release ? KeyEvent::Action::kRelease : KeyEvent::Action::kPress;
  e.scan = scan;
  e.extended = extended;
  return e;
}

KeyEvent Reply(KeyEvent::Kind kind) {
  KeyEvent e;
  e.kind = kind;
  return e;
}

uint8_t ModifiersOf(pc::KeyColumn column) {
  switch (column) {
    case pc::KeyColumn::Shift:
      return kModShift;
    case pc::KeyColumn::Ctrl:
      return kModCtrl;
    case pc::KeyColumn::Alt:
      return kModAlt;
    case pc::KeyColumn::Normal:
      break;
  }
  return 0;
}

// The Shift, Alt and Ctrl of an xterm or kitty modifier parameter (1 +
// the bits), the modifiers a PC key can be played with.
uint8_t PcModifiers(int parameter) {
  const int bits = parameter > 0 ? parameter - 1 : 0;
  return static_cast<uint8_t>(bits & (kModShift | kModAlt | kModCtrl));
}

bool IsPrintable(int c) { return c >= 0x20 && c < 0x7F; }

// The character Shift gives on the US key of c.
int Shifted(int c) {
  // The low byte of a key word is its character: 'a' is on key 1Eh, whose Shift word 1E41h gives
  // 41h, 'A'. A character that is not printable, has no key or already sits in a shifted column
  // comes back unchanged.
  pc::KeyLocation key;
  if (!IsPrintable(c) || !pc::FindKeyForCharacter(static_cast<uint8_t>(c), key)) return c;
  if (key.column != pc::KeyColumn::Normal) return c;
  return pc::kKeyWords[key.scan].shift & 0xFF;
}

// One row shape for all the key tables. The modifiers are those the key needs to give its own
// character, and only Kitty adds them; Functional is passed just the scan code and the grey flag.
struct CodeKey {
  int code;
  uint8_t scan;
  bool extended;
  uint8_t modifiers;
};

// kitty's key numbers for keys that are not characters.
constexpr CodeKey kKittyKeys[] = {
    // code  scan  grey   modifiers      key
    {27, 0x01, false, 0},                           // Esc
    {13, 0x1C, false, 0},                           // Enter
    {9, 0x0F, false, 0},                            // Tab
    {127, 0x0E, false, 0},                          // Backspace
    {kKittyEscape, 0x01, false, 0},                 // ESCAPE
    {kKittyEnter, 0x1C, false, 0},                  // ENTER
    {kKittyTab, 0x0F, false, 0},                    // TAB
    {kKittyBackspace, 0x0E, false, 0},              // BACKSPACE
    {kKittyInsert, 0x52, true, 0},                  // INSERT
    {kKittyDelete, 0x53, true, 0},                  // DELETE
    {kKittyLeft, 0x4B, true, 0},                    // LEFT
    {kKittyRight, 0x4D, true, 0},                   // RIGHT
    {kKittyUp, 0x48, true, 0},                      // UP
    {kKittyDown, 0x50, true, 0},                    // DOWN
    {kKittyPageUp, 0x49, true, 0},                  // PAGE_UP
    {kKittyPageDown, 0x51, true, 0},                // PAGE_DOWN
    {kKittyHome, 0x47, true, 0},                    // HOME
    {kKittyEnd, 0x4F, true, 0},                     // END
    {kKittyKeypad0, 0x52, false, kModShift},        // KP_0 (Shift: the keypad's digit)
    {kKittyKeypad0 + 1, 0x4F, false, kModShift},    // KP_1
    {kKittyKeypad0 + 2, 0x50, false, kModShift},    // KP_2
    {kKittyKeypad0 + 3, 0x51, false, kModShift},    // KP_3
    {kKittyKeypad0 + 4, 0x4B, false, kModShift},    // KP_4
    {kKittyKeypad0 + 5, 0x4C, false, kModShift},    // KP_5
    {kKittyKeypad0 + 6, 0x4D, false, kModShift},    // KP_6
    {kKittyKeypad0 + 7, 0x47, false, kModShift},    // KP_7
    {kKittyKeypad0 + 8, 0x48, false, kModShift},    // KP_8
    {kKittyKeypad0 + 9, 0x49, false, kModShift},    // KP_9
    {kKittyKeypadDecimal, 0x53, false, kModShift},  // KP_DECIMAL
    {kKittyKeypadDivide, 0x35, true, 0},            // KP_DIVIDE
    {kKittyKeypadMultiply, 0x37, false, 0},         // KP_MULTIPLY
    {kKittyKeypadSubtract, 0x4A, false, 0},         // KP_SUBTRACT
    {kKittyKeypadAdd, 0x4E, false, 0},              // KP_ADD
    {kKittyKeypadEnter, 0x1C, true, 0},             // KP_ENTER
    {kKittyKeypadEqual, 0x0D, false, 0},            // KP_EQUAL
    {kKittyKeypadSeparator, 0x33, false, 0},        // KP_SEPARATOR
    {kKittyKeypadLeft, 0x4B, false, 0},             // KP_LEFT
    {kKittyKeypadRight, 0x4D, false, 0},            // KP_RIGHT
    {kKittyKeypadUp, 0x48, false, 0},               // KP_UP
    {kKittyKeypadDown, 0x50, false, 0},             // KP_DOWN
    {kKittyKeypadPageUp, 0x49, false, 0},           // KP_PAGE_UP
    {kKittyKeypadPageDown, 0x51, false, 0},         // KP_PAGE_DOWN
    {kKittyKeypadHome, 0x47, false, 0},             // KP_HOME
    {kKittyKeypadEnd, 0x4F, false, 0},              // KP_END
    {kKittyKeypadInsert, 0x52, false, 0},           // KP_INSERT
    {kKittyKeypadDelete, 0x53, false, 0},           // KP_DELETE
    {kKittyKeypadBegin, 0x4C, false, 0},            // KP_BEGIN
};

// kitty's modifier keys, as the PC's.
constexpr CodeKey kKittyModifierKeys[] = {
    {kKittyLeftShift, 0x2A, false, 0},    // LEFT_SHIFT
    {kKittyLeftControl, 0x1D, false, 0},  // LEFT_CONTROL
    {kKittyLeftAlt, 0x38, false, 0},      // LEFT_ALT
    {kKittyRightShift, 0x36, false, 0},   // RIGHT_SHIFT
    {kKittyRightControl, 0x1D, true, 0},  // RIGHT_CONTROL
    {kKittyRightAlt, 0x38, true, 0},      // RIGHT_ALT
};

// CSI number ~ keys.
constexpr CodeKey kTildeKeys[] = {
    // number  scan  grey   key
    {1, 0x47, true, 0},                   // Home
    {2, 0x52, true, 0},                   // Insert
    {3, 0x53, true, 0},                   // Delete
    {4, 0x4F, true, 0},                   // End
    {5, 0x49, true, 0},                   // Page Up
    {6, 0x51, true, 0},                   // Page Down
    {7, 0x47, true, 0},                   // Home
    {8, 0x4F, true, 0},                   // End
    {11, 0x3B, false, 0},                 // F1
    {12, 0x3C, false, 0},                 // F2
    {13, 0x3D, false, 0},                 // F3
    {14, 0x3E, false, 0},                 // F4
    {15, 0x3F, false, 0},                 // F5
    {17, 0x40, false, 0},                 // F6
    {18, 0x41, false, 0},                 // F7
    {19, 0x42, false, 0},                 // F8
    {20, 0x43, false, 0},                 // F9
    {21, 0x44, false, 0},                 // F10
    {kKittyKeypadBegin, 0x4C, false, 0},  // KP_BEGIN
};

// CSI and SS3 keys named by their final letter.
constexpr CodeKey kLetterKeys[] = {
    // letter  scan  grey   key
    {'A', 0x48, true, 0},   // Up
    {'B', 0x50, true, 0},   // Down
    {'C', 0x4D, true, 0},   // Right
    {'D', 0x4B, true, 0},   // Left
    {'H', 0x47, true, 0},   // Home
    {'F', 0x4F, true, 0},   // End
    {'E', 0x4C, false, 0},  // keypad 5
    {'P', 0x3B, false, 0},  // F1
    {'Q', 0x3C, false, 0},  // F2
    {'R', 0x3D, false, 0},  // F3
    {'S', 0x3E, false, 0},  // F4
};

// Searches in table order and returns a pointer into the constant table, so it stays valid; null
// means the code is not listed.
template <size_t N>
const CodeKey* Find(const CodeKey (&table)[N], int code) {
  for (const CodeKey& k : table) {
    if (k.code == code) return &k;
  }
  return nullptr;
}

}  // namespace

bool KeyReader::pending() const {
  using State = InputTokenizer::State;
  const State state = tokenizer_.state();
  return state == State::kEscape || state == State::kCsi || state == State::kSs3;
}

void KeyReader::Flush(std::vector<KeyEvent>& out) {
  using State = InputTokenizer::State;
  const State state = tokenizer_.state();
  tokenizer_.Reset();
  utf8Left_ = 0;
  if (state == State::kEscape) {
    out.push_back(Tap(pc::kScanEsc, 0));
  } else if (state == State::kCsi && length_ == 0) {
    Ground('[', true, out);
  } else if (state == State::kSs3) {
    Ground('O', true, out);
  }
}

void KeyReader::Feed(const char* bytes, size_t count, std::vector<KeyEvent>& out) {
  using Token = InputTokenizer::Token;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    switch (tokenizer_.Step(b)) {
      case Token::kText:
        Character(b, out);
        break;
      case Token::kEscape:
        utf8Left_ = 0;
        break;
      case Token::kEscapeAgain:
        out.push_back(Tap(pc::kScanEsc, 0));  // Esc, and the next may begin a sequence
        break;
      case Token::kEscapedByte:
        Ground(b, true, out);
        break;
      case Token::kCsiStart:
        length_ = 0;
        overflow_ = false;
        break;
      case Token::kCsiBody:
        if (length_ < sizeof params_) {
          params_[length_++] = static_cast<char>(b);
        } else {
          overflow_ = true;
        }
        break;
      case Token::kCsiFinal:
        if (!overflow_) Csi(b, out);
        break;
      case Token::kBroken:
        // The sequence is dropped, the byte read on its own.
        if (tokenizer_.state() != InputTokenizer::State::kEscape) Ground(b, false, out);
        break;
      case Token::kSs3Final:
        ReadSs3(b, out);
        break;
      case Token::kIgnored:  // DEL inside a sequence
      case Token::kSs3Start:
      case Token::kStringStart:  // no strings in key input
      case Token::kStringByte:
      case Token::kStringEnd:
        break;
    }
  }
}

void KeyReader::ReadText(const char* bytes, size_t count, std::vector<KeyEvent>& out) {
  size_t i = 0;
  if (count > 0 && bytes[0] == 0x1B) {
    utf8Left_ = 0;
    if (count == 1) {
      out.push_back(Tap(pc::kScanEsc, 0));
      return;
    }
    Ground(static_cast<uint8_t>(bytes[1]), true, out);
    i = 2;
  }
  for (; i < count; ++i) Character(static_cast<uint8_t>(bytes[i]), out);
}

// A byte outside any sequence: the bytes of a character outside ASCII are
// passed over whole.
void KeyReader::Character(uint8_t b, std::vector<KeyEvent>& out) {
  if (utf8Left_ > 0) {
    if (b >= 0x80 && b < 0xC0) {
      --utf8Left_;
      return;
    }
    utf8Left_ = 0;
  }
  if (b >= 0xC0 && b < 0xF8) {
    utf8Left_ = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    return;
  }
  Ground(b, false, out);
}

void KeyReader::Ground(uint8_t b, bool alt, std::vector<KeyEvent>& out) {
  const uint8_t with_alt = alt ? kModAlt : 0;
  if (b == 0x7F || b == 0x08 || (eraseByte_ >= 0 && b == eraseByte_)) {
    out.push_back(Tap(pc::kScanBackspace, with_alt));
    return;
  }
  if (b >= 0x80) return;
  pc::KeyLocation key;
  if (!pc::FindKeyForCharacter(b, key)) return;
  out.push_back(Tap(key.scan, static_cast<uint8_t>(ModifiersOf(key.column) | with_alt)));
}

void KeyReader::Functional(uint8_t scan, bool extended, int modifiers, int event,
                           std::vector<KeyEvent>& out) {
  const bool release = event == 3;
  // Insert is the one key here that the PC tracks as held, so its press and release must arrive
  // apart. A repeat (event 2) goes out as another press, and the modifiers are not passed on.
  if (scan == pc::kScanInsert && releaseEvents_) {
    out.push_back(Held(scan, extended, release));
    return;
  }
  // A tap already holds both make and break codes, so a tap on release would type the key twice. A
  // repeat does tap again.
  if (release) return;
  out.push_back(Tap(scan, PcModifiers(modifiers), extended));
}

void KeyReader::Csi(uint8_t final_byte, std::vector<KeyEvent>& out) {
  if (length_ > 0 && params_[0] == '?') {
    if (final_byte == 'u') out.push_back(Reply(KeyEvent::Kind::kKittyReply));
    if (final_byte == 'c') out.push_back(Reply(KeyEvent::Kind::kDeviceReply));
    return;
  }
  if (length_ > 0 && (params_[0] == '<' || params_[0] == '=' || params_[0] == '>')) return;
  KeyParameters p;
  if (DecodeKeyParameters(params_, length_, final_byte, p)) ReadReport(p, out);
}

void KeyReader::ReadReport(const KeyParameters& p, std::vector<KeyEvent>& out) {
  utf8Left_ = 0;  // the sequence's ESC ended any character
  // The numbers are bounded well inside an int.
  auto get = [&p](int field, int sub, int otherwise) {
    const uint32_t v = p.Get(field, sub, KeyParameters::kAbsent);
    return v == KeyParameters::kAbsent ? otherwise : static_cast<int>(v);
  };
  const uint8_t final_byte = p.final;
  const int first = get(0, 0, 1);
  const int modifiers = get(1, 0, 1);
  const int event = get(1, 1, 1);
  switch (final_byte) {
    case 'u':
      Kitty(get(0, 0, 0), get(0, 1, kAbsent), get(2, 0, kAbsent), modifiers, event, out);
      return;
    case '~': {
      if (first == 27 && p.fields >= 3) {  // xterm's modifyOtherKeys form
        Kitty(get(2, 0, 0), kAbsent, kAbsent, modifiers, 1, out);
        return;
      }
      const CodeKey* key = Find(kTildeKeys, first);
      if (key != nullptr) Functional(key->scan, key->extended, modifiers, event, out);
      return;
    }
    case 'Z':
      out.push_back(Tap(pc::kScanTab, static_cast<uint8_t>(kModShift | PcModifiers(modifiers))));
      return;
    case 'R':
      if (p.fields >= 2 && first != 1) return;  // a cursor position report
      break;
    default:
      break;
  }
  if (const CodeKey* key = Find(kLetterKeys, final_byte)) {
    Functional(key->scan, key->extended, modifiers, event, out);
  }
}

void KeyReader::ReadSs3(uint8_t final_byte, std::vector<KeyEvent>& out) {
  utf8Left_ = 0;
  if (const CodeKey* key = Find(kLetterKeys, final_byte)) {
    Functional(key->scan, key->extended, 1, 1, out);
    return;
  }
  // The keypad in application mode.
  if (final_byte == 'M') {
    out.push_back(Tap(pc::kScanEnter, 0, true));
    return;
  }
  static constexpr char kKeypad[] = "*+,-./0123456789";  // SS3 j to y
  if (final_byte >= 'j' && final_byte <= 'y') {
    Ground(static_cast<uint8_t>(kKeypad[final_byte - 'j']), false, out);
  } else if (final_byte == 'X') {
    Ground('=', false, out);
  }
}

void KeyReader::Kitty(int code, int shifted, int text, int modifiers, int event,
                      std::vector<KeyEvent>& out) {
  const bool release = event == 3;
  // Modifier keys are looked up before releases are discarded below, because their release is what
  // lifts them again.
  if (const CodeKey* key = Find(kKittyModifierKeys, code)) {
    // Without release events a modifier would stay down for good.
    if (releaseEvents_) out.push_back(Held(key->scan, key->extended, release));
    return;
  }
  const int bits = modifiers > 0 ? modifiers - 1 : 0;
  const uint8_t pc_modifiers = PcModifiers(modifiers);
  if (const CodeKey* key = Find(kKittyKeys, code)) {
    // Insert and the keypad's 0 share scan code 52h. Only the 0 has a modifier in the table, so it
    // is typed as a tap with Shift while both Insert keys can be held.
    if (key->scan == pc::kScanInsert && key->modifiers == 0) {
      Functional(key->scan, key->extended, modifiers, event, out);
      return;
    }
    if (release) return;
    out.push_back(
        Tap(key->scan, static_cast<uint8_t>(pc_modifiers | key->modifiers), key->extended));
    return;
  }
  if (release) return;
  const bool ctrl = (bits & 4) != 0, alt = (bits & 2) != 0, shift = (bits & 1) != 0;
  // Only Ctrl alone makes a signal; Ctrl+Shift+c goes on as a key. A signal returns before the
  // layout search, so the PC does not see the key as well.
  if (signalKeys_ && ctrl && !alt && !shift) {
    const int signal = code == 'c' ? SIGINT : code == 'z' ? SIGTSTP : code == '\\' ? SIGQUIT : 0;
    if (signal != 0) {
      KeyEvent e = Reply(KeyEvent::Kind::kSignal);
      e.signal = signal;
      out.push_back(e);
      return;
    }
  }
  pc::KeyLocation key;
  // Text and alternate keys are ignored with Ctrl or Alt: 97;6 becomes key 1Eh with Ctrl and
  // Shift.
  if (ctrl || alt) {
    // The BIOS makes the Ctrl or Alt word from the key itself.
    if (!IsPrintable(code) || !pc::FindKeyForCharacter(static_cast<uint8_t>(code), key)) return;
    out.push_back(Tap(key.scan, static_cast<uint8_t>(ModifiersOf(key.column) | pc_modifiers)));
    return;
  }
  int c = code;
  // Picks the character from the best source: the text sent, then the alternate key, then the US
  // Shift table. For 50:34;2;34 the text gives a double quote, where the US table would have made
  // Shift+2 an at sign.
  if (IsPrintable(text)) {
    c = text;
  } else if (shift) {
    c = IsPrintable(shifted) ? shifted : Shifted(code);
  } else if ((bits & 64) && c >= 'a' && c <= 'z') {
    c = c - 'a' + 'A';  // Caps Lock, with no text to say so
  }
  if (!IsPrintable(c) || !pc::FindKeyForCharacter(static_cast<uint8_t>(c), key)) return;
  // The modifiers are those of the character on the US key, not those held at the terminal. A
  // slash typed as Shift+7 on another layout, 55;2;47, comes out as the plain slash key.
  out.push_back(Tap(key.scan, ModifiersOf(key.column)));
}

}  // namespace pelu::term
