/*
 * Tests address arithmetic, byte order and wrapping of the memory model. Small cases write through
 * one address and read through another that should name the same byte. The copy test uses
 * single-byte writes as its reference, and the last test covers clearing.
 */
#include "pc/memory.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelu::pc {
namespace {

TEST(Memory, SegmentsOverlapEverySixteenBytes) {
  Memory mem;
  // 0040:0017 is linear 417h, and so is 0041:0007 (410h + 7). The low byte 06h lies there and the
  // high byte 80h one above.
  mem.Write16(0x0040, 0x0017, 0x8006);
  EXPECT_EQ(mem.Read16(0x0000, 0x0417), 0x8006);
  EXPECT_EQ(mem.Read8(0x0041, 0x0007), 0x06);
  EXPECT_EQ(mem.Read8(0x0041, 0x0008), 0x80);
}

TEST(Memory, WordAtTheSegmentEndWrapsInsideTheSegment) {
  Memory mem;
  // The low byte goes to linear 1FFFFh, the high byte back to 10000h and not on to 20000h.
  mem.Write16(0x1000, 0xFFFF, 0xBBAA);
  EXPECT_EQ(mem.Read8(0x1000, 0xFFFF), 0xAA);
  EXPECT_EQ(mem.Read8(0x1000, 0x0000), 0xBB);
}

TEST(Memory, AddressesAboveOneMebibyteWrapToZero) {
  Memory mem;
  // FFFF0h + 10h is 100000h, one past the last address, which the mask turns into 0.
  mem.Write8(0xFFFF, 0x0010, 0x5A);
  EXPECT_EQ(mem.Read8(0x0000, 0x0000), 0x5A);
}

TEST(Memory, FarPointerIsStoredOffsetFirst) {
  Memory mem;
  mem.WriteFar(0, 0x60 * 4, FarPtr{0x4605, 0x5289});
  EXPECT_EQ(mem.Read16(0, 0x180), 0x5289);
  EXPECT_EQ(mem.Read16(0, 0x182), 0x4605);
  EXPECT_EQ(mem.ReadFar(0, 0x180), (FarPtr{0x4605, 0x5289}));
}

// Copies wrap as single bytes do: inside the segment, and at 1 MiB.
TEST(Memory, CopiesWrapAsSingleBytesDo) {
  struct Case {
    uint16_t segment, offset;
    uint32_t count;
  };
  // The fourth case wraps twice: 8 bytes reach the segment's end, 16 more from offset 0 reach the
  // top of memory, and the last 8 land at linear 0.
  const Case cases[] = {
      {0xB800, 0x0000, 4000},  // the text page
      {0x1000, 0xFFF0, 0x40},  // past the segment's end
      {0xFFFF, 0x0000, 0x20},  // past 1 MiB
      {0xFFFF, 0xFFF8, 0x20},  // both
      {0x0000, 0x0000, 0x10000},
  };
  for (const Case& c : cases) {
    Memory copied, bytewise;
    std::vector<uint8_t> in(c.count), out(c.count);
    // Multiplying by the odd number 7 gives 256 different bytes before the pattern repeats, so
    // bytes copied to a slightly wrong place show up.
    for (uint32_t i = 0; i < c.count; ++i) in[i] = static_cast<uint8_t>(i * 7 + 1);
    copied.CopyIn(c.segment, c.offset, in.data(), c.count);
    for (uint32_t i = 0; i < c.count; ++i) {
      bytewise.Write8(c.segment, static_cast<uint16_t>(c.offset + i), in[i]);
    }
    // Compares the whole megabyte, not just the target range, so a stray write fails the test too.
    for (uint32_t a = 0; a < kMemorySize; a += 16) {
      for (uint16_t o = 0; o < 16; ++o) {
        ASSERT_EQ(copied.Read8(static_cast<uint16_t>(a >> 4), o),
                  bytewise.Read8(static_cast<uint16_t>(a >> 4), o))
            << c.segment << ":" << c.offset;
      }
    }
    copied.CopyOut(c.segment, c.offset, out.data(), c.count);
    EXPECT_EQ(out, in) << c.segment << ":" << c.offset;
  }
}

TEST(Memory, ClearZeroesEveryByte) {
  Memory mem;
  // Marks the first byte of memory, the last byte of the B800h text page (offset 3999) and the
  // last byte of memory.
  mem.Write8(0x0000, 0x0000, 1);
  mem.Write8(0xB800, 0x0F9F, 2);
  mem.Write8(0xFFFF, 0x000F, 3);
  mem.Clear();
  uint8_t all[0x10000];
  for (uint32_t segment = 0; segment < 0x10000; segment += 0x1000) {
    mem.CopyOut(static_cast<uint16_t>(segment), 0, all, sizeof all);
    for (uint8_t b : all) ASSERT_EQ(b, 0);
  }
}

}  // namespace
}  // namespace pelu::pc
