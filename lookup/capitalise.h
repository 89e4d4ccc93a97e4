// Capitals for display.  Headwords and word forms are held in lower case; an
// entry's capitalisation marker chooses one of three ways of putting capitals
// into the strings shown for it.
#ifndef PELU_LOOKUP_CAPITALISE_H_
#define PELU_LOOKUP_CAPITALISE_H_

#include <cstdint>

namespace pelu {

// 1: the first letter of each word form when the headword has a space, the
// letter after the first hyphen when it has one, else the whole headword;
// 2: the first letter of up to three parts; 3: names with particles.
// The marker bytes FDh, FEh and FCh select 1, 2 and 3.
enum CapitalisationType : int16_t {
  kCapitaliseWords = 1,
  kCapitaliseParts = 2,
  kCapitaliseName = 3,
};

// list holds count consecutive zero-terminated strings, the headword (already
// expanded into letters) first.  Only lower-case letters a to z are changed,
// and only inside the strings: lengths never change, and a position computed
// on the headword that falls at or past the end of a shorter string leaves
// that string alone.  A count below 1 or a type other than 1 to 3 changes
// nothing.
void Capitalise(char* list, int16_t type, int16_t count);

}  // namespace pelu

#endif  // PELU_LOOKUP_CAPITALISE_H_
