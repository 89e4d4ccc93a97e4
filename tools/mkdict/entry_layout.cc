#include "tools/mkdict/entry_layout.h"

#include "tools/mkdict/form_encoding.h"

namespace pelu {
namespace {

// Stream bytes (the entry without its continuation headers) that an entry
// of n slots holds, and the part of them that the marker walk reads: the
// last two bytes of the last slot lie beyond it.
int StreamBytes(int slots) { return kSlotSize * slots - 2 * (slots - 1); }
int MarkerEnd(int slots) { return StreamBytes(slots) - 2; }

int SlotOffset(int stream_index) {
  if (stream_index < kSlotSize) return stream_index;
  return stream_index + 2 * (1 + (stream_index - kSlotSize) / (kSlotSize - 2));
}

}  // namespace

int DefinitionRoom(int headword_length, int marker_length, int slots) {
  int end = marker_length > 0 ? MarkerEnd(slots) : StreamBytes(slots);
  return end - (headword_length + 1) - 1 - marker_length;
}

bool SplitStorable(int split) { return split >= 0 && split <= 89 && (split < 10 || split >= 20); }

bool LayOutEntry(const EntryContent& entry, int slots, std::string& bytes) {
  if (slots < 1 || slots > kMaxEntrySlots) return false;
  if (entry.split != 0 && (slots != 3 || !SplitStorable(entry.split))) return false;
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

  bytes.assign(static_cast<size_t>(kSlotSize * slots), '\0');
  for (size_t i = 0; i < stream.size(); ++i) bytes[SlotOffset(static_cast<int>(i))] = stream[i];
  if (slots == 2) {
    bytes[kSlotSize] = '1';
  } else if (slots == 3) {
    // A first digit of 9 means one line; "1" would mean two slots, so a
    // split of 10 to 19 has no digits.
    int split = entry.split;
    bytes[kSlotSize] = split == 0 ? '9' : static_cast<char>('0' + split / 10);
    bytes[2 * kSlotSize] = split == 0 ? '0' : static_cast<char>('0' + split % 10);
  }
  return true;
}

int SlotsNeeded(const EntryContent& entry) {
  std::string bytes;
  for (int slots = entry.split != 0 ? 3 : 1; slots <= kMaxEntrySlots; ++slots)
    if (LayOutEntry(entry, slots, bytes)) return slots;
  return 0;
}

}  // namespace pelu
