/*
 * Builds the powered-on state of the PC. The constructor and PowerOn both end in one routine,
 * which resets the processor, registers the BIOS handlers, points the interrupt vectors at them
 * and fills in the BIOS data area and the text segments. That routine depends on memory being zero
 * beforehand: the constructor gets this from a new Memory, PowerOn by clearing first.
 */
#include "pc/machine.h"

#include "pc/bios_data.h"
#include "pc/interrupts.h"
#include "pc/keyboard_bios.h"
#include "pc/video_bios.h"

namespace pelu::pc {
namespace {

// Where the model's BIOS routines stand, at the entry points of the IBM
// PC's ROM.
constexpr FarPtr kKeyboardInterruptEntry{0xF000, 0xE987};
constexpr FarPtr kVideoServiceEntry{0xF000, 0xF065};
constexpr FarPtr kKeyboardServiceEntry{0xF000, 0xE82E};
constexpr FarPtr kReturnAtOnceEntry{0xF000, 0xFF53};

// Leaves the registers and flags as they came, so the caller gets its own values back.
void ReturnAtOnce(Machine&, Registers&, void*) {}

// Both text segments, B000h and B800h, blank in attribute 07h.
void BlankTextSegments(Memory& mem) {
  uint8_t blank[0x1000];
  for (size_t at = 0; at < sizeof blank; at += 2) {
    blank[at] = ' ';
    blank[at + 1] = 0x07;
  }
  // Sixteen copies of 1000h bytes cover B0000h to BFFFFh; B800:0000 is B000:8000, so one pass
  // reaches both segments. The counter is 32 bits wide because a 16-bit one would wrap to 0 before
  // reaching 10000h.
  for (uint32_t at = 0; at < 0x10000; at += sizeof blank) {
    mem.CopyIn(0xB000, static_cast<uint16_t>(at), blank, sizeof blank);
  }
}

// The power-on state over memory that is all zero.
void StartFromZero(Machine& machine) {
  machine.cpu = Cpu();
  // Must come before the registrations below, which would otherwise be dropped with the old ones.
  machine.handlerCount = 0;
  machine.keyboardData = 0;
  machine.unhandledCalls = 0;

  RegisterHandler(machine, kReturnAtOnceEntry, ReturnAtOnce, nullptr, "bios:iret");
  RegisterHandler(machine, kKeyboardInterruptEntry, BiosKeyboardInterrupt, nullptr, "bios:int09");
  RegisterHandler(machine, kVideoServiceEntry, BiosVideoService, nullptr, "bios:int10");
  RegisterHandler(machine, kKeyboardServiceEntry, BiosKeyboardService, nullptr, "bios:int16");
  // The default goes into all 32 vectors first; run after the three specific ones, this loop would
  // overwrite them.
  for (int v = 0; v < 0x20; ++v) SetVector(machine, static_cast<uint8_t>(v), kReturnAtOnceEntry);
  SetVector(machine, 0x09, kKeyboardInterruptEntry);
  SetVector(machine, 0x10, kVideoServiceEntry);
  SetVector(machine, 0x16, kKeyboardServiceEntry);

  Memory& mem = machine.memory;
  const uint16_t seg = kBiosDataSegment;
  mem.Write16(seg, kKeyboardFlags, 0);
  // Equal head and tail mean an empty buffer. The area is 32 bytes, room for 16 key words.
  mem.Write16(seg, kKeyBufferHead, kKeyBufferArea);
  mem.Write16(seg, kKeyBufferTail, kKeyBufferArea);
  mem.Write16(seg, kKeyBufferStart, kKeyBufferArea);
  mem.Write16(seg, kKeyBufferEnd, kKeyBufferArea + 32);
  mem.Write8(seg, kVideoMode, 3);
  mem.Write16(seg, kScreenColumns, kTextColumns);
  mem.Write16(seg, kVideoPageSize, 0x1000);
  mem.Write16(seg, kVideoPageStart, 0);
  mem.Write16(seg, kCursorShape, 0x0607);
  mem.Write8(seg, kActivePage, 0);
  mem.Write8(seg, kScreenRowsMinusOne, kTextRows - 1);
  mem.Write8(seg, kKeyboardStatus, kEnhancedKeyboard);
  BlankTextSegments(mem);
}

}  // namespace

// A new machine's memory is zero already.
Machine::Machine() { StartFromZero(*this); }

void PowerOn(Machine& machine) {
  machine.memory.Clear();
  StartFromZero(machine);
}

}  // namespace pelu::pc
