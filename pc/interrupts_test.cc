/*
 * Checks the vector table, the handler table and the passing of calls along a chain of hooks. Most
 * of the tests put CountAndChain in front of the BIOS's interrupt 10h handler and look at what the
 * hook recorded and at the state left after the call. The others look at a fresh machine, an
 * address without a handler and a full table.
 */
#include "pc/interrupts.h"

#include <gtest/gtest.h>

#include "pc/bios_data.h"

namespace pelu::pc {
namespace {

// A hook in the DOS manner: counts the calls, notes whether interrupts were
// off on entry, and passes the call on to the handler it replaced.
struct CountingHook {
  FarPtr previous;
  int calls = 0;
  bool interruptsOffOnEntry = false;
  uint8_t lastFunction = 0;
};

void CountAndChain(Machine& m, Registers& regs, void* context) {
  auto* hook = static_cast<CountingHook*>(context);
  ++hook->calls;
  hook->interruptsOffOnEntry = !m.cpu.interruptsEnabled;
  hook->lastFunction = regs.ah();
  CallHandler(m, hook->previous, regs);
}

TEST(Interrupts, FreshMachineHasBiosVectorsAndFreeUserVectors) {
  Machine m;
  // The int(v) in the message is needed because a uint8_t would be printed as a character.
  for (uint8_t v : {0x09, 0x10, 0x16}) {
    EXPECT_NE(FindHandler(m, GetVector(m, v)), nullptr) << "vector " << int(v);
  }
  for (int v = 0x60; v <= 0x67; ++v) {
    EXPECT_EQ(GetVector(m, static_cast<uint8_t>(v)), (FarPtr{0, 0}));
  }
}

TEST(Interrupts, HookSeesTheCallAndPassesItOn) {
  Machine m;
  CountingHook hook;
  // The old vector must be read before SetVector; read afterwards, it would be the hook's own
  // address and the hook would call itself without end.
  hook.previous = GetVector(m, 0x10);
  const FarPtr at{0x1234, 0x0100};
  ASSERT_TRUE(RegisterHandler(m, at, CountAndChain, &hook, "test:hook"));
  SetVector(m, 0x10, at);

  Registers regs;
  regs.set_ah(0x02);
  regs.set_bh(0);
  regs.dx = 0x0C28;  // row 12, column 40
  Interrupt(m, 0x10, regs);

  EXPECT_EQ(hook.calls, 1);
  EXPECT_EQ(hook.lastFunction, 0x02);
  EXPECT_TRUE(hook.interruptsOffOnEntry);
  EXPECT_TRUE(m.cpu.interruptsEnabled);  // the caller's state is back
  EXPECT_EQ(m.memory.Read16(kBiosDataSegment, kCursorPositions), 0x0C28);  // the BIOS ran
}

TEST(Interrupts, CallerWithInterruptsOffGetsThemOffBack) {
  Machine m;
  CountingHook hook;
  hook.previous = GetVector(m, 0x10);
  const FarPtr at{0x1234, 0x0100};
  RegisterHandler(m, at, CountAndChain, &hook, "test:hook");
  SetVector(m, 0x10, at);
  m.cpu.interruptsEnabled = false;
  Registers regs;
  Interrupt(m, 0x10, regs);
  // The hook and the BIOS handler both ran, so the flag went through two nested saves and
  // restores.
  EXPECT_FALSE(m.cpu.interruptsEnabled);
}

TEST(Interrupts, VectorWithoutHandlerReturnsAndIsCounted) {
  Machine m;
  Registers regs;
  regs.ax = 0x1234;
  Interrupt(m, 0x60, regs);  // 0000:0000, nothing there
  EXPECT_EQ(regs.ax, 0x1234);
  EXPECT_EQ(m.unhandledCalls, 1u);
}

TEST(Interrupts, RegisteringTheSameAddressReplacesTheHandler) {
  Machine m;
  CountingHook first, second;
  first.previous = second.previous = GetVector(m, 0x10);
  const FarPtr at{0x2000, 0};
  RegisterHandler(m, at, CountAndChain, &first, "first");
  // Taken after the first registration, so an equal count later means that the entry was reused
  // and not added.
  const int count = m.handlerCount;
  RegisterHandler(m, at, CountAndChain, &second, "second");
  EXPECT_EQ(m.handlerCount, count);
  SetVector(m, 0x10, at);
  Registers regs;
  Interrupt(m, 0x10, regs);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);
}

TEST(Interrupts, HandlerTableHasAFixedCapacity) {
  Machine m;
  // Counting starts from the handlers a fresh machine already has. The count is also the offset,
  // which makes each address new; a repeated address would be replaced, succeed every time and
  // keep the loop from ending.
  int registered = m.handlerCount;
  while (RegisterHandler(m, FarPtr{0x3000, static_cast<uint16_t>(registered)}, CountAndChain,
                         nullptr, "filler")) {
    ++registered;
  }
  EXPECT_EQ(registered, kMaxHandlers);
}

}  // namespace
}  // namespace pelu::pc
