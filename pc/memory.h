// The 1 MiB of real-mode memory and segment:offset addressing.
//
// Every address is a segment and a 16-bit offset; the linear address is
// segment * 16 + offset, taken modulo 1 MiB (the address line above bit 19 is
// not modelled).  A word is two bytes, low byte first; its second byte lies at
// offset + 1 within the same segment, so a word at offset FFFFh wraps to offset
// 0.  No address can reach outside the memory.
#ifndef PELU_PC_MEMORY_H_
#define PELU_PC_MEMORY_H_

#include <cstdint>
#include <memory>

namespace pelu::pc {

// A real-mode far pointer.  In memory (an interrupt vector, a saved pointer)
// it is stored offset first, then segment.
struct FarPtr {
  uint16_t segment = 0;
  uint16_t offset = 0;
  friend bool operator==(const FarPtr&, const FarPtr&) = default;
};

inline constexpr uint32_t kMemorySize = 1u << 20;

inline constexpr uint32_t LinearAddress(uint16_t segment, uint16_t offset) {
  return ((static_cast<uint32_t>(segment) << 4) + offset) & (kMemorySize - 1);
}

class Memory {
 public:
  // All bytes 0.  The block comes zeroed from the allocator, which for a
  // block this size maps fresh pages: only the pages a program touches are
  // ever made, so a machine costs little until it is used.
  Memory();
  void Clear();  // all bytes 0 again

  uint8_t Read8(uint16_t segment, uint16_t offset) const {
    return bytes_[LinearAddress(segment, offset)];
  }
  void Write8(uint16_t segment, uint16_t offset, uint8_t value) {
    bytes_[LinearAddress(segment, offset)] = value;
  }
  uint16_t Read16(uint16_t segment, uint16_t offset) const;
  void Write16(uint16_t segment, uint16_t offset, uint16_t value);
  FarPtr ReadFar(uint16_t segment, uint16_t offset) const;
  void WriteFar(uint16_t segment, uint16_t offset, FarPtr value);

  // Copies between the memory and a host buffer, byte for byte as if one at
  // a time, with the offset wrapping inside the segment as above.
  void CopyOut(uint16_t segment, uint16_t offset, uint8_t* out, uint32_t count) const;
  void CopyIn(uint16_t segment, uint16_t offset, const uint8_t* in, uint32_t count);

 private:
  struct Free {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t[], Free> bytes_;
};

}  // namespace pelu::pc

#endif  // PELU_PC_MEMORY_H_
