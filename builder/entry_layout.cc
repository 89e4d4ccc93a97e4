#include "builder/entry_layout.h"

#include "builder/form_encoding.h"
#include "dictfile/slot_writer.h"

namespace pelu {
namespace {

// Stream bytes (the entry without its continuation headers) that an entry
// of n slots holds, and the part of them that the marker walk reads: the
// last two bytes of the last slot lie beyond it.
int StreamBytes(int slots) { return kSlotSize * slots - 2 * (slots - 1); }
int MarkerEnd(int slots) { return StreamBytes(slots) - 2; }

}  // namespace

int DefinitionRoom(int headword_length, int marker_length, int slots) {
  int end = marker_length > 0 ? MarkerEnd(slots) : StreamBytes(slots);
  return end - (headword_length + 1) - 1 - marker_length;
}

bool LayOutEntry(const EntryContent& entry, int slots, std::string& bytes) {
  // WriteEntrySlots refuses a slot count or split it cannot store.
  if (static_cast<int>(entry.headword.size()) + 1 > kSlotSize) return false;
  const int marker_length = static_cast<int>(entry.markers.size());
  if (static_cast<int>(entry.definition.size()) >
      DefinitionRoom(static_cast<int>(entry.headword.size()), marker_length, slots))
    return false;

  std::string stream = entry.headword;
  stream += '\0';
  stream += entry.definition;
  stream += '\0';
  for (uint8_t m : entry.markers) stream += static_cast<char>(m);
  if (marker_length > 0 && static_cast<int>(stream.size()) < MarkerEnd(slots))
    stream += static_cast<char>(kEndOfMarkers);

  return WriteEntrySlots(stream, slots, entry.split, bytes);
}

int SlotsNeeded(const EntryContent& entry) {
  std::string bytes;
  for (int slots = entry.split != 0 ? 3 : 1; slots <= kMaxEntrySlots; ++slots)
    if (LayOutEntry(entry, slots, bytes)) return slots;
  return 0;
}

}  // namespace pelu
