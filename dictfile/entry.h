// One dictionary entry in its slots: how many slots it takes, where its text
// and marker list lie, and its capitalisation marker.  The layout is described
// in doc/datafile.md ("Slots and entries").
//
// Every function takes the entry's head slot inside a buffer that also holds
// the slots after it, and slotsAvailable: the number of whole slots, from the
// head slot on, that the buffer really holds (for the look-up's candidate
// buffer, the slots filled minus the head slot's number).  An entry never
// extends past them: an entry whose continuation slots were not read (a read
// that stopped at the room left) counts only the slots that were read, and no
// function looks at a byte beyond slotsAvailable * 30.  With slotsAvailable 0
// or less there is no entry (extent 0, no marker, no capitalisation).
// Offsets are 0-based from the start of the head slot.
#ifndef PELU_DICTFILE_ENTRY_H_
#define PELU_DICTFILE_ENTRY_H_

#include <cstdint>

namespace pelu {

// A slot whose first byte is "0" to "9" continues the entry before it.
bool IsContinuationSlot(const char* slot);

// 1, 2 or 3: from the byte after the head slot ("1": 2 slots, another digit:
// 3 slots, else 1), cut to slotsAvailable; 0 when slotsAvailable <= 0.
int16_t EntrySlots(const char* head, int16_t slotsAvailable);

// The slot extent, 30 * EntrySlots: the end of the bytes that belong to the
// entry.  This is what callers pass to EntryCapitalisation.
int16_t SlotExtent(const char* head, int16_t slotsAvailable);

// The content end, 28, 58 or 88 (30 * EntrySlots - 2): the marker walk stays
// below it.  0 when there is no entry.
int16_t EntryExtent(const char* head, int16_t slotsAvailable);

// The offset of the definition text: after the headword's zero byte, and after
// a "~" that follows it.  At most the slot extent (a headword with no zero
// byte in the entry leaves an empty definition).
int16_t DefinitionStart(const char* head, int16_t slotsAvailable);

// The offset of the first byte of E1h or above before the content end, or 0
// when there is none or that byte is FFh (no word forms beyond the headword).
int16_t FirstMarker(const char* head, int16_t slotsAvailable);

// Searches from offset start up to, not including, offset extent (callers pass
// a slot extent: 30, 60 or 90; it is cut to the entry's own slots) for the
// first byte of FCh or above.  Returns the CapitalisationType: 1 for FDh, 2
// for FEh, 3 for FCh; 0 for FFh or when no such byte comes before the limit.
int16_t EntryCapitalisation(const char* head, int16_t slotsAvailable, int16_t start,
                            int16_t extent);

}  // namespace pelu

#endif  // PELU_DICTFILE_ENTRY_H_
