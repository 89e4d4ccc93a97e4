/*
 * Lays an entry's bytes over up to three slots. The checks all run before out is assigned; then
 * EntryByteOffset places the bytes around the headers, and the digits go into those gaps last.
 */
#include "dictfile/slot_writer.h"

#include "dictfile/layout.h"

namespace pelu {

bool SplitStorable(int split) { return split >= 0 && split <= 89 && (split < 10 || split >= 20); }

int EntryByteOffset(int i) {
  if (i < kSlotSize) return i;
  // Byte 30 gives 30 + 2 * 1 = 32; byte 58 gives 58 + 2 * 2 = 62, past two headers.
  return i + 2 * (1 + (i - kSlotSize) / (kSlotSize - 2));
}

bool WriteEntrySlots(const std::string& entryBytes, int slots, int split, std::string& out) {
  if (slots < 1 || slots > kMaxEntrySlots) return false;
  if (split != 0 && (slots != 3 || !SplitStorable(split))) return false;
  if (!entryBytes.empty() &&
      EntryByteOffset(static_cast<int>(entryBytes.size()) - 1) >= kSlotSize * slots) {
    return false;
  }
  out.assign(static_cast<size_t>(kSlotSize * slots), '\0');
  for (size_t i = 0; i < entryBytes.size(); ++i) {
    out[static_cast<size_t>(EntryByteOffset(static_cast<int>(i)))] = entryBytes[i];
  }
  if (slots == 2) {
    out[kSlotSize] = '1';
  } else if (slots == 3) {
    out[kSlotSize] = split == 0 ? '9' : static_cast<char>('0' + split / 10);
    out[2 * kSlotSize] = split == 0 ? '0' : static_cast<char>('0' + split % 10);
  }
  return true;
}

}  // namespace pelu
