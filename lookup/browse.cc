/*
 * Steps through the candidate buffer to the nearest slot that starts an entry, then rebuilds the
 * displayed forms and definition from that slot. The search only reads the buffer; the state
 * changes once a head is found.
 */
#include "lookup/browse.h"

#include "dictfile/definition.h"
#include "lookup/word_forms.h"

namespace pelu {
namespace {

constexpr int kSlotBytes = 30;

// A zero first byte also counts as a head, so slotCount must not take in unfilled slots.
bool IsHead(const char* buffer, int16_t slot) {
  const uint8_t b = static_cast<uint8_t>(buffer[slot * kSlotBytes]);
  return !(b >= '0' && b <= '9');
}

}  // namespace

int16_t StepEntry(const char* buffer, int16_t slotCount, int16_t current,
                  BrowseDirection direction) {
  if (slotCount <= 0) return -1;
  // The loop moves before it tests, so the starting slot is tested last and a lone entry steps to
  // itself.
  int16_t slot = (current >= 0 && current < slotCount) ? current : 0;
  // One full round visits every slot once; finding no head in it ends the walk.
  for (int16_t step = 0; step < slotCount; ++step) {
    if (direction == BrowseDirection::Back) {
      slot = slot == 0 ? static_cast<int16_t>(slotCount - 1) : static_cast<int16_t>(slot - 1);
    } else {
      slot = slot == slotCount - 1 ? int16_t{0} : static_cast<int16_t>(slot + 1);
    }
    if (IsHead(buffer, slot)) return slot;
  }
  return -1;
}

int16_t CountEntries(const char* buffer, int16_t slotCount) {
  int16_t count = 0;
  for (int16_t slot = 0; slot < slotCount; ++slot) count += IsHead(buffer, slot) ? 1 : 0;
  return count;
}

bool StepToEntry(const Dictionary& dict, LookUpState& state, BrowseDirection direction) {
  const int16_t slots = CandidateSlots(state);
  const int16_t entry = StepEntry(state.CandidateBuffer, slots, state.CurrentEntry, direction);
  if (entry < 0) return false;
  state.CurrentEntry = entry;
  const char* head = state.CandidateBuffer + entry * kSlotBytes;
  // Bounds the entry by the slots left: head 4 of 6 leaves 2.
  const int16_t slotsAvailable = static_cast<int16_t>(slots - entry);
  state.FormCount = BuildForms(dict.endings, state, head, slotsAvailable, FormsFor::Display);
  SplitEntry(head, slotsAvailable, state.Definition);
  // Works in place on what SplitEntry has just written, so it must follow it.
  ExpandDefinition(state.Definition);
  return true;
}

}  // namespace pelu
