// DOS as the model's programs see it: the interrupt 21h functions that the
// resident part uses, and the places in DOS's own data that it reads.
//
// DOS keeps its data in memory, as on a PC, so that a program can find the
// InDOS byte and the current-PSP words there:
//
//   segment  offset                  contents
//   0100h    kListOfListsOffset - 2  word: segment of the first memory control block
//   0100h    kInDosOffset            byte: non-zero while DOS executes a function
//   0100h    kCurrentDtaOffset       far pointer: the disk transfer address
//   0100h    Dos::pspPlaces[i]       word: the current PSP segment (0 to 2 places)
//
// Everything else DOS knows (its version, the termination record) lives in
// the Dos struct, which is the context of the int 21h handler.
#ifndef PELU_PC_DOS_H_
#define PELU_PC_DOS_H_

#include <cstdint>

#include "pc/machine.h"

namespace pelu::pc {

inline constexpr uint16_t kDosDataSegment = 0x0100;
inline constexpr uint16_t kListOfListsOffset = 0x0026;
inline constexpr uint16_t kInDosOffset = 0x0321;
inline constexpr uint16_t kCurrentDtaOffset = 0x02DA;
// Linear 2000h: the current-PSP search of a program stops here.
inline constexpr uint16_t kFirstMcbSegment = 0x0200;
// A place at an odd offset, as some versions of DOS have.
inline constexpr uint16_t kPspPlace1 = 0x0330;
inline constexpr uint16_t kPspPlace2 = 0x0351;

inline constexpr int kMaxPspPlaces = 2;

struct Dos {
  uint8_t majorVersion = 3;
  uint8_t minorVersion = 30;
  // Where DOS keeps the current PSP: offsets in kDosDataSegment, the first
  // pspPlaceCount of them used.  Function 50h writes every one, 51h and 62h
  // read the first.  With none, the current PSP is kept outside memory.
  int pspPlaceCount = 2;
  uint16_t pspPlaces[kMaxPspPlaces] = {kPspPlace1, kPspPlace2};
  uint16_t pspOutsideMemory = 0;

  // Function 31h: the program has ended and stays resident.
  bool stayedResident = false;
  uint8_t exitCode = 0;
  uint16_t keptParagraphs = 0;

  // Calls of DOS's own Ctrl-C (23h) and critical-error (24h) handlers: a
  // real DOS would end the program or ask the user.
  int breakExits = 0;
  int criticalErrorPrompts = 0;
};

// Puts DOS into a powered-on machine: registers its handlers, points vector
// 21h at the function dispatcher, 20h, 23h and 24h at DOS's defaults, 28h
// (the idle interrupt) at an IRET and 1Bh at DOS's Ctrl-Break handler, and
// writes its data (InDOS 0, the list of lists).  dos must outlive machine's
// use of it.  False when the machine has no room for the handlers.
bool StartDos(Machine& machine, Dos& dos);

// DOS loading a program: the current PSP becomes psp, the disk transfer
// address psp:0080, and the processor's stack stackTop.
void StartProgram(Machine& machine, Dos& dos, uint16_t psp, FarPtr stackTop);

// Interrupt 21h.  InDOS is raised on entry and lowered on return, except for
// the PSP functions (50h, 51h, 62h), which do not touch it.
//   AH=08h read a character without echo: while no key waits, calls the idle
//          interrupt 28h and waits for the host; AL = the character.
//   AH=1Ah set the disk transfer address to DS:DX.
//   AH=25h set vector AL to DS:DX.
//   AH=2Fh get the disk transfer address: ES:BX.
//   AH=30h version: AL major, AH minor, BX = CX = 0.
//   AH=31h terminate and stay resident: AL exit code, DX paragraphs kept.
//          In the model the call returns, with dos.stayedResident set: a C++
//          program cannot leave its stack behind, so its caller goes on as
//          the resident copy.
//   AH=34h InDOS address: ES:BX.
//   AH=35h get vector AL: ES:BX.
//   AH=50h set the current PSP to BX.
//   AH=51h, 62h get the current PSP: BX.
//   AH=52h list of lists: ES:BX (the word at ES:BX-2 is the first MCB).
// Other functions return with the carry flag set and AX = 1.
void DosService(Machine& machine, Registers& regs, void* dos);

uint8_t InDosByte(const Machine& machine);
void SetInDosByte(Machine& machine, uint8_t value);
uint16_t CurrentPsp(const Machine& machine, const Dos& dos);
FarPtr CurrentDta(const Machine& machine);

}  // namespace pelu::pc

#endif  // PELU_PC_DOS_H_
