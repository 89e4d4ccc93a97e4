/*
 * Models the part of DOS that programs reach through interrupts. StartDos registers native
 * handlers at addresses in DOS's segment and points the vectors at them; StartProgram then sets
 * the PSP, DTA and stack, and must come second because StartDos resets the first two. Interrupt
 * 21h arrives at DosService, which keeps the InDOS count around Dispatch. InDOS and the DTA live
 * in machine memory, where programs can read them, while Dos holds the counters and exit details.
 */
#include "pc/dos.h"

#include "pc/interrupts.h"

namespace pelu::pc {
namespace {

constexpr uint16_t kSeg = kDosDataSegment;

// DOS's code, beyond its data in the same segment.
constexpr FarPtr kFunctionDispatcher{kSeg, 0x1460};
constexpr FarPtr kCtrlCExit{kSeg, 0x1500};
constexpr FarPtr kCriticalErrorPrompt{kSeg, 0x1520};
constexpr FarPtr kCtrlBreak{kSeg, 0x1540};
constexpr FarPtr kIdleReturn{kSeg, 0x1560};

// The functions that run without raising InDOS.
bool KeepsInDos(uint8_t function) {
  // Setting or reading the current PSP; resident programs make these calls around their own work,
  // so they leave the count as it was.
  return function == 0x50 || function == 0x51 || function == 0x62;
}

void CtrlCExit(Machine&, Registers&, void* context) { ++static_cast<Dos*>(context)->breakExits; }

void CriticalErrorPrompt(Machine&, Registers& regs, void* context) {
  ++static_cast<Dos*>(context)->criticalErrorPrompts;
  regs.set_al(3);  // fail the call
}

// Ctrl-Break makes DOS act as for Ctrl-C.
void CtrlBreak(Machine& machine, Registers&, void*) {
  // A fresh set, so that whatever the 23h handler returns does not reach the interrupted code's
  // registers.
  Registers regs;
  Interrupt(machine, 0x23, regs);
}

// Gives vector 28h a valid end of chain when no resident program has hooked it, or when one passes
// the call on.
void IdleReturn(Machine&, Registers&, void*) {}

void SetCurrentPsp(Machine& m, Dos& dos, uint16_t psp) {
  // All the places get the same value, as CurrentPsp reads only the first. With no places the PSP
  // is kept in Dos instead.
  for (int i = 0; i < dos.pspPlaceCount && i < kMaxPspPlaces; ++i) {
    m.memory.Write16(kSeg, dos.pspPlaces[i], psp);
  }
  if (dos.pspPlaceCount <= 0) dos.pspOutsideMemory = psp;
}

// Function 08h: DOS's wait for console input, which lets resident programs
// run through the idle interrupt while nothing is typed.
uint8_t ReadCharacter(Machine& m) {
  for (;;) {
    Registers check;
    check.set_ah(0x01);
    Interrupt(m, 0x16, check);
    // The zero flag means no key is waiting. Without a host nothing could supply one, so the loop
    // ends and the read below is left to interrupt 16h.
    if (!check.zero() || m.host == nullptr) break;
    Registers idle;
    // InDOS is already 1 here, raised by DosService; this interrupt tells resident programs that
    // they may run all the same.
    Interrupt(m, 0x28, idle);
    // An idle handler may come back with interrupts off; they are on again before the host waits.
    m.cpu.interruptsEnabled = true;
    m.host->WaitForKey(m);
  }
  Registers read;
  read.set_ah(0x00);
  Interrupt(m, 0x16, read);
  return read.al();
}

void Dispatch(Machine& m, Dos& dos, Registers& regs) {
  switch (regs.ah()) {
    case 0x08:
      regs.set_al(ReadCharacter(m));
      break;
    case 0x1A:
      m.memory.WriteFar(kSeg, kCurrentDtaOffset, FarPtr{regs.ds, regs.dx});
      break;
    case 0x25:
      SetVector(m, regs.al(), FarPtr{regs.ds, regs.dx});
      break;
    case 0x2F: {
      const FarPtr dta = CurrentDta(m);
      regs.es = dta.segment;
      regs.bx = dta.offset;
      break;
    }
    case 0x30:
      // Major version in AL, minor in AH: 3 and 30 give AX 1E03h.
      regs.set_al(dos.majorVersion);
      regs.set_ah(dos.minorVersion);
      regs.bx = 0;
      regs.cx = 0;
      break;
    case 0x31:
      // Only records the request; control then returns through DosService as for the other
      // functions.
      dos.stayedResident = true;
      dos.exitCode = regs.al();
      dos.keptParagraphs = regs.dx;
      break;
    case 0x34:
      // Hands out the address of the count, so a resident program can later read it without
      // calling DOS.
      regs.es = kSeg;
      regs.bx = kInDosOffset;
      break;
    case 0x35: {
      const FarPtr v = GetVector(m, regs.al());
      regs.es = v.segment;
      regs.bx = v.offset;
      break;
    }
    case 0x50:
      SetCurrentPsp(m, dos, regs.bx);
      break;
    case 0x51:
    case 0x62:
      regs.bx = CurrentPsp(m, dos);
      break;
    case 0x52:
      regs.es = kSeg;
      regs.bx = kListOfListsOffset;
      break;
    default:
      regs.ax = 1;  // invalid function
      regs.set_carry(true);
      break;
  }
}

}  // namespace

bool StartDos(Machine& machine, Dos& dos) {
  const struct {
    FarPtr at;
    InterruptHandler handler;
    const char* name;
  } entries[] = {
      {kFunctionDispatcher, DosService, "dos:int21"},
      {kCtrlCExit, CtrlCExit, "dos:int23"},
      {kCriticalErrorPrompt, CriticalErrorPrompt, "dos:int24"},
      {kCtrlBreak, CtrlBreak, "dos:int1b"},
      {kIdleReturn, IdleReturn, "dos:int28"},
  };
  for (const auto& e : entries) {
    // A failure returns before any vector or DOS data is changed. The handlers get the address of
    // dos as their context, so it must outlive their use.
    if (!RegisterHandler(machine, e.at, e.handler, &dos, e.name)) return false;
  }
  SetVector(machine, 0x21, kFunctionDispatcher);
  SetVector(machine, 0x23, kCtrlCExit);
  SetVector(machine, 0x24, kCriticalErrorPrompt);
  SetVector(machine, 0x1B, kCtrlBreak);
  SetVector(machine, 0x28, kIdleReturn);
  // Programs find the first memory control block through the word just below the list of lists,
  // whose address function 52h returns.
  machine.memory.Write16(kSeg, static_cast<uint16_t>(kListOfListsOffset - 2), kFirstMcbSegment);
  SetInDosByte(machine, 0);
  machine.memory.WriteFar(kSeg, kCurrentDtaOffset, FarPtr{});
  SetCurrentPsp(machine, dos, 0);
  return true;
}

void StartProgram(Machine& machine, Dos& dos, uint16_t psp, FarPtr stackTop) {
  SetCurrentPsp(machine, dos, psp);
  // The default DTA is the second half of the PSP, at offset 80h, until function 1Ah moves it.
  machine.memory.WriteFar(kSeg, kCurrentDtaOffset, FarPtr{psp, 0x0080});
  machine.cpu.stack = stackTop;
}

void DosService(Machine& machine, Registers& regs, void* context) {
  Dos& dos = *static_cast<Dos*>(context);
  const uint8_t function = regs.ah();
  regs.set_carry(false);
  // Decided before Dispatch, which may overwrite AH (function 30h does), so that the raise and the
  // lowering match.
  const bool counts = !KeepsInDos(function);
  // Counts rather than sets: a DOS call made from the idle interrupt during function 08h takes it
  // from 1 to 2 and back to 1, still showing the outer call.
  if (counts) SetInDosByte(machine, static_cast<uint8_t>(InDosByte(machine) + 1));
  Dispatch(machine, dos, regs);
  if (counts) SetInDosByte(machine, static_cast<uint8_t>(InDosByte(machine) - 1));
}

uint8_t InDosByte(const Machine& machine) { return machine.memory.Read8(kSeg, kInDosOffset); }

void SetInDosByte(Machine& machine, uint8_t value) {
  machine.memory.Write8(kSeg, kInDosOffset, value);
}

uint16_t CurrentPsp(const Machine& machine, const Dos& dos) {
  if (dos.pspPlaceCount <= 0) return dos.pspOutsideMemory;
  return machine.memory.Read16(kSeg, dos.pspPlaces[0]);
}

FarPtr CurrentDta(const Machine& machine) {
  return machine.memory.ReadFar(kSeg, kCurrentDtaOffset);
}

}  // namespace pelu::pc
