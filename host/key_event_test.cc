/*
 * Checks the path of a key through the host in table-driven tests: an escape sequence is parsed
 * into a KeyEvent, and an event is turned into PC scan codes, the bytes an xterm would send, or a
 * key word for the pop-up. The parser is tested from raw sequences, while the other tests make
 * their events with a small helper, so a parser failure does not spread to them. The tests share
 * no state, and their order does not matter. A key with no counterpart in the target form is
 * expected to give an empty result or zero.
 */
#include "host/key_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelu::host {
namespace {

// When isKey is false, the fields after it are placeholders that the loop never compares.
struct ParseCase {
  const char* sequence;
  bool isKey;
  uint32_t code;
  int modifiers;
  KeyEventType type;
  bool kittyForm;
  std::u32string text;
};

TEST(ParseKeySequence, KittyAndXtermForms) {
  using T = KeyEventType;
  // The modifier parameter is one more than the bit set: in "57441;6:1u" 6 less 1 is 5, Ctrl and
  // Shift. After its colon comes the event: 1 press, 2 repeat, 3 release. In "97:65" the code is
  // the first number and the alternate is passed over. An event type makes even an arrow count as
  // the kitty form, while "1;5D" without one does not. "27;5;9~" carries the key in its third
  // number, so it is Tab with Ctrl.
  const ParseCase cases[] = {
      {"\x1b[57442;5u", true, kKittyLeftControl, kModCtrl, T::kPress, true, U""},
      {"\x1b[57441;6:1u", true, kKittyLeftShift, kModCtrl | kModShift, T::kPress, true, U""},
      {"\x1b[57441;1:3u", true, kKittyLeftShift, 0, T::kRelease, true, U""},
      {"\x1b[97;;97u", true, 'a', 0, T::kPress, true, U"a"},
      {"\x1b[97;2;65u", true, 'a', kModShift, T::kPress, true, U"A"},
      {"\x1b[97:65;2:2;65u", true, 'a', kModShift, T::kRepeat, true, U"A"},
      {"\x1b[99;5u", true, 'c', kModCtrl, T::kPress, true, U""},
      {"\x1b[27u", true, 27, 0, T::kPress, true, U""},
      {"\x1b[13;1:3u", true, 13, 0, T::kRelease, true, U""},
      {"\x1b[1;1:3A", true, kKeyUp, 0, T::kRelease, true, U""},
      {"\x1b[2;1:1~", true, kKeyInsert, 0, T::kPress, true, U""},
      {"\x1b[24~", true, kKeyF12, 0, T::kPress, false, U""},
      {"\x1b[24;2~", true, kKeyF12, kModShift, T::kPress, false, U""},
      {"\x1b[A", true, kKeyUp, 0, T::kPress, false, U""},
      {"\x1bOA", true, kKeyUp, 0, T::kPress, false, U""},
      {"\x1bOR", true, kKeyF1 + 2, 0, T::kPress, false, U""},
      {"\x1b[1;5D", true, kKeyLeft, kModCtrl, T::kPress, false, U""},
      {"\x1b[15~", true, kKeyF1 + 4, 0, T::kPress, false, U""},
      {"\x1b[27;5;9~", true, 9, kModCtrl, T::kPress, false, U""},
      // Not keys.
      {"\x1b[?27u", false, 0, 0, T::kPress, false, U""},    // the flags reply
      {"\x1b[12;40R", false, 0, 0, T::kPress, false, U""},  // cursor position
      {"\x1b[200~", false, 0, 0, T::kPress, false, U""},    // paste bracket
      {"\x1b[<0;10;5M", false, 0, 0, T::kPress, false, U""},
      {"\x1b[?62;22c", false, 0, 0, T::kPress, false, U""},
      {"\x1b[2 q", false, 0, 0, T::kPress, false, U""},
      {"\x1b[97;0u", false, 0, 0, T::kPress, false, U""},    // modifiers start at 1
      {"\x1b[97;1:4u", false, 0, 0, T::kPress, false, U""},  // no event 4
      {"\x1b[5;1A", false, 0, 0, T::kPress, false, U""},
      {"\x1b[99999999999u", false, 0, 0, T::kPress, false, U""},
      {"\x1b[1;2;3;4u", false, 0, 0, T::kPress, false, U""},
  };
  for (const ParseCase& c : cases) {
    // A new event for each case keeps fields of the previous one from hiding a value the parser
    // failed to set.
    KeyEvent e;
    const std::string s = c.sequence;
    // A wrong verdict ends the whole test, since the fields would mean nothing. The message leaves
    // out the leading ESC so that it prints as plain text.
    ASSERT_EQ(ParseKeySequence(s.data(), s.size(), e), c.isKey) << s.substr(1);
    if (!c.isKey) continue;
    EXPECT_EQ(e.code, c.code) << s.substr(1);
    EXPECT_EQ(e.modifiers, c.modifiers) << s.substr(1);
    EXPECT_EQ(e.type, c.type) << s.substr(1);
    EXPECT_EQ(e.kittyForm, c.kittyForm) << s.substr(1);
    EXPECT_EQ(std::u32string(e.text, static_cast<size_t>(e.textLength)), c.text) << s.substr(1);
  }
}

// The text must fit the event's own array, as the loop does not check, and appending relies on a
// new event having textLength 0. kittyForm keeps its default.
KeyEvent Event(uint32_t code, int modifiers = 0, KeyEventType type = KeyEventType::kPress,
               std::u32string text = U"") {
  KeyEvent e;
  e.code = code;
  e.modifiers = modifiers;
  e.type = type;
  for (char32_t c : text) e.text[e.textLength++] = c;
  return e;
}

TEST(ScanCodesFor, PcKeysOfEachEvent) {
  struct Case {
    KeyEvent event;
    std::vector<uint8_t> codes;
  };
  // A release is the press code plus 80h: 2Ah becomes AAh. With an E0h prefix only the second byte
  // changes, so 1Dh gives E0h 9Dh. A repeat sends the press code again. The prefix alone tells the
  // Up arrow from keypad 8, both being 48h, and 'a' and 'A' share 1Eh because the code names the
  // key, not the character.
  const Case cases[] = {
      {Event(kKittyLeftShift), {0x2A}},
      {Event(kKittyLeftShift, 0, KeyEventType::kRelease), {0xAA}},
      {Event(kKittyRightShift), {0x36}},
      {Event(kKittyLeftControl), {0x1D}},
      {Event(kKittyRightControl, 0, KeyEventType::kRelease), {0xE0, 0x9D}},
      {Event(kKittyRightAlt), {0xE0, 0x38}},
      {Event(kKeyInsert), {0xE0, 0x52}},
      {Event(kKeyUp, 0, KeyEventType::kRepeat), {0xE0, 0x48}},
      {Event('a'), {0x1E}},
      {Event('A', kModShift), {0x1E}},
      {Event('\''), {0x28}},
      {Event('-'), {0x0C}},
      {Event(' '), {0x39}},
      {Event(27), {0x01}},
      {Event(13), {0x1C}},
      {Event(127), {0x0E}},
      {Event(kKittyKeypad0 + 8), {0x48}},
      {Event(kKeyF1 + 9), {0x44}},
      {Event(0x00E9), {}},  // no such key on a US keyboard
      {Event(57444), {}},   // Super
  };
  for (const Case& c : cases) {
    // The returned count says how much of out is valid; it is 0 for a key without a code, which
    // makes an empty vector.
    uint8_t out[4];
    const int n = ScanCodesFor(c.event, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.codes) << c.event.code;
  }
}

TEST(LegacyBytes, WhatAnXtermSends) {
  struct Case {
    KeyEvent event;
    bool application;
    const char* bytes;
  };
  // The Ctrl rows keep the low five bits: 'c' is 63h and gives 03h, '[' is 5Bh and gives 1Bh. Alt
  // puts an ESC in front, also before a control byte. Application mode changes the plain Up arrow
  // to the ESC O form, but Ctrl-Left keeps its CSI form with parameter 5, one more than the Ctrl
  // bit. Releases and lone modifier keys send nothing.
  const Case cases[] = {
      {Event('a', 0, KeyEventType::kPress, U"a"), false, "a"},
      {Event('a', kModShift, KeyEventType::kPress, U"A"), false, "A"},
      {Event('a', kModShift), false, "A"},
      {Event('2', kModShift, KeyEventType::kPress, U"@"), false, "@"},
      {Event(0x00E9, 0, KeyEventType::kPress, U"\u00e9"), false, "\xc3\xa9"},
      {Event('c', kModCtrl), false, "\x03"},
      {Event('c', kModCtrl | kModShift), false, "\x03"},
      {Event('[', kModCtrl), false, "\x1b"},
      {Event('x', kModAlt, KeyEventType::kPress, U"x"), false, "\x1bx"},
      {Event('x', kModAlt | kModCtrl), false, "\x1b\x18"},
      {Event(13), false, "\r"},
      {Event(9, kModShift), false, "\x1b[Z"},
      {Event(127), false, "\x7f"},
      {Event(127, kModCtrl), false, "\x08"},
      {Event(27), false, "\x1b"},
      {Event(kKeyUp), false, "\x1b[A"},
      {Event(kKeyUp), true, "\x1bOA"},
      {Event(kKeyLeft, kModCtrl), true, "\x1b[1;5D"},
      {Event(kKeyHome), false, "\x1b[H"},
      {Event(kKeyInsert), false, "\x1b[2~"},
      {Event(kKeyDelete, kModShift), false, "\x1b[3;2~"},
      {Event(kKeyF1), false, "\x1bOP"},
      {Event(kKeyF1 + 2, kModCtrl), false, "\x1b[1;5R"},
      {Event(kKeyF12), false, "\x1b[24~"},
      {Event(kKittyKeypad0 + 7), false, "7"},
      {Event(57414), false, "\r"},  // keypad Enter
      {Event('a', 0, KeyEventType::kRelease, U"a"), false, ""},
      {Event(kKittyLeftControl), false, ""},
      {Event(kKittyCapsLock), false, ""},
      {Event(57428), false, ""},  // a media key
  };
  // The expected bytes are C strings and cannot hold a NUL, so Ctrl-Space is checked after the
  // loop.
  for (const Case& c : cases) {
    EXPECT_EQ(LegacyBytes(c.event, c.application), std::string(c.bytes)) << c.event.code;
  }
  // Ctrl-Space is the NUL byte.
  EXPECT_EQ(LegacyBytes(Event(' ', kModCtrl), false), std::string(1, '\0'));
}

TEST(KeyWords, LegacyBytesAndSequencesForThePopUp) {
  // A key word has the scan code in its high byte and the character in its low byte: Enter is 1Ch
  // and 0Dh. Where the byte equals the second argument, 7Fh or 08h alike, the word is 0E08h.
  EXPECT_EQ(KeyWordForByte(0x1B, 0x7F), 0x011B);
  EXPECT_EQ(KeyWordForByte('\r', 0x7F), 0x1C0D);
  EXPECT_EQ(KeyWordForByte(0x7F, 0x7F), 0x0E08);
  EXPECT_EQ(KeyWordForByte(0x08, 0x08), 0x0E08);
  EXPECT_EQ(KeyWordForByte('a', 0x7F), 0x1E61);
  EXPECT_EQ(KeyWordForByte('A', 0x7F), 0x1E41);
  EXPECT_EQ(KeyWordForByte('\'', 0x7F), 0x2827);
  // C3h only begins a UTF-8 character and has no key word, which is told by zero.
  EXPECT_EQ(KeyWordForByte(0xC3, 0x7F), 0);
  // Arrows have no character, so the low byte is zero; the high byte is the scan code without its
  // E0h prefix.
  EXPECT_EQ(KeyWordForEvent(Event(kKeyUp)), 0x4800);
  EXPECT_EQ(KeyWordForEvent(Event(kKeyLeft)), 0x4B00);
  EXPECT_EQ(KeyWordForEvent(Event(kKeyRight)), 0x4D00);
  EXPECT_EQ(KeyWordForEvent(Event(kKeyDown)), 0x5000);
  EXPECT_EQ(KeyWordForEvent(Event('a', kModShift)), 0x1E41);
  EXPECT_EQ(KeyWordForEvent(Event(27)), 0x011B);
  // A release gives no word, so one keystroke is not read as two.
  EXPECT_EQ(KeyWordForEvent(Event(kKeyUp, 0, KeyEventType::kRelease)), 0);
}

}  // namespace
}  // namespace pelu::host
