/*
 * Implements the memory operations on one zeroed 1 MiB host block. Words are built from
 * single-byte accesses and far pointers from words, so the wrapping rules come from the byte
 * accessors and the 16-bit offset casts. Block copies take a fast path when the range is
 * contiguous in the host block and otherwise go byte by byte with the same result.
 */
#include "pc/memory.h"

#include <cstdlib>
#include <cstring>

namespace pelu::pc {
namespace {

// The bytes from (segment, offset) on lie in one piece of host memory: the
// offset does not wrap inside the segment, nor the address at 1 MiB.
bool InOnePiece(uint16_t segment, uint16_t offset, uint32_t count) {
  // Neither subtraction can underflow: an offset is at most FFFFh and a linear address is below 1
  // MiB. Offset FFF0h leaves 10h bytes in its segment, and FFFF:0000 leaves 10h bytes before the
  // top of memory.
  return count <= 0x10000u - offset && count <= kMemorySize - LinearAddress(segment, offset);
}

}  // namespace

// The block comes from calloc, so it has to go back through free and not through delete[].
void Memory::Free::operator()(uint8_t* p) const { std::free(p); }

Memory::Memory() : bytes_(static_cast<uint8_t*>(std::calloc(kMemorySize, 1))) {
  if (bytes_ == nullptr) std::abort();  // as a failed new would
}

void Memory::Clear() { std::memset(bytes_.get(), 0, kMemorySize); }

uint16_t Memory::Read16(uint16_t segment, uint16_t offset) const {
  const uint16_t high_offset = static_cast<uint16_t>(offset + 1);
  return static_cast<uint16_t>(Read8(segment, offset) | (Read8(segment, high_offset) << 8));
}

void Memory::Write16(uint16_t segment, uint16_t offset, uint16_t value) {
  Write8(segment, offset, static_cast<uint8_t>(value));
  Write8(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

FarPtr Memory::ReadFar(uint16_t segment, uint16_t offset) const {
  FarPtr p;
  p.offset = Read16(segment, offset);
  p.segment = Read16(segment, static_cast<uint16_t>(offset + 2));
  return p;
}

void Memory::WriteFar(uint16_t segment, uint16_t offset, FarPtr value) {
  Write16(segment, offset, value.offset);
  Write16(segment, static_cast<uint16_t>(offset + 2), value.segment);
}

void Memory::CopyOut(uint16_t segment, uint16_t offset, uint8_t* out, uint32_t count) const {
  if (InOnePiece(segment, offset, count)) {
    std::memcpy(out, &bytes_[LinearAddress(segment, offset)], count);
    return;
  }
  // The cast wraps the offset at 64 KiB for every byte, and Read8 wraps the linear address at 1
  // MiB.
  for (uint32_t i = 0; i < count; ++i) {
    out[i] = Read8(segment, static_cast<uint16_t>(offset + i));
  }
}

void Memory::CopyIn(uint16_t segment, uint16_t offset, const uint8_t* in, uint32_t count) {
  if (InOnePiece(segment, offset, count)) {
    std::memmove(&bytes_[LinearAddress(segment, offset)], in, count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    Write8(segment, static_cast<uint16_t>(offset + i), in[i]);
  }
}

}  // namespace pelu::pc
