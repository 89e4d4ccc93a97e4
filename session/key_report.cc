#include "session/key_report.h"

#include "term/key_parameters.h"
#include "term/utf8.h"

namespace pelu::session {
namespace {

// Returns 0 for an unknown number. The function key numbers skip 16 and 22, hence the three
// offsets: 15 - 11 = 4 is F5, 17 - 12 = 5 is F6, and 23 - 13 = 10 is F11.
uint32_t TildeKey(uint32_t number) {
  switch (number) {
    case 1:
    case 7:
      return kCodeHome;
    case 2:
      return kCodeInsert;
    case 3:
      return kCodeDelete;
    case 4:
    case 8:
      return kCodeEnd;
    case 5:
      return kCodePageUp;
    case 6:
      return kCodePageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return kCodeF1 + (number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return kCodeF1 + (number - 12);
    case 23:
    case 24:
      return kCodeF1 + (number - 13);
    case 29:
      return kCodeMenu;
    default:
      return 0;
  }
}

// 'R' has no case because CSI row;column R is the reply to a cursor position query. ParseKeyReport
// accepts it as F3 only in the SS3 form.
uint32_t LetterKey(char final) {
  switch (final) {
    case 'A':
      return kCodeUp;
    case 'B':
      return kCodeDown;
    case 'C':
      return kCodeRight;
    case 'D':
      return kCodeLeft;
    case 'H':
      return kCodeHome;
    case 'F':
      return kCodeEnd;
    case 'E':
      return kCodeBegin;
    case 'P':
      return kCodeF1;
    case 'Q':
      return kCodeF1 + 1;
    case 'S':
      return kCodeF1 + 3;
    default:
      return 0;
  }
}

// The byte Ctrl gives with character c on an xterm, or -1 for none.
int ControlByte(uint32_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 1);
  if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A' + 1);
  switch (c) {
    case '@':
    case ' ':
    case '2':
      return 0x00;
    case '[':
    case '3':
      return 0x1B;
    case '\\':
    case '4':
      return 0x1C;
    case ']':
    case '5':
      return 0x1D;
    case '^':
    case '6':
    case '~':
      return 0x1E;
    case '_':
    case '7':
    case '/':
      return 0x1F;
    case '8':
    case '?':
      return 0x7F;
    default:
      return -1;
  }
}

// With modifiers a number must come first, so an empty one becomes 1: Up is ESC [ A, but Ctrl-Up
// is ESC [ 1;5A. Delete is ESC [ 3~, and with Ctrl ESC [ 3;5~.
void AppendCsiKey(const char* number, int xtermModifiers, char final, std::string& out) {
  out += "\x1b[";
  if (xtermModifiers > 1) {
    out += number[0] != 0 ? number : "1";
    out += ';';
    out += std::to_string(xtermModifiers);
  } else {
    out += number;
  }
  out += final;
}

// The xterm forms of the keys that have no character.
bool AppendFunctionKey(uint32_t code, int mods, bool applicationCursor, std::string& out) {
  const int xterm = 1 + (mods & (term::kModShift | term::kModAlt | term::kModCtrl));
  char letter = 0;
  switch (code) {
    case kCodeUp:
    case term::kKittyKeypadUp:
      letter = 'A';
      break;
    case kCodeDown:
    case term::kKittyKeypadDown:
      letter = 'B';
      break;
    case kCodeRight:
    case term::kKittyKeypadRight:
      letter = 'C';
      break;
    case kCodeLeft:
    case term::kKittyKeypadLeft:
      letter = 'D';
      break;
    case kCodeHome:
    case term::kKittyKeypadHome:
      letter = 'H';
      break;
    case kCodeEnd:
    case term::kKittyKeypadEnd:
      letter = 'F';
      break;
    case kCodeBegin:
    case term::kKittyKeypadBegin:
      letter = 'E';
      break;
    default:
      break;
  }
  if (letter != 0) {
    if (xterm == 1 && applicationCursor) {
      out += "\x1bO";
      out += letter;
    } else {
      AppendCsiKey("", xterm, letter, out);
    }
    return true;
  }
  if (code >= kCodeF1 && code < kCodeF1 + 4) {
    const char f = "PQRS"[code - kCodeF1];
    if (xterm == 1) {
      out += "\x1bO";
      out += f;
    } else {
      AppendCsiKey("1", xterm, f, out);
    }
    return true;
  }
  const char* number = nullptr;
  static constexpr const char* kFNumbers[] = {"15", "17", "18", "19", "20", "21", "23", "24"};
  if (code >= kCodeF1 + 4 && code <= kCodeF12) number = kFNumbers[code - kCodeF1 - 4];
  switch (code) {
    case kCodeInsert:
    case term::kKittyKeypadInsert:
      number = "2";
      break;
    case kCodeDelete:
    case term::kKittyKeypadDelete:
      number = "3";
      break;
    case kCodePageUp:
    case term::kKittyKeypadPageUp:
      number = "5";
      break;
    case kCodePageDown:
    case term::kKittyKeypadPageDown:
      number = "6";
      break;
    case kCodeMenu:
      number = "29";
      break;
    default:
      break;
  }
  if (number == nullptr) return false;
  AppendCsiKey(number, xterm, '~', out);
  return true;
}

// Keypad keys that type a character.
uint32_t KeypadCharacter(uint32_t code) {
  if (code >= term::kKittyKeypad0 && code <= term::kKittyKeypad0 + 9)
    return '0' + (code - term::kKittyKeypad0);
  switch (code) {
    case term::kKittyKeypadDecimal:
      return '.';
    case term::kKittyKeypadDivide:
      return '/';
    case term::kKittyKeypadMultiply:
      return '*';
    case term::kKittyKeypadSubtract:
      return '-';
    case term::kKittyKeypadAdd:
      return '+';
    case term::kKittyKeypadEnter:
      return 13;
    case term::kKittyKeypadEqual:
      return '=';
    case term::kKittyKeypadSeparator:
      return ',';
    default:
      return 0;
  }
}

}  // namespace

bool IsModifierKey(uint32_t code) {
  return (code >= term::kKittyLeftShift && code <= term::kKittyIsoLevel5Shift) ||
         (code >= term::kKittyCapsLock && code <= term::kKittyNumLock);
}

bool ParseKeyReport(const char* s, size_t n, KeyReport& event) {
  event = KeyReport();
  if (n < 3 || s[0] != '\x1b') return false;
  if (s[1] == 'O') {
    if (n != 3) return false;
    if (s[2] == 'R') {
      event.code = kCodeF1 + 2;
      return true;
    }
    event.code = LetterKey(s[2]);
    return event.code != 0;
  }
  if (s[1] != '[') return false;
  term::KeyParameters f;
  if (!term::DecodeKeyParameters(s + 2, n - 3, static_cast<uint8_t>(s[n - 1]), f)) return false;
  return ReadKeyReport(f, event);
}

bool ReadKeyReport(const term::KeyParameters& f, KeyReport& event) {
  event = KeyReport();
  const char final = static_cast<char>(f.final);
  event.kittyForm = f.colon;
  const uint32_t modifiers = f.Get(1, 0, 1);
  const uint32_t type = f.Get(1, 1, 1);
  if (modifiers < 1 || modifiers > 256 || type < 1 || type > 3) return false;
  event.modifiers = static_cast<int>(modifiers - 1);
  event.type = static_cast<KeyReportType>(type);
  if (final == 'u') {
    event.kittyForm = true;
    event.code = f.Get(0, 0, 0);
    if (event.code == 0 || event.code > 0x10FFFF) return false;
    if (f.fields > 2) {
      for (int i = 0; i < f.count[2] && event.textLength < kMaxKeyText; ++i) {
        const uint32_t c = f.value[2][i];
        if (c != term::KeyParameters::kAbsent && c > 0 && c <= 0x10FFFF) {
          event.text[event.textLength++] = static_cast<char32_t>(c);
        }
      }
    }
    return true;
  }
  if (f.fields > 2 && final != '~') return false;
  if (final == '~') {
    const uint32_t number = f.Get(0, 0, 0);
    if (number == 27 && f.fields == 3) {  // xterm's modifyOtherKeys form
      event.code = f.Get(2, 0, 0);
      return event.code != 0 && event.code <= 0x10FFFF;
    }
    if (f.fields > 2) return false;
    event.code = TildeKey(number);
    return event.code != 0;
  }
  const uint32_t first = f.Get(0, 0, 1);
  if (first != 1) return false;
  event.code = LetterKey(final);
  return event.code != 0;
}

std::string LegacyBytes(const KeyReport& event, bool applicationCursor) {
  std::string out;
  if (event.type == KeyReportType::kRelease || IsModifierKey(event.code)) return out;
  const int mods = event.modifiers;
  const bool alt = (mods & term::kModAlt) != 0;
  const bool ctrl = (mods & term::kModCtrl) != 0;
  const bool shift = (mods & term::kModShift) != 0;
  uint32_t code = event.code;
  if (const uint32_t kp = KeypadCharacter(code); kp != 0) code = kp;

  switch (code) {
    case 13:
      if (alt) out += '\x1b';
      out += '\r';
      return out;
    case 9:
      if (shift) return "\x1b[Z";
      if (alt) out += '\x1b';
      out += '\t';
      return out;
    case 127:
      if (alt) out += '\x1b';
      out += ctrl ? '\x08' : '\x7f';
      return out;
    case 27:
      if (alt) out += '\x1b';
      out += '\x1b';
      return out;
    default:
      break;
  }
  if (AppendFunctionKey(code, mods, applicationCursor, out)) return out;
  if (code >= 0x110000 || (code >= 0xE000 && code <= 0xF8FF)) return out;  // no such key

  if (alt) out += '\x1b';
  if (ctrl) {
    const int control = ControlByte(code);
    if (control >= 0) {
      out += static_cast<char>(control);
      return out;
    }
  }
  if (event.textLength > 0 && !ctrl) {
    for (int i = 0; i < event.textLength; ++i) term::AppendUtf8(event.text[i], out);
  } else if (shift && code >= 'a' && code <= 'z') {
    out += static_cast<char>(code - 'a' + 'A');
  } else {
    term::AppendUtf8(static_cast<char32_t>(code), out);
  }
  return out;
}

}  // namespace pelu::session
