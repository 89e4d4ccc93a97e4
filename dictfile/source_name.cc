#include "dictfile/source_name.h"

#include <cstring>

#include "dictfile/layout.h"

namespace pelu {

void ReadSourceName(DataFile& file, char (&name)[kMaxSourceName + 1]) {
  name[0] = '\0';
  char free[kHeaderOffset + 1] = {};
  if (!file.Seek(0)) return;
  const int32_t got = file.Read(free, kHeaderOffset);
  if (got <= 0) return;
  free[got] = '\0';  // a zero byte in the free area ends the search too
  const char* lead = std::strstr(free, kSourceLead);
  if (lead == nullptr) return;
  const char* from = lead + sizeof(kSourceLead) - 1;
  int n = 0;
  while (n < kMaxSourceName && IsSourceNameChar(from[n])) ++n;
  if (from[n] != '\r') return;  // not a whole line: names nothing
  std::memcpy(name, from, static_cast<size_t>(n));
  name[n] = '\0';
}

}  // namespace pelu
