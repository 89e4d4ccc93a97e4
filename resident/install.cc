/*
 * Makes the running program resident and gives the pop-up code access to DOS's current PSP.
 * InstallResident puts the marker in a user vector, fills the shared ResidentState, registers the
 * hook addresses and only then points the vectors at them; a failure after the marker was set
 * takes it out again. FindPspPlaces needs ownPsp and inDosAddress in the state first, and
 * ReadCurrentPsp and WriteCurrentPsp then work through the places it recorded.
 */
#include "resident/install.h"

#include <cstdio>

#include "pc/interrupts.h"
#include "resident/dos_calls.h"
#include "resident/hooks.h"

namespace pelu {
namespace {

// The high word becomes the segment: 46055289h gives 4605:5289.
constexpr pc::FarPtr MarkerPointer(uint32_t marker) {
  return pc::FarPtr{static_cast<uint16_t>(marker >> 16), static_cast<uint16_t>(marker)};
}

struct HookEntry {
  uint16_t offset;  // in the code segment
  pc::InterruptHandler handler;
  const char* name;
};

// One row per HookIndex, in its order.
// clang-format off
constexpr HookEntry kHooks[] = {
    // offset  handler              name
    {0x0103,   KeyboardHook,        "pelu:int09"},
    {0x0190,   VideoHook,           "pelu:int10"},
    {0x01C0,   DiskHook,            "pelu:int13"},
    {0x01F0,   IdleHook,            "pelu:int28"},
    {0x0260,   BreakIgnore,         "pelu:break"},
    {0x0262,   CriticalErrorIgnore, "pelu:int24"},
};
// clang-format on
static_assert(sizeof(kHooks) / sizeof(kHooks[0]) == kHookCount);

// Ties each address to its handler with state as the context. No vector changes here, so after a
// failure the caller has just the marker to take out.
bool PlaceHooks(pc::Machine& machine, ResidentState& state, uint16_t psp) {
  for (int i = 0; i < kHookCount; ++i) {
    if (!pc::RegisterHandler(machine, HookAddress(psp, i), kHooks[i].handler, &state,
                             kHooks[i].name)) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The PSP takes 100h bytes, or 10h paragraphs, so PSP 0A00h puts the keyboard hook at 0A10:0103.
// hook must be from 0 to kHookCount - 1, as it indexes kHooks directly.
pc::FarPtr HookAddress(uint16_t psp, int hook) {
  return pc::FarPtr{static_cast<uint16_t>(psp + 0x10), kHooks[hook].offset};
}

// Works in 32-bit linear addresses: PSP 0A00h and stack top 1B8F:0FF6 give 1C8E6h - A000h = 128E6h
// bytes, more than 16 bits can hold.
uint16_t ResidentParagraphs(const ProgramStart& program) {
  const uint32_t pspStart = static_cast<uint32_t>(program.psp) << 4;
  const uint32_t top = pc::LinearAddress(program.stackTop.segment, program.stackTop.offset);
  // A stack top below the PSP would wrap the unsigned difference to a huge size, so it counts as
  // no image.
  const uint32_t image = top > pspStart ? top - pspStart : 0;
  const uint32_t paragraphs = (image + 15) / 16 + kPopUpHeapParagraphs;
  return paragraphs > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(paragraphs);
}

uint16_t InstallResident(pc::Machine& machine, ResidentState& state, const ProgramStart& program,
                         PopUpRoutine routine, void* routineContext, uint16_t hotKeyMask,
                         uint32_t marker) {
  const pc::FarPtr markerPointer = MarkerPointer(marker);
  // The whole range is searched for the marker before a free vector is picked, since the marker
  // may stand above a vector that is free.
  for (int v = kFirstUserVector; v <= kLastUserVector; ++v) {
    if (DosGetVector(machine, static_cast<uint8_t>(v)) == markerPointer)
      return kInstallAlreadyResident;
  }
  int markerVector = -1;
  for (int v = kFirstUserVector; v <= kLastUserVector && markerVector < 0; ++v) {
    if (DosGetVector(machine, static_cast<uint8_t>(v)) == pc::FarPtr{}) markerVector = v;
  }
  if (markerVector < 0) return kInstallNoFreeVector;
  DosSetVector(machine, static_cast<uint8_t>(markerVector), markerPointer);
  // A marker left behind would make every later start report a copy that
  // is not there.
  if (DosMajorVersion(machine) < 2) {
    DosSetVector(machine, static_cast<uint8_t>(markerVector), pc::FarPtr{});
    return kInstallDosTooOld;
  }

  state.hotKeyMask = hotKeyMask;
  state.popUpRoutine = routine;
  state.popUpContext = routineContext;
  state.ownPsp = program.psp;
  state.ownDta = DosGetDta(machine);
  state.inDosAddress = DosInDosAddress(machine);
  FindPspPlaces(machine, state);

  if (!PlaceHooks(machine, state, program.psp)) {
    DosSetVector(machine, static_cast<uint8_t>(markerVector), pc::FarPtr{});
    return kInstallNoRoomForHooks;
  }
  // The old vectors must be read before the new ones are set, or a hook would keep its own address
  // as the previous handler and call itself without end.
  state.previousIdle = DosGetVector(machine, 0x28);
  state.previousDisk = DosGetVector(machine, 0x13);
  state.previousVideo = DosGetVector(machine, 0x10);
  state.previousKeyboard = DosGetVector(machine, 0x09);
  DosSetVector(machine, 0x28, HookAddress(program.psp, kIdleHookAt));
  DosSetVector(machine, 0x13, HookAddress(program.psp, kDiskHookAt));
  DosSetVector(machine, 0x10, HookAddress(program.psp, kVideoHookAt));
  DosSetVector(machine, 0x09, HookAddress(program.psp, kKeyboardHookAt));

  state.ownStackTop = program.stackTop;
  const uint16_t paragraphs = ResidentParagraphs(program);
  // The run time's exit-time clean-up, without ending the process.
  std::fflush(nullptr);
  DosStayResident(machine, 0, paragraphs);
  return kInstallDone;
}

void FindPspPlaces(pc::Machine& machine, ResidentState& state) {
  state.pspPlaceCount = 0;
  // Both bounds are linear addresses taken in 16 bits, as offsets in
  // segment 0000h.
  uint16_t probe = static_cast<uint16_t>(state.inDosAddress.segment << 4);
  const pc::FarPtr lists = DosListOfLists(machine);
  const uint16_t firstMcb =
      machine.memory.Read16(lists.segment, static_cast<uint16_t>(lists.offset - 2));
  const uint16_t limit = static_cast<uint16_t>(firstMcb << 4);
  const uint16_t own = state.ownPsp;
  const uint16_t marked = static_cast<uint16_t>(own + 1);
  while (probe < limit && state.pspPlaceCount < 2) {
    if (machine.memory.Read16(0, probe) == own) {
      // A word that merely happens to equal the PSP stays the same after this call; one where DOS
      // keeps the current PSP becomes own + 1.
      DosSetPsp(machine, marked);
      if (machine.memory.Read16(0, probe) == marked) {
        state.pspPlaces[state.pspPlaceCount++] = pc::FarPtr{0, probe};
      }
      // Put back before the next probe, because the second place is recognised by holding own, not
      // marked.
      DosSetPsp(machine, own);
    }
    ++probe;  // byte steps: a place may lie at an odd address
  }
}

uint16_t ReadCurrentPsp(const pc::Machine& machine, const ResidentState& state) {
  if (state.pspPlaceCount <= 0) return 0;
  const pc::FarPtr at = state.pspPlaces[0];
  return machine.memory.Read16(at.segment, at.offset);
}

void WriteCurrentPsp(pc::Machine& machine, const ResidentState& state, uint16_t psp) {
  for (int i = 0; i < state.pspPlaceCount && i < 2; ++i) {
    machine.memory.Write16(state.pspPlaces[i].segment, state.pspPlaces[i].offset, psp);
  }
}

}  // namespace pelu
