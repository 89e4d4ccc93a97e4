/*
 * Checks the scripted console through the program's own ReadKey and KeyWaiting, and the page dumps
 * through PokeText and hand-made pages. Each console test attaches a HeadlessConsole to a fresh
 * machine, scripts input, then reads keys and compares both the key words and the console's
 * counters.
 */
#include "testsupport/headless_console.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/text_output.h"
#include "pc/bios_data.h"
#include "pc/keyboard_bios.h"

namespace pelu {
namespace {

TEST(HeadlessConsole, WaitsTakeScriptedKeysInOrder) {
  pc::Machine machine;
  HeadlessConsole keys(machine);
  Console console(machine);
  keys.Type("Ab '-");
  keys.Keys({kEnterKey, kUpKey});
  const uint16_t expected[] = {0x1E41, 0x3062, 0x3920, 0x2827, 0x0C2D, 0x1C0D, 0x4800};
  for (uint16_t word : expected) EXPECT_EQ(ReadKey(console), word);
  EXPECT_TRUE(keys.finished());
  EXPECT_EQ(keys.keysAfterEnd(), 0);
}

TEST(HeadlessConsole, ChecksSeeTheNextKeyWithoutTakingIt) {
  pc::Machine machine;
  HeadlessConsole keys(machine);
  Console console(machine);
  keys.Key(kEscKey);
  // The first check moves Esc into the key buffer. The second finds it still there, and ReadKey
  // then takes it.
  EXPECT_EQ(KeyWaiting(console), 1);
  EXPECT_EQ(KeyWaiting(console), 1);
  EXPECT_EQ(ReadKey(console), kEscKey);
  EXPECT_EQ(KeyWaiting(console), 0);  // the script has ended: checks find nothing
  EXPECT_EQ(keys.keysAfterEnd(), 0);
}

TEST(HeadlessConsole, IdleChecksAndHeldKeys) {
  pc::Machine machine;
  HeadlessConsole keys(machine);
  Console console(machine);
  keys.Idle(3);
  keys.Key(0x1E61);
  keys.HoldUntilWait();
  keys.Key(kEscKey);
  // Three checks use up Idle(3), and the fourth delivers 0x1E61. The hold item stays in the script
  // until ReadKey waits.
  EXPECT_EQ(KeyWaiting(console), 0);
  EXPECT_EQ(KeyWaiting(console), 0);
  EXPECT_EQ(KeyWaiting(console), 0);
  EXPECT_EQ(KeyWaiting(console), 1);
  EXPECT_EQ(ReadKey(console), 0x1E61);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(KeyWaiting(console), 0);  // held back
  EXPECT_EQ(ReadKey(console), kEscKey);
  EXPECT_TRUE(keys.finished());
}

TEST(HeadlessConsole, IdleIsSkippedByAWait) {
  pc::Machine machine;
  HeadlessConsole keys(machine);
  Console console(machine);
  keys.Idle(1000);
  keys.Key(kEnterKey);
  EXPECT_EQ(ReadKey(console), kEnterKey);
}

TEST(HeadlessConsole, ScanCodesGoThroughTheKeyboardInterrupt) {
  pc::Machine machine;
  HeadlessConsole keys(machine);
  Console console(machine);
  // Neither code produces a key word, so a single wait runs through both and on to Esc.
  keys.ScanCodes({0x1D, 0x2A});  // Ctrl and left Shift held
  keys.Key(kEscKey);
  EXPECT_EQ(ReadKey(console), kEscKey);
  // The left Ctrl key sets two flags, the general one and its own.
  EXPECT_EQ(pc::KeyboardFlags(machine), pc::kCtrlHeld | pc::kLeftShiftHeld | pc::kLeftCtrlHeld);
  // The press of A (0x1E) fills the key buffer, so delivery stops there and the two release codes
  // stay in the script.
  keys.ScanCodes({0x2A, 0x1E, 0x9E, 0xAA});
  EXPECT_EQ(ReadKey(console), 0x1E01);  // Ctrl wins over Shift
}

TEST(HeadlessConsole, AfterTheScriptWaitsGetEsc) {
  pc::Machine machine;
  HeadlessConsole keys(machine);
  Console console(machine);
  EXPECT_EQ(ReadKey(console), kEscKey);
  EXPECT_EQ(ReadKey(console), kEscKey);
  EXPECT_EQ(keys.keysAfterEnd(), 2);
}

TEST(HeadlessConsoleDeathTest, AProgramThatNeverEndsIsStopped) {
  // The statement runs in a child process, so the abort after 100 Esc keys ends only that child,
  // and its message is matched against the pattern.
  EXPECT_DEATH(
      {
        pc::Machine machine;
        HeadlessConsole keys(machine);
        Console console(machine);
        for (;;) ReadKey(console);
      },
      "does not end");
}

TEST(HeadlessConsole, DetachesWhenDestroyed) {
  pc::Machine machine;
  { HeadlessConsole keys(machine); }
  EXPECT_EQ(machine.host, nullptr);
}

TEST(PageDump, TextAndAttributesLineByLine) {
  pc::Machine machine;
  Console console(machine);
  PokeText(console, "\xC9\xCD\xBB ok", 0x1F, 0, 0);
  const std::string text = PageText(machine);
  // Six cells are written, so 74 blanks fill the row to 80.
  EXPECT_EQ(text.substr(0, text.find('\n')), "╔═╗ ok" + std::string(74, ' '));
  int lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 25);
  const std::string attrs = PageAttributes(machine);
  // Six cells of 1F take 12 digits, and the untouched seventh shows the default 07.
  EXPECT_EQ(attrs.substr(0, 14), "1F1F1F1F1F1F07");
  // 80 cells of two digits put the line end at offset 160.
  EXPECT_EQ(attrs.find('\n'), 160u);
}

TEST(PageDump, DifferencesAreListedAndCounted) {
  pc::TextPage a, b;
  b.cells[4][36] = {'V', 0x1B};
  for (int c = 0; c < 30; ++c) b.cells[10][c].attribute = 0x70;
  // One cell in row 4 and 30 in row 10 make 31 differences; two are listed and 29 counted.
  const std::string d = DescribePageDifferences(a, b, 2);
  EXPECT_EQ(d,
            "row 4 col 36: expected ' ' 07, got 'V' 1B\n"
            "row 10 col 0: expected ' ' 07, got ' ' 70\n"
            "... and 29 more\n");
  EXPECT_EQ(DescribePageDifferences(a, a), "");
}

}  // namespace
}  // namespace pelu
