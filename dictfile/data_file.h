// The few file operations the dictionary needs: open read-only, seek, read,
// close, and the file's size (for the loading checks).  The engine reads
// through DataFile only, so tests can hand it an in-memory file
// (dictfile/memory_data_file.h) and pelu and the tools a file on the host.
#ifndef PELU_DICTFILE_DATA_FILE_H_
#define PELU_DICTFILE_DATA_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace pelu {

class DataFile {
 public:
  virtual ~DataFile() = default;

  // Moves to an absolute offset.  False when the file is closed or the offset
  // cannot be reached; a seek past the end succeeds and later reads give 0.
  virtual bool Seek(uint32_t offset) = 0;

  // Reads up to size bytes from the current offset and moves past them.
  // Returns the number of bytes read: fewer than size only at the end of the
  // file or on an error, -1 when nothing could be read because of an error.
  virtual int32_t Read(void* dest, int32_t size) = 0;

  // The length of the file in bytes, or -1 when it is not known.
  virtual int64_t Size() = 0;

  // Idempotent; after it every operation fails.
  virtual void Close() = 0;
};

// A host file opened read-only, bytes as stored.
class PosixDataFile : public DataFile {
 public:
  PosixDataFile() = default;
  ~PosixDataFile() override;
  PosixDataFile(const PosixDataFile&) = delete;
  PosixDataFile& operator=(const PosixDataFile&) = delete;

  // False when the path cannot be opened for reading or names no regular
  // file (a FIFO, a device, a directory: never waited on), and OpenError
  // tells why.  A file already open is closed first.
  bool Open(const char* path);
  bool IsOpen() const { return fd_ >= 0; }
  // Why the last Open failed, for people: the system's reason, or "not a
  // regular file".
  const char* OpenError() const;
  bool RefusedAsNotRegular() const { return openError_ == kNotRegularFile; }

  bool Seek(uint32_t offset) override;
  int32_t Read(void* dest, int32_t size) override;
  int64_t Size() override;
  void Close() override;

 private:
  static constexpr int kNotRegularFile = -1;
  int fd_ = -1;
  uint64_t offset_ = 0;  // where the next read starts
  int openError_ = 0;    // errno of the last failed Open, or kNotRegularFile
};

// The whole file into bytes, for a reader that goes over it many times (a
// batch of look-ups, the dictionary server).  False, with bytes empty, when
// the size is unknown, 0 or 1 GiB or more (the 16-bit slot count keeps a
// sound file near 2 MB), or it does not read whole.
bool ReadWholeFile(DataFile& file, std::vector<uint8_t>& bytes);

// The whole file at path into text, for the builder's sources (WordNet's
// files, text sources, lists).  False when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& text);

}  // namespace pelu

#endif  // PELU_DICTFILE_DATA_FILE_H_
