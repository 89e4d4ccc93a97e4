#include "dictfile/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pelu {

PosixDataFile::~PosixDataFile() { Close(); }

bool PosixDataFile::Open(const char* path) {
  Close();
  do {
    fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  return fd_ >= 0;
}

bool PosixDataFile::Seek(uint32_t offset) {
  if (fd_ < 0) return false;
  return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

int32_t PosixDataFile::Read(void* dest, int32_t size) {
  if (fd_ < 0 || size < 0) return -1;
  // read() may return less than asked before the end of the file (signals,
  // special files); keep going so that a short count means the end.
  char* out = static_cast<char*>(dest);
  int32_t done = 0;
  while (done < size) {
    ssize_t n = ::read(fd_, out + done, static_cast<size_t>(size - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done > 0 ? done : -1;
    if (n == 0) break;
    done += static_cast<int32_t>(n);
  }
  return done;
}

int64_t PosixDataFile::Size() {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

void PosixDataFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace pelu
