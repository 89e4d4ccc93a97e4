// Writing the fixed parts of a data file (doc/datafile.md, "Regions"): the
// header's words and the bucket index's entries, little-endian, as the
// loader reads them.  pelu-mkdict's builder and the tests' dictionary
// builder both write through these, so the two cannot drift apart.
#ifndef PELU_DICTFILE_FILE_WRITER_H_
#define PELU_DICTFILE_FILE_WRITER_H_

#include <cstdint>
#include <string>

#include "dictfile/layout.h"

namespace pelu {

// The header's words that a writer sets; the others are 0.
struct FileHeaderWords {
  uint16_t bucketCount = 0;   // word 0: N, the bucket index's entries
  uint16_t slotCount = 0;     // word 1: the entry area's slots
  uint16_t entryCount = 0;    // word 2: the entries (low 16 bits)
  uint16_t extraEndings = 0;  // word 5: M, the ending records of group 3
};

// Appends one 16-bit word, low byte first.
void AppendWord(uint16_t value, std::string& out);
// Appends the header's kHeaderSize bytes.
void AppendHeader(const FileHeaderWords& header, std::string& out);
// Appends one bucket index entry: the bucket's number and its first slot.
void AppendBucketEntry(uint16_t bucket, uint16_t firstSlot, std::string& out);

}  // namespace pelu

#endif  // PELU_DICTFILE_FILE_WRITER_H_
