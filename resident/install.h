// Installing the program as a resident copy: the marker in a user vector,
// the hooks on 09h, 10h, 13h and 28h, and the stay-resident call, all through
// the DOS functions of interrupt 21h.
#ifndef PELU_RESIDENT_INSTALL_H_
#define PELU_RESIDENT_INSTALL_H_

#include <cstdint>

#include "pc/machine.h"
#include "resident/resident_state.h"

namespace pelu {

// What InstallResident returns.  A real DOS never returns from the
// stay-resident call; the model does (see pc/dos.h), and then the result is
// kInstallDone.  kInstallNoRoomForHooks belongs to the model alone: its table of
// handler addresses is full.
inline constexpr uint16_t kInstallDone = 0;
inline constexpr uint16_t kInstallDosTooOld = 2;
inline constexpr uint16_t kInstallAlreadyResident = 3;
inline constexpr uint16_t kInstallNoFreeVector = 4;
inline constexpr uint16_t kInstallNoRoomForHooks = 5;

// The user vectors searched for the marker and for a free place.
inline constexpr uint8_t kFirstUserVector = 0x60;
inline constexpr uint8_t kLastUserVector = 0x67;

// Paragraphs above the stack top kept for what a pop-up allocates (its
// 4000-byte screen copy among it).
inline constexpr uint32_t kPopUpHeapParagraphs = 504;

// Checks in this order: a vector of 60h-67h holding the marker (3), a free
// one to put it in (4), DOS 2.0 or later (2; the marker is taken out again).
// Then records the mask, the routine, the DTA, the InDOS address, the PSP
// places and the old vectors, hooks 28h, 13h, 10h and 09h, and ends through
// DOS function 31h keeping ResidentParagraphs.  Codes other than kInstallDone
// leave every vector as it was.  state must outlive the machine's hooks.
uint16_t InstallResident(pc::Machine& machine, ResidentState& state, const ProgramStart& program,
                         PopUpRoutine routine, void* routineContext, uint16_t hotKeyMask,
                         uint32_t marker);

// The paragraphs to keep from the start of the PSP: the image up to the
// stack top, rounded up, and kPopUpHeapParagraphs above it; at most FFFFh.
uint16_t ResidentParagraphs(const ProgramStart& program);

// Searches DOS's data, from the InDOS segment's linear address up to the
// first memory control block's, for the words that hold the current PSP:
// a word equal to the own PSP that follows a set-PSP call to own PSP + 1.
// Records at most two; leaves the current PSP as the own PSP.
void FindPspPlaces(pc::Machine& machine, ResidentState& state);

// Through the places found: ReadCurrentPsp gives the word at the first (0
// when there is none), WriteCurrentPsp writes every one.
uint16_t ReadCurrentPsp(const pc::Machine& machine, const ResidentState& state);
void WriteCurrentPsp(pc::Machine& machine, const ResidentState& state, uint16_t psp);

// Where the hooks stand: in the program's code segment, PSP + 10h.
pc::FarPtr HookAddress(uint16_t psp, int hook);
enum HookIndex {
  kKeyboardHookAt,
  kVideoHookAt,
  kDiskHookAt,
  kIdleHookAt,
  kBreakIgnoreAt,
  kCriticalErrorIgnoreAt,
  kHookCount
};

}  // namespace pelu

#endif  // PELU_RESIDENT_INSTALL_H_
