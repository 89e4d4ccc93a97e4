// A read-only mapping of a whole file that survives the file being cut.
//
// A process that maps a file dies of SIGBUS when it reads a page that
// another program has cut off the file (': > PELU.sug', or cp writing over
// it).  Pages of a guarded mapping that fault so are replaced by zero pages
// and the mapping is marked changed; the read then goes on, and sees zeros,
// which the index's reader takes as damage (its bounds checks hold for any
// bytes).  A fault anywhere else keeps its usual, fatal, meaning.
#ifndef PELU_SUGGEST_GUARDED_MAPPING_H_
#define PELU_SUGGEST_GUARDED_MAPPING_H_

#include <cstddef>

namespace pelu {

// How many guarded mappings one process may hold at once.
inline constexpr int kMaxGuardedMappings = 16;

struct GuardedMapping {
  const void* data = nullptr;
  size_t size = 0;
  int slot = -1;  // its place among the guarded mappings; -1 none
};

// Maps size bytes of the open file fd, read-only.  False (mapping left
// empty) when size is 0, the map fails or every place is taken.
bool MapGuarded(int fd, size_t size, GuardedMapping& mapping);
// Unmaps it; an empty mapping is left as it is.
void UnmapGuarded(GuardedMapping& mapping);
// True once a page of it was replaced because the file was cut under it.
bool GuardedMappingChanged(const GuardedMapping& mapping);

}  // namespace pelu

#endif  // PELU_SUGGEST_GUARDED_MAPPING_H_
