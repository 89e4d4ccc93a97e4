/*
 * Saves an index's block to a file and maps it back without copying. Loading checks the block's
 * shape first and then its fingerprint and slot count against the dictionary, since those can be
 * read only from a well-formed header.
 */
#include "suggest/index_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // A loaded index has its bytes in the mapping and an empty block; a built one has the reverse.
  const void* bytes = index.mapping != nullptr ? index.mapping : index.block.data();
  const size_t size = index.mapping != nullptr ? index.mappingSize : index.block.size() * 8;
  if (size == 0) {
    error = "no index to write";
    return false;
  }
  return ReplaceFile(path, std::string_view(static_cast<const char*>(bytes), size), error);
}

IndexFileResult LoadIndexFile(const Dictionary& dict, const char* path, SuggestIndex& index) {
  ClearIndex(index);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return IndexFileResult::Missing;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return IndexFileResult::Missing;
  }
  const size_t size = static_cast<size_t>(st.st_size);
  void* mapped = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  // The mapping stays valid after the descriptor is closed.
  close(fd);
  // An empty file cannot be mapped and counts as damaged.
  if (mapped == MAP_FAILED) return size > 0 ? IndexFileResult::Missing : IndexFileResult::Damaged;
  // Recorded before the checks, so that ClearIndex unmaps the file when one fails.
  index.mapping = mapped;
  index.mappingSize = size;
  if (!AttachBlock(mapped, size, index)) {
    ClearIndex(index);
    return IndexFileResult::Damaged;
  }
  if (index.fingerprint != DictionaryFingerprint(dict) ||
      index.slotCount != dict.header.slotCount) {
    ClearIndex(index);
    return IndexFileResult::Stale;
  }
  index.endings = dict.endings;
  return IndexFileResult::Loaded;
}

}  // namespace pelu
