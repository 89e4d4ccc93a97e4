// A DataFile over bytes held in memory: a whole file read once (for a batch
// of look-ups), or test and fuzz input.  It counts the seeks and reads made
// through it, and its bytes may be changed or cut between calls (to model a
// file that changes after it was loaded).
#ifndef PELU_DICTFILE_MEMORY_DATA_FILE_H_
#define PELU_DICTFILE_MEMORY_DATA_FILE_H_

#include <cstdint>
#include <utility>
#include <vector>

#include "dictfile/data_file.h"

namespace pelu {

class MemoryDataFile : public DataFile {
 public:
  MemoryDataFile() = default;
  explicit MemoryDataFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::vector<uint8_t>& bytes() { return bytes_; }
  int seeks() const { return seeks_; }
  int reads() const { return reads_; }
  bool closed() const { return closed_; }

  bool Seek(uint32_t offset) override;
  int32_t Read(void* dest, int32_t size) override;
  int64_t Size() override;
  void Close() override { closed_ = true; }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t offset_ = 0;
  int seeks_ = 0;
  int reads_ = 0;
  bool closed_ = false;
};

}  // namespace pelu

#endif  // PELU_DICTFILE_MEMORY_DATA_FILE_H_
