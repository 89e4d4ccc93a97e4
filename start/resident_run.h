// The resident run: the hot-key mask from the option's letters, the resident
// notice, the installer with the pop-up routine, and the two failures.
#ifndef PELU_START_RESIDENT_RUN_H_
#define PELU_START_RESIDENT_RUN_H_

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "pc/bios_data.h"
#include "pc/machine.h"
#include "resident/resident_state.h"

namespace pelu {

// Ctrl and the left Shift key, the hot key unless two keys are named.
inline constexpr uint16_t kDefaultHotKeyMask = pc::kLeftShiftHeld | pc::kCtrlHeld;

// The mask over the keyboard flag word from the letters after the leading
// '/': R 0001h, L 0002h, C 0004h, A 0008h, I 8000h, in either case, every
// other character skipped.  Fewer than two recognised letters (a letter
// given twice counts twice) give 6, Ctrl and left Shift.
uint16_t HotKeyMask(const char* hotKeyText);

inline constexpr char kInstallError[] = "Error installing TSR function.\n";

// What the run needs of the platform around the model.
class ResidentPlatform {
 public:
  virtual ~ResidentPlatform() = default;
  // Shows the notices the page now holds on the terminal.
  virtual void ShowNotices() = 0;
  // The program has ended resident: runs whatever the session goes on with
  // until it ends, popping up through the hooks, and returns the exit status.
  virtual int RunAfterInstall() = 0;
  // The user vectors set from the environment before installing, as
  // "VARIABLE=value" in the form they were taken; empty when none were.
  virtual std::string VectorsFromEnvironment() const { return {}; }
};

struct ResidentRun {
  pc::Machine& machine;
  Console& console;
  ResidentState& state;
  ProgramStart program;
  PopUpRoutine popUp;
  void* popUpContext;
  ResidentPlatform& platform;
  std::FILE* out;  // standard output
  std::FILE* err;  // standard error
};

// Draws the resident notice and installs.  Returns the session's exit status
// once installed; 1 after the already-resident box (installer code 3) or the
// error line followed by an empty line (any other code).  Where vectors set
// from the environment made the installer refuse (codes 3 and 4), one line
// on standard error says so and names what was taken.
int RunResident(const char* hotKeyText, ResidentRun& run);

}  // namespace pelu

#endif  // PELU_START_RESIDENT_RUN_H_
