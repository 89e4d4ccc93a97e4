/*
 * Exercises the DOS model through interrupt 21h, the way a program reaches it. A test builds a
 * DosMachine, which starts DOS and then a program with PSP 0A00h, fills a register set with
 * Function, and passes it to Call. Results are checked in the returned registers, in DOS's data in
 * memory or in the Dos struct. The last test adds a host and an idle handler that note InDOS while
 * function 08h waits.
 */
#include "pc/dos.h"

#include <gtest/gtest.h>

#include "pc/interrupts.h"
#include "pc/keyboard_bios.h"

namespace pelu::pc {
namespace {

// The interrupt 21h handler works on dos through its context pointer, so a DosMachine has to stay
// where it was built.
struct DosMachine {
  Machine machine;
  Dos dos;
  DosMachine() {
    EXPECT_TRUE(StartDos(machine, dos));
    StartProgram(machine, dos, 0x0A00, FarPtr{0x1000, 0xFFFE});
  }
  // regs is a copy: the caller's set keeps its inputs, and the results are only in the returned
  // one.
  Registers Call(Registers regs) {
    Interrupt(machine, 0x21, regs);
    return regs;
  }
  static Registers Function(uint8_t ah, uint8_t al = 0) {
    Registers regs;
    regs.set_ah(ah);
    regs.set_al(al);
    return regs;
  }
};

TEST(Dos, StartedProgramHasItsPspDtaAndStack) {
  DosMachine d;
  EXPECT_EQ(d.Call(DosMachine::Function(0x62)).bx, 0x0A00);
  EXPECT_EQ(d.Call(DosMachine::Function(0x51)).bx, 0x0A00);
  const Registers dta = d.Call(DosMachine::Function(0x2F));
  EXPECT_EQ((FarPtr{dta.es, dta.bx}), (FarPtr{0x0A00, 0x0080}));
  EXPECT_EQ(d.machine.cpu.stack, (FarPtr{0x1000, 0xFFFE}));
}

TEST(Dos, VectorsDtaAndPspThroughTheirFunctions) {
  DosMachine d;
  Registers set = DosMachine::Function(0x25, 0x61);
  set.ds = 0x4605;
  set.dx = 0x5289;
  d.Call(set);
  const Registers got = d.Call(DosMachine::Function(0x35, 0x61));
  EXPECT_EQ((FarPtr{got.es, got.bx}), (FarPtr{0x4605, 0x5289}));
  EXPECT_EQ(GetVector(d.machine, 0x61), (FarPtr{0x4605, 0x5289}));

  Registers dta = DosMachine::Function(0x1A);
  dta.ds = 0x2000;
  dta.dx = 0x0100;
  d.Call(dta);
  EXPECT_EQ(CurrentDta(d.machine), (FarPtr{0x2000, 0x0100}));

  Registers psp = DosMachine::Function(0x50);
  psp.bx = 0x0A01;
  // Function 50h writes both places, while 62h reads just the first, so the second has to be
  // checked in memory.
  d.Call(psp);
  EXPECT_EQ(d.machine.memory.Read16(kDosDataSegment, kPspPlace1), 0x0A01);
  EXPECT_EQ(d.machine.memory.Read16(kDosDataSegment, kPspPlace2), 0x0A01);
  EXPECT_EQ(d.Call(DosMachine::Function(0x62)).bx, 0x0A01);
}

TEST(Dos, AddressesOfItsData) {
  DosMachine d;
  const Registers indos = d.Call(DosMachine::Function(0x34));
  EXPECT_EQ((FarPtr{indos.es, indos.bx}), (FarPtr{kDosDataSegment, kInDosOffset}));
  const Registers lists = d.Call(DosMachine::Function(0x52));
  // The subtraction is done in int, and the cast brings it back to a 16-bit offset: 0026h - 2 =
  // 0024h.
  EXPECT_EQ(d.machine.memory.Read16(lists.es, static_cast<uint16_t>(lists.bx - 2)),
            kFirstMcbSegment);
  const Registers version = d.Call(DosMachine::Function(0x30));
  EXPECT_EQ(version.al(), 3);
  EXPECT_EQ(version.ah(), 30);
}

TEST(Dos, StayResidentRecordsTheExit) {
  DosMachine d;
  Registers tsr = DosMachine::Function(0x31, 0);
  tsr.dx = 5255;
  d.Call(tsr);
  EXPECT_TRUE(d.dos.stayedResident);
  EXPECT_EQ(d.dos.exitCode, 0);
  EXPECT_EQ(d.dos.keptParagraphs, 5255);
}

TEST(Dos, UnknownFunctionSetsCarry) {
  DosMachine d;
  const Registers r = d.Call(DosMachine::Function(0x99));
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 1);
  EXPECT_FALSE(d.Call(DosMachine::Function(0x30)).carry());
}

// Delivers 'a' on the second wait; notes InDOS at each wait.
class TwoWaits : public Host {
 public:
  int waits = 0;
  uint8_t inDos[2] = {};
  void WaitForKey(Machine& m) override {
    // The check keeps a third wait from writing past the two entries of inDos.
    if (waits < 2) inDos[waits] = InDosByte(m);
    if (++waits == 2) {
      RaiseKeyboardInterrupt(m, 0x1E);
      RaiseKeyboardInterrupt(m, 0x9E);
    }
  }
  void PollKeys(Machine&) override {}
};

struct IdleCounter {
  int calls = 0;
  uint8_t inDos = 0;
};

void CountIdle(Machine& m, Registers&, void* context) {
  auto* c = static_cast<IdleCounter*>(context);
  ++c->calls;
  c->inDos = InDosByte(m);
}

TEST(Dos, ConsoleInputWaitsWithInDosSetAndCallsTheIdleInterrupt) {
  DosMachine d;
  TwoWaits host;
  d.machine.host = &host;
  IdleCounter idle;
  RegisterHandler(d.machine, FarPtr{0x9000, 0}, CountIdle, &idle, "test:idle");
  SetVector(d.machine, 0x28, FarPtr{0x9000, 0});
  // Two rounds: idle call and wait without a key, then idle call and wait in which 'a' arrives.
  // Hence two calls of each.
  const Registers r = d.Call(DosMachine::Function(0x08));
  EXPECT_EQ(r.al(), 'a');
  EXPECT_EQ(host.waits, 2);
  EXPECT_EQ(idle.calls, 2);
  EXPECT_EQ(idle.inDos, 1);
  EXPECT_EQ(host.inDos[0], 1);
  EXPECT_EQ(InDosByte(d.machine), 0);
}

}  // namespace
}  // namespace pelu::pc
