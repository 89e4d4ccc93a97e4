// The state of a resident copy: what the installer records, the counters of
// the hooks, and what a pop-up saves of the program it interrupts.  One
// struct, so that a test can install into a fresh machine with a fresh one.
#ifndef PELU_RESIDENT_RESIDENT_STATE_H_
#define PELU_RESIDENT_RESIDENT_STATE_H_

#include <cstdint>

#include "pc/machine.h"

namespace pelu {

// The value an installed copy leaves in a user vector, read as a far pointer
// 4605:5289 (segment in the high word).  It is never used as an address.
inline constexpr uint32_t ResidentMarker = 0x46055289u;

// The routine run at each pop-up.  It returns when the user is done and
// leaves the screen and the cursor as it found them.
using PopUpRoutine = void (*)(void* context);

// The program as DOS started it: the segment of its PSP and the top of its
// stack.
struct ProgramStart {
  uint16_t psp = 0;
  pc::FarPtr stackTop;
};

struct ResidentState {
  // 1 from the moment a hook has claimed the check until it has finished,
  // with or without a pop-up.
  uint16_t PopUpActive = 0;
  // BIOS video (10h) and disk (13h) calls in progress.
  uint16_t VideoBusy = 0;
  uint16_t DiskBusy = 0;

  // Recorded by the installer.
  uint16_t hotKeyMask = 0;
  PopUpRoutine popUpRoutine = nullptr;
  void* popUpContext = nullptr;
  uint16_t ownPsp = 0;
  pc::FarPtr ownDta;
  pc::FarPtr inDosAddress;
  pc::FarPtr pspPlaces[2];
  int16_t pspPlaceCount = 0;  // 0 to 2
  pc::FarPtr ownStackTop;
  pc::FarPtr previousIdle;      // 28h
  pc::FarPtr previousDisk;      // 13h
  pc::FarPtr previousVideo;     // 10h
  pc::FarPtr previousKeyboard;  // 09h

  // Recorded by each pop-up for the program it interrupts.
  pc::FarPtr interruptedStack;
  pc::FarPtr interruptedCtrlC;          // 23h
  pc::FarPtr interruptedCriticalError;  // 24h
  pc::FarPtr interruptedCtrlBreak;      // 1Bh
  pc::FarPtr interruptedKeyboard;       // 09h
  pc::FarPtr interruptedDta;

  // Pop-ups run so far; for the host and the tests.
  uint32_t popUps = 0;
};

}  // namespace pelu

#endif  // PELU_RESIDENT_RESIDENT_STATE_H_
