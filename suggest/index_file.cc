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
  // Only these two spellings are cut off: "a.Dat" becomes "a.Dat.sug".
  if (n >= 4 && (path.compare(n - 4, 4, ".dat") == 0 || path.compare(n - 4, 4, ".DAT") == 0)) {
    path.resize(n - 4);
  }
  return path + ".sug";
}

bool WriteIndexFile(const SuggestIndex& index, const char* path, std::string& error) {
  // Built in memory, or mapped from a file.
  const char* bytes = index.block.empty() ? static_cast<const char*>(index.mapping.data)
                                          : reinterpret_cast<const char*>(index.block.data());
  const size_t size = index.block.empty() ? index.mapping.size : index.block.size() * 8;
  if (size == 0) {
    error = "no index to write";
    return false;
  }
  return ReplaceFile(path, std::string_view(bytes, size), error);
}

namespace {

// Maps the whole file at path.  A mapping, unlike a copy, costs a process
// that suggests for one word only the pages it reads; a program that cuts
// the file later cannot bring the reader down (suggest/guarded_mapping.h).
IndexFileResult MapIndexFile(const char* path, GuardedMapping& mapping) {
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
  const bool mapped = MapGuarded(fd, static_cast<size_t>(st.st_size), mapping);
  close(fd);
  return mapped ? IndexFileResult::Loaded : IndexFileResult::Missing;
}

}  // namespace

IndexFileResult LoadIndexFile(const Dictionary& dict, const char* path, SuggestIndex& index,
                              uint64_t vocabulary) {
  ClearIndex(index);
  const IndexFileResult read = MapIndexFile(path, index.mapping);
  if (read != IndexFileResult::Loaded) {
    ClearIndex(index);
    return read;
  }
  if (!AttachBlock(index.mapping.data, index.mapping.size, index)) {
    ClearIndex(index);
    return IndexFileResult::Damaged;
  }
  uint64_t fingerprint;
  if (!DictionaryFingerprint(dict, fingerprint) || index.fingerprint != fingerprint ||
      index.slotCount != dict.header.slotCount ||
      (vocabulary != kAnyVocabulary && index.vocabulary != vocabulary)) {
    ClearIndex(index);
    return IndexFileResult::Stale;
  }
  index.endings = dict.endings;
  return IndexFileResult::Loaded;
}

}  // namespace pelu
