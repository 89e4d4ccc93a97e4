// Writing one entry into its slots: the entry's bytes (headword, its zero,
// definition, its zero, markers) run on from slot to slot past the two-byte
// header of each continuation slot, whose digits give the slot count and the
// display split.  The builder and the test dictionaries both write with it.
#ifndef PELU_DICTFILE_SLOT_WRITER_H_
#define PELU_DICTFILE_SLOT_WRITER_H_

#include <string>

namespace pelu {

// Whether a three-slot entry can store the split: 0 (one line) or 1 to 9 or
// 20 to 89.  The first digit 1 means two slots, so 10 to 19 have no digits.
bool SplitStorable(int split);

// The offset from the head slot of byte i (0-based) of an entry's bytes:
// the head slot holds 30 of them, each continuation slot 28.
int EntryByteOffset(int i);

// Writes the entry's bytes into out (30 * slots bytes, zero padded) with the
// continuation digits: "1" for two slots, "9" "0" or the split's two digits
// for three.  False, out untouched, when slots is not 1 to 3, the bytes do
// not fit, or a split is asked of fewer than three slots or is not storable.
bool WriteEntrySlots(const std::string& entryBytes, int slots, int split, std::string& out);

}  // namespace pelu

#endif  // PELU_DICTFILE_SLOT_WRITER_H_
