/*
 * Keeps one position that Seek sets and Read advances; each Read checks it against the current
 * length, so bytes cut between calls give a short or empty read.
 */
#include "dictfile/memory_data_file.h"

#include <cstring>

namespace pelu {

bool MemoryDataFile::Seek(uint32_t offset) {
  if (closed_) return false;
  ++seeks_;
  offset_ = offset;
  return true;
}

int32_t MemoryDataFile::Read(void* dest, int32_t size) {
  if (closed_ || size < 0) return -1;
  ++reads_;
  if (offset_ >= bytes_.size()) return 0;
  // Cannot wrap: the check above leaves offset_ below the size.
  uint64_t left = bytes_.size() - offset_;
  int32_t n = left < static_cast<uint64_t>(size) ? static_cast<int32_t>(left) : size;
  if (n > 0) std::memcpy(dest, bytes_.data() + offset_, static_cast<size_t>(n));
  offset_ += static_cast<uint64_t>(n);
  return n;
}

int64_t MemoryDataFile::Size() {
  if (closed_) return -1;
  return static_cast<int64_t>(bytes_.size());
}

}  // namespace pelu
