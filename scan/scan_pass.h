// One pass of the definition scan over the whole entry area, in file order,
// with the screen left to a listener: the window pages its hits, the query
// tool prints them.
#ifndef PELU_SCAN_SCAN_PASS_H_
#define PELU_SCAN_SCAN_PASS_H_

#include <cstdint>

#include "dictfile/definition.h"
#include "dictfile/dictionary.h"
#include "scan/scan_chunk.h"

namespace pelu {

class ScanListener {
 public:
  virtual ~ScanListener() = default;
  // One hit: currentWord holds its headword as displayed (prefix expanded,
  // capitalised), def its expanded definition and split.  The listener may
  // change def.
  virtual void ShowHit(const char* currentWord, DefinitionBuffer& def) = 0;
  // Asked after every entry, hit or not; true ends the pass.
  virtual bool AbortAfterEntry() = 0;
  // False for a listener whose AbortAfterEntry always answers false: the pass
  // then never asks it, and passes over the entries that cannot hold the
  // search text without visiting each one.
  virtual bool PollsAfterEveryEntry() const { return true; }
};

enum class ScanEnd {
  kEndOfFile = 0,
  kAborted = 1,
};

// The room for a hit's headword: 21 characters, the columns that the result
// lines leave for it, and the zero byte.
inline constexpr int16_t kScanWordCapacity = 22;

// What the pass works in: the chunk buffer (chunkRoom + 1 bytes; in the
// window the look-up's candidate buffer, kChunkBytes + 1 bytes: the scan
// leaves no candidates in it), the current word (capacity bytes with the zero
// byte, cut there) and the definition.  A chunk buffer with room for several
// chunks is filled by fewer, longer reads; the hits are the same.
struct ScanBuffers {
  char* chunk;
  char* currentWord;
  int16_t currentWordCapacity;
  DefinitionBuffer& def;
  int32_t chunkRoom = kChunkBytes;
};

// Reads the entry area from slot 0 to the end of the file in chunks of 350
// slots, matches every definition as stored with FindInText, and reports the
// hits in file order.  A read that fails or gives less than a slot ends the
// pass as the end of the file.
ScanEnd ScanPass(const Dictionary& dict, ScanBuffers& buffers, const char* searchText,
                 bool scanWholeWord, ScanListener& listener);

}  // namespace pelu

#endif  // PELU_SCAN_SCAN_PASS_H_
