#include "suggest/index_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "dictfile/output_file.h"

namespace pelu {

std::string IndexFilePath(const char* dataPath) {
  std::string path = dataPath;
  const size_t n = path.size();
  if (n >= 4 && (path.compare(n - 4, 4, ".dat") == 0 || path.compare(n - 4, 4, ".DAT") == 0)) {
    path.resize(n - 4);
  }
  return path + ".sug";
}

bool WriteIndexFile(const SuggestIndex& index, const char* path, std::string& error) {
  const size_t size = index.block.size() * 8;
  if (size == 0) {
    error = "no index to write";
    return false;
  }
  return ReplaceFile(
      path, std::string_view(reinterpret_cast<const char*>(index.block.data()), size), error);
}

namespace {

// Reads the whole file at path into block, 8-byte aligned.  The copy is the
// index's own: a file that another program cuts or writes over later cannot
// reach a reader, as it could a mapping.  A file that changes size while it
// is read does not read whole.
IndexFileResult ReadIndexBytes(const char* path, std::vector<uint64_t>& block, size_t& size) {
  // Non-blocking, so that a FIFO in the file's place cannot hang the open.
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return IndexFileResult::Missing;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return IndexFileResult::Missing;
  }
  if (st.st_size <= 0 || static_cast<uint64_t>(st.st_size) > kMaxIndexFileBytes) {
    close(fd);
    return IndexFileResult::Damaged;
  }
  size = static_cast<size_t>(st.st_size);
  block.assign((size + 7) / 8, 0);
  char* out = reinterpret_cast<char*>(block.data());
  size_t done = 0;
  char extra;
  while (done < size) {
    const ssize_t n = read(fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool whole = done == size && read(fd, &extra, 1) == 0;
  close(fd);
  return whole ? IndexFileResult::Loaded : IndexFileResult::Damaged;
}

}  // namespace

IndexFileResult LoadIndexFile(const Dictionary& dict, const char* path, SuggestIndex& index) {
  ClearIndex(index);
  size_t size = 0;
  const IndexFileResult read = ReadIndexBytes(path, index.block, size);
  if (read != IndexFileResult::Loaded) {
    ClearIndex(index);
    return read;
  }
  if (!AttachBlock(index.block.data(), size, index)) {
    ClearIndex(index);
    return IndexFileResult::Damaged;
  }
  uint64_t fingerprint;
  if (!DictionaryFingerprint(dict, fingerprint) || index.fingerprint != fingerprint ||
      index.slotCount != dict.header.slotCount) {
    ClearIndex(index);
    return IndexFileResult::Stale;
  }
  index.endings = dict.endings;
  return IndexFileResult::Loaded;
}

}  // namespace pelu
