#include "dictfile/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pelu {

PosixDataFile::~PosixDataFile() { Close(); }

bool PosixDataFile::Open(const char* path) {
  Close();
  offset_ = 0;
  openError_ = 0;
  // Without blocking, so that a FIFO in the file's place (which would wait
  // for a writer) is seen and refused at once.
  int fd;
  do {
    fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    openError_ = errno;
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    openError_ = errno;
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    openError_ = kNotRegularFile;
    ::close(fd);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  return true;
}

const char* PosixDataFile::OpenError() const {
  if (openError_ == kNotRegularFile) return "not a regular file";
  return std::strerror(openError_);
}

// The offset is kept here and given to every pread: a seek costs no system
// call, and the scan seeks back after every chunk.
bool PosixDataFile::Seek(uint32_t offset) {
  if (fd_ < 0) return false;
  offset_ = offset;
  return true;
}

int32_t PosixDataFile::Read(void* dest, int32_t size) {
  if (fd_ < 0 || size < 0) return -1;
  // pread() may return less than asked before the end of the file (signals,
  // special files); keep going so that a short count means the end.
  char* out = static_cast<char*>(dest);
  int32_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd_, out + done, static_cast<size_t>(size - done),
                        static_cast<off_t>(offset_ + static_cast<uint64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && done == 0) return -1;
    if (n <= 0) break;
    done += static_cast<int32_t>(n);
  }
  offset_ += static_cast<uint64_t>(done);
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

bool ReadWholeFile(DataFile& file, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const int64_t size = file.Size();
  if (size <= 0 || size >= (int64_t{1} << 30)) return false;
  bytes.resize(static_cast<size_t>(size));
  if (!file.Seek(0) || file.Read(bytes.data(), static_cast<int32_t>(size)) != size) {
    bytes.clear();
    return false;
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  text.clear();
  char buffer[1 << 16];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

}  // namespace pelu
