/*
 * Checks that powering on a used machine gives the same state as building a new one: it dirties
 * one machine, resets it, and compares it with a fresh one.
 */
#include "pc/machine.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pc/interrupts.h"

namespace pelu::pc {
namespace {

void Nothing(Machine&, Registers&, void*) {}

// A machine used and powered on again is the same as a new one, every byte.
TEST(Machine, PowerOnAfterUseEqualsANewMachine) {
  Machine used;
  // Each linear address is split into paragraph and remainder, so 997 (3E5h) becomes 003E:0005.
  // The odd step makes the writes fall on varying offsets within a paragraph.
  for (uint32_t a = 0; a < kMemorySize; a += 997) {
    used.memory.Write8(static_cast<uint16_t>(a >> 4), static_cast<uint16_t>(a & 15), 0xA5);
  }
  RegisterHandler(used, FarPtr{0x1234, 0x0010}, Nothing, nullptr, "test");
  used.cpu.interruptsEnabled = false;
  PowerOn(used);
  const Machine fresh;
  uint8_t a[0x10000], b[0x10000];
  for (uint32_t segment = 0; segment < 0x10000; segment += 0x1000) {
    used.memory.CopyOut(static_cast<uint16_t>(segment), 0, a, sizeof a);
    fresh.memory.CopyOut(static_cast<uint16_t>(segment), 0, b, sizeof b);
    ASSERT_EQ(0, std::memcmp(a, b, sizeof a)) << "segment " << segment;
  }
  EXPECT_EQ(used.handlerCount, fresh.handlerCount);
  EXPECT_TRUE(used.cpu.interruptsEnabled);
}

}  // namespace
}  // namespace pelu::pc
