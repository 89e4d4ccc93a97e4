// The keyboard side of the BIOS: the keyboard hardware interrupt (09h), which
// turns scan codes into the flag word at 0040:0017 and key words in the key
// buffer, and the keyboard service (interrupt 16h) that programs read keys
// with.
//
// The key buffer is the BIOS's ring of 16 words in segment 0040h between the
// offsets at 0040:0080 and 0040:0082 (001Eh to 003Eh), with the head and tail
// offsets at 0040:001A and 0040:001C; it holds at most 15 keys.  A key that
// finds it full is dropped (a PC would beep).
#ifndef PELU_PC_KEYBOARD_BIOS_H_
#define PELU_PC_KEYBOARD_BIOS_H_

#include <cstdint>

#include "pc/machine.h"

namespace pelu::pc {

// Interrupt 16h, the functions the system uses plus the one the headless
// console feeds keys with:
//   AH=00h read key: waits (through machine.host) and removes the oldest key;
//          AX = key word.  Without a host and with an empty buffer AX = 0.
//   AH=01h check key: ZF clear and AX = the oldest key word when one waits
//          (it stays in the buffer), ZF set when none does.
//   AH=05h store key word CX at the end of the buffer: AL = 0, or 1 when the
//          buffer is full.
// Keys of the enhanced keyboard's grey keys (character byte E0h) are given to
// programs with character byte 0, as an enhanced BIOS does for functions 00h
// and 01h.
void BiosKeyboardService(Machine& machine, Registers& regs, void* context);

// Interrupt 09h: reads the scan code in machine.keyboardData and updates
// the flag word and the buffer.  Shift, Ctrl and Alt (left and right) set and
// clear their bits; Caps Lock, Num Lock, Scroll Lock and Insert toggle their
// state on each press and keep a "held" bit while down; Ctrl+Scroll Lock is
// Ctrl-Break (the buffer is emptied, interrupt 1Bh is called and key word 0
// stored).  Other keys store their key word from kKeyWords by Alt, Ctrl,
// Shift (and Caps Lock for letters, Num Lock for the keypad).
void BiosKeyboardInterrupt(Machine& machine, Registers& regs, void* context);

// What a keyboard does: puts scan_code into port 60h and raises interrupt
// 09h through its vector (so hooks on 09h see it first).  It is taken at
// once, whatever the interrupt-enable flag says: the hosts raise it only
// where a PC would have interrupts on (while a program waits for or checks
// for a key, or inside a BIOS service, which runs with them on).
void RaiseKeyboardInterrupt(Machine& machine, uint8_t scan_code);

// Appends a key word to the buffer; false (and nothing stored) when full.
bool StoreKeystroke(Machine& machine, uint16_t key_word);

// Number of key words in the buffer.
int KeyBufferCount(const Machine& machine);
inline constexpr int kKeyBufferCapacity = 15;

// The flag word at 0040:0017.
uint16_t KeyboardFlags(const Machine& machine);

}  // namespace pelu::pc

#endif  // PELU_PC_KEYBOARD_BIOS_H_
