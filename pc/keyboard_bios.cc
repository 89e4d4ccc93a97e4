/*
 * Turns scan codes into key words and hands them to programs, with all shared state in the BIOS
 * data area except the scan code itself. The interrupt 09h handler takes one code, updates the
 * flag word and status byte, and lets Translate choose the word that StoreKeystroke appends at the
 * tail. The interrupt 16h handler takes words from the head, and while there are none it lets the
 * host run, which raises interrupt 09h in turn. Head and tail are offsets that NextSlot moves
 * around the ring.
 */
#include "pc/keyboard_bios.h"

#include "pc/bios_data.h"
#include "pc/interrupts.h"
#include "pc/scan_codes.h"

namespace pelu::pc {
namespace {

constexpr uint16_t kSeg = kBiosDataSegment;

uint16_t ReadBda16(const Machine& m, uint16_t offset) { return m.memory.Read16(kSeg, offset); }
void WriteBda16(Machine& m, uint16_t offset, uint16_t v) { m.memory.Write16(kSeg, offset, v); }

// The limits are read from memory and the end is exclusive: with 001Eh to 003Eh, the slot after
// 003Ch is 001Eh.
uint16_t NextSlot(const Machine& m, uint16_t offset) {
  uint16_t next = static_cast<uint16_t>(offset + 2);
  if (next >= ReadBda16(m, kKeyBufferEnd)) next = ReadBda16(m, kKeyBufferStart);
  return next;
}

// Equal offsets mean empty, which is why StoreKeystroke leaves one slot unused: a ring filled
// completely would look the same.
bool BufferEmpty(const Machine& m) {
  return ReadBda16(m, kKeyBufferHead) == ReadBda16(m, kKeyBufferTail);
}

uint16_t PeekKey(const Machine& m) { return m.memory.Read16(kSeg, ReadBda16(m, kKeyBufferHead)); }

// The caller must have checked that the buffer is not empty; otherwise this returns a stale word
// and moves the head past the tail.
uint16_t PopKey(Machine& m) {
  const uint16_t head = ReadBda16(m, kKeyBufferHead);
  const uint16_t word = m.memory.Read16(kSeg, head);
  WriteBda16(m, kKeyBufferHead, NextSlot(m, head));
  return word;
}

void FlushBuffer(Machine& m) { WriteBda16(m, kKeyBufferHead, ReadBda16(m, kKeyBufferTail)); }

// Grey keys are kept with character byte E0h; the old functions show them
// as the keypad key they stand for.
uint16_t ForProgram(uint16_t word) {
  // A word with scan code 0 is left alone, because there E0h is a character in its own right:
  // 48E0h becomes 4800h, but 00E0h stays.
  if ((word & 0xFF) == 0xE0 && (word >> 8) != 0) return static_cast<uint16_t>(word & 0xFF00);
  return word;
}

void SetBits(uint16_t& flags, uint16_t bits, bool on) {
  flags = static_cast<uint16_t>(on ? (flags | bits) : (flags & ~bits));
}

// The key word a pressed key gives under the current flags; 0 for none.
uint16_t Translate(uint8_t key, bool extended, uint16_t flags) {
  if (key >= kScanCodeCount) return 0;
  const KeyWords& row = kKeyWords[key];
  const bool alt = (flags & kAltHeld) != 0;
  const bool ctrl = (flags & kCtrlHeld) != 0;
  const bool shift = (flags & (kLeftShiftHeld | kRightShiftHeld)) != 0;
  if (IsKeypadNumber(key)) {
    // Alt is tested first and Ctrl before the grey keys, so Ctrl with a grey arrow gives the same
    // word as Ctrl with the keypad arrow.
    if (alt) return 0;
    if (ctrl) return row.ctrl;
    if (extended) return static_cast<uint16_t>((key << 8) | 0xE0);
    // Shift reverses Num Lock: either one alone gives the digit, both together give the cursor key
    // again.
    const bool digits = shift != ((flags & kNumLockOn) != 0);
    return digits ? row.shift : row.normal;
  }
  if (alt) return row.alt;
  if (ctrl) return row.ctrl;
  const uint8_t plain = static_cast<uint8_t>(row.normal);
  // The unshifted character decides, so Caps Lock acts on a to z and leaves digits and punctuation
  // to Shift alone.
  const bool letter = plain >= 'a' && plain <= 'z';
  const bool shifted = letter ? shift != ((flags & kCapsLockOn) != 0) : shift;
  return shifted ? row.shift : row.normal;
}

// A lock key: each press (not the typematic repeats while held) toggles.
void LockKey(uint16_t& flags, bool released, uint16_t on_bit, uint16_t held_bit) {
  if (released) {
    SetBits(flags, held_bit, false);
  } else if ((flags & held_bit) == 0) {
    flags ^= on_bit;
    SetBits(flags, held_bit, true);
  }
}

void CtrlBreak(Machine& m) {
  // Emptying first also makes room, so the zero word below finds a free slot unless the 1Bh
  // handler fills the buffer itself.
  FlushBuffer(m);
  Registers regs;
  Interrupt(m, 0x1B, regs);
  StoreKeystroke(m, 0x0000);
}

}  // namespace

bool StoreKeystroke(Machine& machine, uint16_t key_word) {
  const uint16_t tail = ReadBda16(machine, kKeyBufferTail);
  const uint16_t next = NextSlot(machine, tail);
  // The tail may not catch up with the head, so 16 slots hold 15 words.
  if (next == ReadBda16(machine, kKeyBufferHead)) return false;
  machine.memory.Write16(kSeg, tail, key_word);
  WriteBda16(machine, kKeyBufferTail, next);
  return true;
}

int KeyBufferCount(const Machine& machine) {
  int count = 0;
  uint16_t at = ReadBda16(machine, kKeyBufferHead);
  const uint16_t tail = ReadBda16(machine, kKeyBufferTail);
  // The bound ends the walk when the head or tail is not on a slot of the ring; the result is then
  // 16, one more than the capacity.
  while (at != tail && count <= kKeyBufferCapacity) {
    at = NextSlot(machine, at);
    ++count;
  }
  return count;
}

uint16_t KeyboardFlags(const Machine& machine) { return ReadBda16(machine, kKeyboardFlags); }

void RaiseKeyboardInterrupt(Machine& machine, uint8_t scan_code) {
  machine.keyboardData = scan_code;
  Registers regs;
  Interrupt(machine, 0x09, regs);
}

void BiosKeyboardInterrupt(Machine& machine, Registers&, void*) {
  const uint8_t code = machine.keyboardData;
  uint8_t status = machine.memory.Read8(kSeg, kKeyboardStatus);
  if (code == kExtendedPrefix) {
    // The prefix only leaves a mark in the status byte; the next code, which comes in a separate
    // interrupt, reads and clears it.
    machine.memory.Write8(kSeg, kKeyboardStatus, status | kLastCodeWasE0);
    return;
  }
  const bool extended = (status & kLastCodeWasE0) != 0;
  status = static_cast<uint8_t>(status & ~kLastCodeWasE0);
  const bool released = (code & kBreakBit) != 0;
  const uint8_t key = code & 0x7F;
  uint16_t flags = KeyboardFlags(machine);

  switch (key) {
    case kScanLeftShift:
    case kScanRightShift:
      // E0 2A / E0 36 are the "fake shifts" around grey keys: not a key.
      if (!extended) {
        SetBits(flags, key == kScanLeftShift ? kLeftShiftHeld : kRightShiftHeld, !released);
      }
      break;
    case kScanCtrl:
      if (extended) {
        status =
            static_cast<uint8_t>(released ? status & ~kRightCtrlHeld : status | kRightCtrlHeld);
      } else {
        SetBits(flags, kLeftCtrlHeld, !released);
      }
      // The left key's bit is in the flag word and the right key's in the status byte. The common
      // bit is recomputed from both, so releasing one Ctrl while the other is down keeps it set.
      SetBits(flags, kCtrlHeld, (flags & kLeftCtrlHeld) || (status & kRightCtrlHeld));
      break;
    case kScanAlt:
      if (extended) {
        status = static_cast<uint8_t>(released ? status & ~kRightAltHeld : status | kRightAltHeld);
      } else {
        SetBits(flags, kLeftAltHeld, !released);
      }
      SetBits(flags, kAltHeld, (flags & kLeftAltHeld) || (status & kRightAltHeld));
      break;
    case kScanCapsLock:
      LockKey(flags, released, kCapsLockOn, kCapsLockHeld);
      break;
    case kScanNumLock:
      LockKey(flags, released, kNumLockOn, kNumLockHeld);
      break;
    case kScanScrollLock:
      if (!released && (flags & kCtrlHeld)) {
        // Both are stored before interrupt 1Bh is called, so its handler sees the current state.
        // The return then skips the stores at the end, which would overwrite anything that handler
        // changed there.
        machine.memory.Write16(kSeg, kKeyboardFlags, flags);
        machine.memory.Write8(kSeg, kKeyboardStatus, status);
        CtrlBreak(machine);
        return;
      }
      LockKey(flags, released, kScrollLockOn, kScrollLockHeld);
      break;
    default: {
      if (released) {
        // Cleared on release even if the key acted as the keypad 0, since Num Lock may have
        // changed while it was down.
        if (key == kScanInsert) SetBits(flags, kInsertHeld, false);
        break;
      }
      const uint16_t word = Translate(key, extended, flags);
      // Insert acting as Insert (not as the keypad 0) toggles the insert
      // state on each press, not on the repeats while it is held.
      if (key == kScanInsert && (word >> 8) == kScanInsert && (word & 0xFF) != '0') {
        // Leaves the switch before the store, so a held Insert gives one key word and one toggle.
        if (flags & kInsertHeld) break;
        flags ^= kInsertOn;
        SetBits(flags, kInsertHeld, true);
      }
      if (word != 0) StoreKeystroke(machine, word);
      break;
    }
  }
  machine.memory.Write16(kSeg, kKeyboardFlags, flags);
  machine.memory.Write8(kSeg, kKeyboardStatus, status);
}

void BiosKeyboardService(Machine& machine, Registers& regs, void*) {
  switch (regs.ah()) {
    case 0x00:
      // Tested again after each wait, because the host may deliver a code that stores no word,
      // such as a Shift press.
      while (BufferEmpty(machine)) {
        if (machine.host == nullptr) {
          regs.ax = 0;
          return;
        }
        machine.cpu.interruptsEnabled = true;  // keys arrive while it waits
        machine.host->WaitForKey(machine);
      }
      regs.ax = ForProgram(PopKey(machine));
      break;
    case 0x01:
      // The host is polled only when nothing is buffered, and the buffer is then tested again for
      // a key that has just come in.
      if (BufferEmpty(machine) && machine.host != nullptr) {
        machine.cpu.interruptsEnabled = true;
        machine.host->PollKeys(machine);
      }
      if (BufferEmpty(machine)) {
        regs.set_zero(true);
      } else {
        regs.set_zero(false);
        regs.ax = ForProgram(PeekKey(machine));
      }
      break;
    case 0x05:
      regs.set_al(StoreKeystroke(machine, regs.cx) ? 0 : 1);
      break;
    default:
      break;
  }
}

}  // namespace pelu::pc
