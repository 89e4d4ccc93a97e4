/*
 * Finds the parts of one entry by reading its bytes in place, with no copy and no state.
 * EntrySlots settles how many slots the entry owns, and the extent functions turn that into the
 * byte limits that the searches stay below. The limits differ by two bytes: FirstMarker stops at
 * the content end, while DefinitionStart and EntryCapitalisation go on to the slot extent.
 */
#include "dictfile/entry.h"

#include <cstring>

#include "dictfile/layout.h"

namespace pelu {
namespace {

uint8_t Byte(const char* p, int offset) { return static_cast<uint8_t>(p[offset]); }

bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }

}  // namespace

bool IsContinuationSlot(const char* slot) { return IsDigit(Byte(slot, 0)); }

int16_t EntrySlots(const char* head, int16_t slotsAvailable) {
  if (slotsAvailable <= 0) return 0;
  // The count is tested first, so the byte at offset 30 is read only when a second slot is there.
  if (slotsAvailable == 1 || !IsContinuationSlot(head + kSlotSize)) return 1;
  if (Byte(head, kSlotSize) == '1' || slotsAvailable == 2) return 2;
  return 3;
}

int16_t SlotExtent(const char* head, int16_t slotsAvailable) {
  return static_cast<int16_t>(kSlotSize * EntrySlots(head, slotsAvailable));
}

int16_t EntryExtent(const char* head, int16_t slotsAvailable) {
  const int16_t slots = EntrySlots(head, slotsAvailable);
  return slots == 0 ? 0 : static_cast<int16_t>(kSlotSize * slots - 2);
}

int16_t DefinitionStart(const char* head, int16_t slotsAvailable) {
  const int16_t limit = SlotExtent(head, slotsAvailable);
  const void* zero = limit > 0 ? std::memchr(head, 0, static_cast<size_t>(limit)) : nullptr;
  int16_t p = zero == nullptr ? limit : static_cast<int16_t>(static_cast<const char*>(zero) - head);
  if (p < limit) ++p;  // the headword's zero byte
  if (p < limit && Byte(head, p) == kTildeByte) ++p;
  return p;
}

int16_t FirstMarker(const char* head, int16_t slotsAvailable) {
  const int16_t end = EntryExtent(head, slotsAvailable);
  int16_t p = 0;
  // Headwords and definition text are nearly all bytes below 80h, and every
  // marker is above it: eight bytes without a high bit hold no marker.  Each
  // look-up seeks the markers of every entry it reads.
  static_assert(kFirstMarker >= 0x80);
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  for (uint64_t eight; p + 8 <= end; p = static_cast<int16_t>(p + 8)) {
    std::memcpy(&eight, head + p, sizeof eight);
    // The block that stops the loop may hold only bytes from 80h to E0h, so the byte loop goes on
    // from its start; it also takes the tail, such as offsets 24 to 27 when the end is 28.
    if ((eight & kHighBits) != 0) break;
  }
  while (p < end && Byte(head, p) < kFirstMarker) ++p;
  if (p >= end || Byte(head, p) == kEndOfMarkers) return 0;
  return p;
}

int16_t EntryCapitalisation(const char* head, int16_t slotsAvailable, int16_t start,
                            int16_t extent) {
  const int16_t own = SlotExtent(head, slotsAvailable);
  const int16_t limit = extent < own ? extent : own;
  int16_t p = start < 0 ? 0 : start;
  while (p < limit && Byte(head, p) < kFirstCapitalMarker) ++p;
  if (p >= limit) return 0;
  switch (Byte(head, p)) {
    case 0xFD:
      return 1;
    case 0xFE:
      return 2;
    case 0xFC:
      return 3;
    default:
      return 0;  // FFh
  }
}

}  // namespace pelu
