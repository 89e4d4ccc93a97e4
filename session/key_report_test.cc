#include "session/key_report.h"

#include <gtest/gtest.h>

#include <string>

namespace pelu::session {
namespace {

struct ParseCase {
  const char* sequence;
  // When false, the parser must refuse the sequence, and the fields below are fillers that the
  // loop does not compare.
  bool isKey;
  // The key without Shift: CSI 97;2;65u gives 'a' here and the A it types in text.
  uint32_t code;
  // The parameter less 1: a 6 in the sequence gives 5, which is kModCtrl | kModShift (4 + 1).
  int modifiers;
  KeyReportType type;
  // A ':' field is enough to make this true, as in CSI 2;1:1~, while CSI 24;2~ has none and gives
  // false.
  bool kittyForm;
  std::u32string text;
};

TEST(ParseKeyReport, KittyAndXtermForms) {
  using T = KeyReportType;
  const ParseCase cases[] = {
      {"\x1b[57442;5u", true, term::kKittyLeftControl, term::kModCtrl, T::kPress, true, U""},
      {"\x1b[57441;6:1u", true, term::kKittyLeftShift, term::kModCtrl | term::kModShift, T::kPress,
       true, U""},
      {"\x1b[57441;1:3u", true, term::kKittyLeftShift, 0, T::kRelease, true, U""},
      {"\x1b[97;;97u", true, 'a', 0, T::kPress, true, U"a"},
      {"\x1b[97;2;65u", true, 'a', term::kModShift, T::kPress, true, U"A"},
      {"\x1b[97:65;2:2;65u", true, 'a', term::kModShift, T::kRepeat, true, U"A"},
      {"\x1b[99;5u", true, 'c', term::kModCtrl, T::kPress, true, U""},
      {"\x1b[27u", true, 27, 0, T::kPress, true, U""},
      {"\x1b[13;1:3u", true, 13, 0, T::kRelease, true, U""},
      {"\x1b[1;1:3A", true, kCodeUp, 0, T::kRelease, true, U""},
      {"\x1b[2;1:1~", true, kCodeInsert, 0, T::kPress, true, U""},
      {"\x1b[24~", true, kCodeF12, 0, T::kPress, false, U""},
      {"\x1b[24;2~", true, kCodeF12, term::kModShift, T::kPress, false, U""},
      {"\x1b[A", true, kCodeUp, 0, T::kPress, false, U""},
      {"\x1bOA", true, kCodeUp, 0, T::kPress, false, U""},
      {"\x1bOR", true, kCodeF1 + 2, 0, T::kPress, false, U""},
      {"\x1b[1;5D", true, kCodeLeft, term::kModCtrl, T::kPress, false, U""},
      {"\x1b[15~", true, kCodeF1 + 4, 0, T::kPress, false, U""},
      {"\x1b[27;5;9~", true, 9, term::kModCtrl, T::kPress, false, U""},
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
    KeyReport e;
    const std::string s = c.sequence;
    ASSERT_EQ(ParseKeyReport(s.data(), s.size(), e), c.isKey) << s.substr(1);
    if (!c.isKey) continue;
    EXPECT_EQ(e.code, c.code) << s.substr(1);
    EXPECT_EQ(e.modifiers, c.modifiers) << s.substr(1);
    EXPECT_EQ(e.type, c.type) << s.substr(1);
    EXPECT_EQ(e.kittyForm, c.kittyForm) << s.substr(1);
    EXPECT_EQ(std::u32string(e.text, static_cast<size_t>(e.textLength)), c.text) << s.substr(1);
  }
}

// Makes a report as if it had been parsed, with kittyForm left false. The text must fit in
// kMaxKeyText characters, as the loop does not check.
KeyReport Event(uint32_t code, int modifiers = 0, KeyReportType type = KeyReportType::kPress,
                std::u32string text = U"") {
  KeyReport e;
  e.code = code;
  e.modifiers = modifiers;
  e.type = type;
  for (char32_t c : text) e.text[e.textLength++] = c;
  return e;
}

TEST(LegacyBytes, WhatAnXtermSends) {
  struct Case {
    KeyReport event;
    bool application;
    const char* bytes;
  };
  const Case cases[] = {
      {Event('a', 0, KeyReportType::kPress, U"a"), false, "a"},
      {Event('a', term::kModShift, KeyReportType::kPress, U"A"), false, "A"},
      {Event('a', term::kModShift), false, "A"},
      {Event('2', term::kModShift, KeyReportType::kPress, U"@"), false, "@"},
      {Event(0x00E9, 0, KeyReportType::kPress, U"\u00e9"), false, "\xc3\xa9"},
      {Event('c', term::kModCtrl), false, "\x03"},
      {Event('c', term::kModCtrl | term::kModShift), false, "\x03"},
      {Event('[', term::kModCtrl), false, "\x1b"},
      {Event('x', term::kModAlt, KeyReportType::kPress, U"x"), false, "\x1bx"},
      {Event('x', term::kModAlt | term::kModCtrl), false, "\x1b\x18"},
      {Event(13), false, "\r"},
      {Event(9, term::kModShift), false, "\x1b[Z"},
      {Event(127), false, "\x7f"},
      {Event(127, term::kModCtrl), false, "\x08"},
      {Event(27), false, "\x1b"},
      {Event(kCodeUp), false, "\x1b[A"},
      {Event(kCodeUp), true, "\x1bOA"},
      {Event(kCodeLeft, term::kModCtrl), true, "\x1b[1;5D"},
      {Event(kCodeHome), false, "\x1b[H"},
      {Event(kCodeInsert), false, "\x1b[2~"},
      {Event(kCodeDelete, term::kModShift), false, "\x1b[3;2~"},
      {Event(kCodeF1), false, "\x1bOP"},
      {Event(kCodeF1 + 2, term::kModCtrl), false, "\x1b[1;5R"},
      {Event(kCodeF12), false, "\x1b[24~"},
      {Event(term::kKittyKeypad0 + 7), false, "7"},
      {Event(57414), false, "\r"},  // keypad Enter
      {Event('a', 0, KeyReportType::kRelease, U"a"), false, ""},
      {Event(term::kKittyLeftControl), false, ""},
      {Event(term::kKittyCapsLock), false, ""},
      {Event(57428), false, ""},  // a media key
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LegacyBytes(c.event, c.application), std::string(c.bytes)) << c.event.code;
  }
  // Ctrl-Space is the NUL byte.
  EXPECT_EQ(LegacyBytes(Event(' ', term::kModCtrl), false), std::string(1, '\0'));
}

}  // namespace
}  // namespace pelu::session
