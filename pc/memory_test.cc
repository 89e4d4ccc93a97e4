#include "pc/memory.h"

#include <gtest/gtest.h>

namespace pelu::pc {
namespace {

TEST(Memory, SegmentsOverlapEverySixteenBytes) {
  Memory mem;
  mem.Write16(0x0040, 0x0017, 0x8006);
  EXPECT_EQ(mem.Read16(0x0000, 0x0417), 0x8006);
  EXPECT_EQ(mem.Read8(0x0041, 0x0007), 0x06);
  EXPECT_EQ(mem.Read8(0x0041, 0x0008), 0x80);
}

TEST(Memory, WordAtTheSegmentEndWrapsInsideTheSegment) {
  Memory mem;
  mem.Write16(0x1000, 0xFFFF, 0xBBAA);
  EXPECT_EQ(mem.Read8(0x1000, 0xFFFF), 0xAA);
  EXPECT_EQ(mem.Read8(0x1000, 0x0000), 0xBB);
}

TEST(Memory, AddressesAboveOneMebibyteWrapToZero) {
  Memory mem;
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

}  // namespace
}  // namespace pelu::pc
