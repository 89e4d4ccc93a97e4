// The DOS functions the resident part calls, as interrupt 21h calls through
// the machine's vector (so that whatever hangs there sees them).
#ifndef PELU_RESIDENT_DOS_CALLS_H_
#define PELU_RESIDENT_DOS_CALLS_H_

#include <cstdint>

#include "pc/machine.h"

namespace pelu {

pc::FarPtr DosGetVector(pc::Machine& machine, uint8_t vector);                      // 35h
void DosSetVector(pc::Machine& machine, uint8_t vector, pc::FarPtr handler);        // 25h
pc::FarPtr DosGetDta(pc::Machine& machine);                                         // 2Fh
void DosSetDta(pc::Machine& machine, pc::FarPtr dta);                               // 1Ah
uint8_t DosMajorVersion(pc::Machine& machine);                                      // 30h
pc::FarPtr DosInDosAddress(pc::Machine& machine);                                   // 34h
pc::FarPtr DosListOfLists(pc::Machine& machine);                                    // 52h
void DosSetPsp(pc::Machine& machine, uint16_t psp);                                 // 50h
void DosStayResident(pc::Machine& machine, uint8_t exitCode, uint16_t paragraphs);  // 31h

}  // namespace pelu

#endif  // PELU_RESIDENT_DOS_CALLS_H_
