#include "pc/memory.h"

namespace pelu::pc {

Memory::Memory() : bytes_(new uint8_t[kMemorySize]()) {}

void Memory::Clear() {
  for (uint32_t i = 0; i < kMemorySize; ++i) bytes_[i] = 0;
}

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
  for (uint32_t i = 0; i < count; ++i) {
    out[i] = Read8(segment, static_cast<uint16_t>(offset + i));
  }
}

void Memory::CopyIn(uint16_t segment, uint16_t offset, const uint8_t* in, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    Write8(segment, static_cast<uint16_t>(offset + i), in[i]);
  }
}

}  // namespace pelu::pc
