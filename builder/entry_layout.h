// Lays one entry out in its 30-byte slots: the coded headword, its zero, the
// coded definition, its zero, the marker list and its end byte, carried on
// through continuation slots that begin with a digit and a zero.
#ifndef PELU_BUILDER_ENTRY_LAYOUT_H_
#define PELU_BUILDER_ENTRY_LAYOUT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "dictfile/layout.h"
#include "dictfile/slot_writer.h"

namespace pelu {

inline constexpr int kMaxLineLength = 50;  // characters of one display line

struct EntryContent {
  std::string headword;          // coded
  std::string definition;        // coded text
  std::vector<uint8_t> markers;  // forms, then a capitalisation marker; no end byte
  int split = 0;                 // display split in the expanded text, 0 for one line
};

// Coded definition bytes that fit in an entry of slots slots beside a coded
// headword and a marker list of these lengths.
int DefinitionRoom(int headword_length, int marker_length, int slots);

// Writes the entry into bytes (30 * slots of them).  False when it does not
// fit, or when a split is asked of fewer than three slots or is not storable.
bool LayOutEntry(const EntryContent& entry, int slots, std::string& bytes);

// The fewest slots the entry fits in, 0 when not even three do.
int SlotsNeeded(const EntryContent& entry);

}  // namespace pelu

#endif  // PELU_BUILDER_ENTRY_LAYOUT_H_
