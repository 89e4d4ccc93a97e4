// The model of the PC that the screen, the main loop and the resident part
// run on: memory, the processor's interrupt state, the interrupt handlers
// registered at far addresses, the keyboard controller's data port, and the
// host that supplies keys.
//
// A fresh Machine is a PC just after the BIOS has started: vectors 09h, 10h
// and 16h point at the model's BIOS handlers (the other vectors below 20h at a
// handler that returns at once, 20h and above are 0000:0000), the BIOS data
// area says 80x25 colour text (mode 3), the cursor of page 0 is at (0, 0) with
// start line 6 and end line 7, the key buffer is empty, and the text page
// holds spaces in attribute 07h.  Tests make a fresh one per case.
#ifndef PELU_PC_MACHINE_H_
#define PELU_PC_MACHINE_H_

#include <cstdint>

#include "pc/memory.h"
#include "pc/registers.h"

namespace pelu::pc {

struct Machine;

// An interrupt handler: a C++ function standing at a far address.  It gets
// the caller's registers and leaves its results in them; the flags it leaves
// are the flags the caller sees afterwards (the model does not tell IRET from
// RETF 2).  context is the pointer given when the handler was registered.
using InterruptHandler = void (*)(Machine& machine, Registers& regs, void* context);

struct HandlerEntry {
  FarPtr address;
  InterruptHandler handler = nullptr;
  void* context = nullptr;
  const char* name = "";
};

inline constexpr int kMaxHandlers = 64;

// The outside world as the keyboard BIOS sees it.  The host puts keys into
// the machine with RaiseKeyboardInterrupt (scan codes through vector 09h, as a
// keyboard does) or StoreKeystroke (a whole key word), see keyboard_bios.h.
class Host {
 public:
  virtual ~Host() = default;
  // A program waits for a key (interrupt 16h function 00h) and the key buffer
  // is empty.  Deliver at least one key before returning, blocking as long as
  // needed; the BIOS calls again while the buffer stays empty.  A host whose
  // input has ended must still deliver something (the hosts here deliver Esc,
  // which ends every loop of the program).
  virtual void WaitForKey(Machine& machine) = 0;
  // A program asks whether a key waits (interrupt 16h function 01h) and the
  // buffer is empty.  Deliver what has already arrived; never block.
  virtual void PollKeys(Machine& machine) = 0;
};

struct Cpu {
  // The interrupt-enable flag.  An interrupt clears it on entry and the
  // return restores the caller's state; handlers may set it (STI).
  bool interruptsEnabled = true;
  // SS:SP.  Nothing in the model pushes onto it; it is the stack a program
  // runs on, which the resident part switches around each pop-up.
  FarPtr stack;
};

struct Machine {
  Machine();  // powered on, see above
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Memory memory;
  Cpu cpu;
  HandlerEntry handlers[kMaxHandlers];
  int handlerCount = 0;
  uint8_t keyboardData = 0;     // port 60h: the last scan code the keyboard sent
  Host* host = nullptr;         // none: a read with an empty buffer gives key word 0
  uint32_t unhandledCalls = 0;  // calls through a far address with no handler
};

// Resets memory and state to the powered-on PC described above.  Registered
// handlers are dropped; the host stays attached.
void PowerOn(Machine& machine);

}  // namespace pelu::pc

#endif  // PELU_PC_MACHINE_H_
