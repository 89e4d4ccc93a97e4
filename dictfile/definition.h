// The current entry's definition: copied out of its slots, with the offset at
// which it is shown on two lines, then expanded from its one-byte text codes.
// The rules are described in doc/datafile.md ("Definition text" and
// "Continuation digits"); entries and slotsAvailable as in dictfile/entry.h.
#ifndef PELU_DICTFILE_DEFINITION_H_
#define PELU_DICTFILE_DEFINITION_H_

#include <cstdint>

#include "dictfile/layout.h"

namespace pelu {

// DefinitionBuffer and DefinitionSplit.
struct DefinitionBuffer {
  // Zero-terminated, at most 101 characters.
  char text[kDefinitionBufferSize] = {};
  // DefinitionSplit: 0 for one line; else an offset into the expanded text,
  // which is shown as the characters before it and the characters after it
  // (the character at the offset belongs to neither line).  0 to 89, never
  // negative.  Only a corrupt file gives an offset at or beyond the text's
  // end; readers stop at the text's zero byte.
  int16_t split = 0;
};

// Copies the entry's definition text into def.text (not yet expanded), leaving
// out the continuation headers, and sets def.split from the continuation
// digits of a three-slot entry ("9" as the first digit means no split).  Only
// the entry's own slots are read: an entry cut short by slotsAvailable, or a
// third slot that does not begin with a digit, gives split 0.  The copy stops
// at 101 characters.
void SplitEntry(const char* head, int16_t slotsAvailable, DefinitionBuffer& def);

// Replaces, in place, every code byte of def.text by the text it stands for.
// Text beyond 101 characters is cut off (a sound file never has any).
void ExpandDefinition(DefinitionBuffer& def);

// The length that the zero-terminated text would have once expanded, without
// a cut.  For checking files.
int16_t ExpandedLength(const char* text);

}  // namespace pelu

#endif  // PELU_DICTFILE_DEFINITION_H_
