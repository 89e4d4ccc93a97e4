/*
 * Feeds scan codes through interrupt 09h and reads the results back through interrupt 16h, so both
 * handlers and the ring between them are tested together. Send plays the keyboard and ReadKeyWord
 * the program; tests of the ring and of the service call StoreKeystroke to skip the translation.
 * Codes with bit 7 set are releases, and E0h marks the next code as a grey or right-hand key.
 * Without a host, a read from an empty buffer returns at once.
 */
#include "pc/keyboard_bios.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/bios_data.h"
#include "pc/interrupts.h"
#include "pc/scan_codes.h"

namespace pelu::pc {
namespace {

void Send(Machine& m, const std::vector<uint8_t>& codes) {
  for (uint8_t c : codes) RaiseKeyboardInterrupt(m, c);
}

uint16_t ReadKeyWord(Machine& m) {
  Registers regs;
  regs.set_ah(0x00);
  Interrupt(m, 0x16, regs);
  return regs.ax;
}

struct ScanCase {
  const char* what;
  std::vector<uint8_t> codes;
  uint16_t word;
};

TEST(KeyboardInterrupt, ScanCodesBecomeKeyWords) {
  // Two rows traced. Caps Lock, Shift, a: 3A BA turns the lock on, 2A holds Shift, the two cancel,
  // and 1E gives the plain 1E61h. Grey left with Shift: 2A holds Shift, E0 AA is a fake release
  // and is ignored, and E0 4B stores 4BE0h whatever Shift says, which the program reads as 4B00h.
  const ScanCase cases[] = {
      {"a", {0x1E, 0x9E}, 0x1E61},
      {"shift a", {0x2A, 0x1E, 0x9E, 0xAA}, 0x1E41},
      {"right shift a", {0x36, 0x1E, 0x9E, 0xB6}, 0x1E41},
      {"caps lock a", {0x3A, 0xBA, 0x1E, 0x9E}, 0x1E41},
      {"caps lock shift a", {0x3A, 0xBA, 0x2A, 0x1E}, 0x1E61},
      {"caps lock leaves digits", {0x3A, 0xBA, 0x02}, 0x0231},
      {"ctrl a", {0x1D, 0x1E}, 0x1E01},
      {"alt a", {0x38, 0x1E}, 0x1E00},
      {"right ctrl a", {0xE0, 0x1D, 0x1E}, 0x1E01},
      {"esc", {0x01, 0x81}, 0x011B},
      {"enter", {0x1C}, 0x1C0D},
      {"backspace", {0x0E}, 0x0E08},
      {"apostrophe", {0x28}, 0x2827},
      {"space", {0x39}, 0x3920},
      {"hyphen", {0x0C}, 0x0C2D},
      {"shift 1", {0x2A, 0x02}, 0x0221},
      {"keypad up, num lock off", {0x48}, 0x4800},
      {"keypad up, num lock on", {0x45, 0xC5, 0x48}, 0x4838},
      {"keypad up with shift", {0x2A, 0x48}, 0x4838},
      {"grey up", {0xE0, 0x48, 0xE0, 0xC8}, 0x4800},
      {"grey left with shift (fake shift ignored)", {0x2A, 0xE0, 0xAA, 0xE0, 0x4B}, 0x4B00},
      {"grey right, num lock on", {0x45, 0xC5, 0xE0, 0x4D}, 0x4D00},
      {"grey down", {0xE0, 0x50}, 0x5000},
      {"ctrl grey left", {0x1D, 0xE0, 0x4B}, 0x7300},
      {"f1", {0x3B}, 0x3B00},
  };
  for (const ScanCase& c : cases) {
    // A new machine per row, because many rows leave a key down or a lock on.
    Machine m;
    Send(m, c.codes);
    // Must hold before the read: with an empty buffer the read would give 0, which says less about
    // what went wrong.
    ASSERT_EQ(KeyBufferCount(m), 1) << c.what;
    EXPECT_EQ(ReadKeyWord(m), c.word) << c.what;
  }
}

TEST(KeyboardInterrupt, KeysWithoutAKeyWordStoreNothing) {
  Machine m;
  // Neither combination has a key word: Translate gives 0 for both, and a zero word is not stored.
  Send(m, {0x1D, 0x02, 0x82, 0x9D});  // Ctrl+1
  Send(m, {0x38, 0x48, 0xC8, 0xB8});  // Alt+keypad 8
  Send(m, {0x2A, 0xAA, 0x1D, 0x9D});  // modifiers alone
  EXPECT_EQ(KeyBufferCount(m), 0);
}

TEST(KeyboardInterrupt, ModifierKeysSetAndClearTheFlagWord) {
  Machine m;
  Send(m, {0x1D, 0x2A});  // left Ctrl and left Shift down
  EXPECT_EQ(KeyboardFlags(m), kCtrlHeld | kLeftShiftHeld | kLeftCtrlHeld);
  Send(m, {0x36, 0x38});  // right Shift and left Alt down
  EXPECT_EQ(KeyboardFlags(m),
            kCtrlHeld | kLeftShiftHeld | kRightShiftHeld | kAltHeld | kLeftCtrlHeld | kLeftAltHeld);
  Send(m, {0x9D, 0xAA, 0xB6, 0xB8});
  EXPECT_EQ(KeyboardFlags(m), 0);
}

TEST(KeyboardInterrupt, RightCtrlAndAltKeepTheirStateApart) {
  Machine m;
  // E0h covers only the first 1Dh; the second counts as the left key. The right key shows in the
  // flag word only through the common Ctrl bit.
  Send(m, {0xE0, 0x1D, 0x1D});  // right Ctrl, then left Ctrl
  EXPECT_EQ(KeyboardFlags(m), kCtrlHeld | kLeftCtrlHeld);
  Send(m, {0x9D});  // left released, right still down
  EXPECT_EQ(KeyboardFlags(m), kCtrlHeld);
  Send(m, {0xE0, 0x9D});
  EXPECT_EQ(KeyboardFlags(m), 0);
  Send(m, {0xE0, 0x38});
  EXPECT_EQ(KeyboardFlags(m), kAltHeld);
  // The flag word has no bit of its own for the right Alt, so the status byte is where it can be
  // told from the left one.
  EXPECT_EQ(m.memory.Read8(kBiosDataSegment, kKeyboardStatus) & kRightAltHeld, kRightAltHeld);
}

TEST(KeyboardInterrupt, LockKeysToggleOncePerPress) {
  Machine m;
  // Without the held bit, three codes would toggle three times and two would cancel out.
  Send(m, {0x3A, 0x3A, 0x3A});  // pressed and repeating
  EXPECT_EQ(KeyboardFlags(m), kCapsLockOn | kCapsLockHeld);
  Send(m, {0xBA});
  EXPECT_EQ(KeyboardFlags(m), kCapsLockOn);
  Send(m, {0x3A, 0xBA});
  EXPECT_EQ(KeyboardFlags(m), 0);
}

TEST(KeyboardInterrupt, InsertHeldIsSeparateFromTheInsertState) {
  Machine m;
  // The first press stores 52E0h, toggles the state and sets the held bit; the repeat finds that
  // bit set and stores nothing.
  Send(m, {0xE0, 0x52, 0xE0, 0x52});  // pressed, then a repeat
  EXPECT_EQ(KeyboardFlags(m), kInsertOn | kInsertHeld);
  EXPECT_EQ(KeyBufferCount(m), 1);
  EXPECT_EQ(ReadKeyWord(m), 0x5200);
  Send(m, {0xE0, 0xD2});
  EXPECT_EQ(KeyboardFlags(m), kInsertOn);
  Send(m, {0x52});  // the keypad Insert toggles back; held again
  EXPECT_EQ(KeyboardFlags(m), kInsertHeld);
}

struct BreakCounter {
  int calls = 0;
};
void CountBreak(Machine&, Registers&, void* context) {
  ++static_cast<BreakCounter*>(context)->calls;
}

TEST(KeyboardInterrupt, CtrlBreakEmptiesTheBufferCallsVector1BAndStoresZero) {
  Machine m;
  BreakCounter counter;
  RegisterHandler(m, FarPtr{0x2000, 0x10}, CountBreak, &counter, "test:break");
  SetVector(m, 0x1B, FarPtr{0x2000, 0x10});
  Send(m, {0x1E, 0x9E, 0x1F, 0x9F});
  // With Ctrl down, 46h is taken as Ctrl-Break and not as Scroll Lock. The words of a and s, still
  // waiting, are thrown away.
  Send(m, {0x1D, 0x46, 0xC6, 0x9D});
  EXPECT_EQ(counter.calls, 1);
  // The count has to be checked first, since reading an empty buffer without a host gives 0 as
  // well.
  ASSERT_EQ(KeyBufferCount(m), 1);
  EXPECT_EQ(ReadKeyWord(m), 0x0000);
}

TEST(KeyBuffer, HoldsFifteenKeysInOrderAndDropsTheRest) {
  Machine m;
  for (int round = 0; round < 3; ++round) {  // rounds move the ring past its end
    // The sixteenth store, i = 15, is refused because the slot after the tail is the head.
    for (uint16_t i = 0; i < 16; ++i) {
      EXPECT_EQ(StoreKeystroke(m, static_cast<uint16_t>(0x1000 + i)), i < 15) << i;
    }
    EXPECT_EQ(KeyBufferCount(m), 15);
    for (uint16_t i = 0; i < 15; ++i) EXPECT_EQ(ReadKeyWord(m), 0x1000 + i);
    EXPECT_EQ(KeyBufferCount(m), 0);
    StoreKeystroke(m, 0x0001);  // shift the ring by one for the next round
    ReadKeyWord(m);
  }
}

TEST(KeyboardService, CheckLeavesTheKeyAndSetsZeroFlagWhenEmpty) {
  Machine m;
  Registers regs;
  regs.set_ah(0x01);
  Interrupt(m, 0x16, regs);
  EXPECT_TRUE(regs.zero());

  StoreKeystroke(m, 0x1C0D);
  // A fresh set, so that the zero flag left by the first call cannot affect the second check.
  regs = Registers();
  regs.set_ah(0x01);
  Interrupt(m, 0x16, regs);
  EXPECT_FALSE(regs.zero());
  EXPECT_EQ(regs.ax, 0x1C0D);
  EXPECT_EQ(KeyBufferCount(m), 1);
}

TEST(KeyboardService, GreyKeysReachProgramsWithCharacterZero) {
  Machine m;
  // Stored directly as interrupt 09h would store grey up. Check and read both have to convert it,
  // since each takes the raw word from the buffer.
  StoreKeystroke(m, 0x48E0);
  Registers regs;
  regs.set_ah(0x01);
  Interrupt(m, 0x16, regs);
  EXPECT_EQ(regs.ax, 0x4800);
  EXPECT_EQ(ReadKeyWord(m), 0x4800);
}

TEST(KeyboardService, StoreFunctionReportsAFullBuffer) {
  Machine m;
  for (int i = 0; i < 15; ++i) StoreKeystroke(m, 0x1E61);
  Registers regs;
  regs.set_ah(0x05);
  regs.cx = 0x011B;
  Interrupt(m, 0x16, regs);
  EXPECT_EQ(regs.al(), 1);
}

TEST(KeyboardService, ReadWithoutHostAndWithoutKeysGivesZero) {
  Machine m;
  EXPECT_EQ(ReadKeyWord(m), 0);
}

// A host that types one key per wait and counts polls.
class OneKeyHost : public Host {
 public:
  void WaitForKey(Machine& m) override {
    ++waits;
    // This runs interrupt 09h inside the waiting interrupt 16h. Its own disabling of interrupts is
    // undone on return, so the next line sees the state that interrupt 16h set for the wait.
    RaiseKeyboardInterrupt(m, 0x01);  // Esc
    interruptsOnWhileWaiting = m.cpu.interruptsEnabled;
  }
  void PollKeys(Machine&) override { ++polls; }
  int waits = 0, polls = 0;
  bool interruptsOnWhileWaiting = false;
};

TEST(KeyboardService, ReadWaitsThroughTheHostWithInterruptsOn) {
  Machine m;
  OneKeyHost host;
  m.host = &host;
  EXPECT_EQ(ReadKeyWord(m), 0x011B);
  // One wait is enough because Esc stores a word at once, 011Bh, which ends the loop.
  EXPECT_EQ(host.waits, 1);
  EXPECT_TRUE(host.interruptsOnWhileWaiting);

  StoreKeystroke(m, 0x1E61);
  EXPECT_EQ(ReadKeyWord(m), 0x1E61);  // a key waits: no call to the host
  EXPECT_EQ(host.waits, 1);

  Registers regs;
  regs.set_ah(0x01);
  Interrupt(m, 0x16, regs);
  // Both keys have been read by now, so the check finds the buffer empty and polls the host once.
  EXPECT_EQ(host.polls, 1);
}

}  // namespace
}  // namespace pelu::pc
