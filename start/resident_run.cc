/*
 * Turns the hot-key letters into a mask, shows the resident notice and installs the pop-up routine
 * under that mask. On success control passes to the platform, which returns when the session ends;
 * on failure a box or an error line is shown, then a reason if the environment supplied vectors.
 */
#include "start/resident_run.h"

#include "console/screens.h"
#include "pc/interrupts.h"
#include "resident/install.h"

namespace pelu {

// Traced: "/acx" sets 8 and 4, skips x and gives 000Ch; "/l" has one letter and gives the default
// 6.
uint16_t HotKeyMask(const char* hotKeyText) {
  uint16_t mask = 0;
  int16_t letters = 0;
  const char* c = hotKeyText;
  if (*c == '/') ++c;
  for (; *c != 0; ++c) {
    char letter = *c;
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    uint16_t bit = 0;
    switch (letter) {
      case 'R':
        bit = pc::kRightShiftHeld;
        break;
      case 'L':
        bit = pc::kLeftShiftHeld;
        break;
      case 'C':
        bit = pc::kCtrlHeld;
        break;
      case 'A':
        bit = pc::kAltHeld;
        break;
      case 'I':
        bit = pc::kInsertHeld;
        break;
      default:
        // Goes on with the next character of the for loop, so an unknown one is not counted.
        continue;
    }
    mask |= bit;
    // Counts letters, not distinct bits: "/ll" reaches two and yields 0002h, left Shift alone.
    letters = static_cast<int16_t>(letters + 1);
  }
  return letters < 2 ? kDefaultHotKeyMask : mask;
}

namespace {

// What in the environment made the installer refuse, if anything did.
void ExplainRefusal(uint16_t code, const ResidentRun& run) {
  const std::string given = run.platform.VectorsFromEnvironment();
  // Without vectors from the environment there is nothing to add to the report already made.
  if (given.empty()) return;
  if (code == kInstallAlreadyResident) {
    // The session passed its copy's address on to the shell it runs, so
    // this copy was started inside that session.
    std::fputs("pelu: Pelu already runs in this session; its hot key opens the window\n", run.err);
  } else if (code == kInstallNoFreeVector) {
    std::fprintf(run.err, "pelu: no user vector (60h to 67h) is free, all taken from %s\n",
                 given.c_str());
  } else {
    return;
  }
  std::fflush(run.err);
}

}  // namespace

int RunResident(const char* hotKeyText, ResidentRun& run) {
  const uint16_t mask = HotKeyMask(hotKeyText);
  // Drawing only fills the model's page; ShowNotices brings it to the terminal. Both come before
  // the install, so the notice appears even when that fails.
  DrawScreen(run.console, ScreenType::ResidentNotice);
  run.platform.ShowNotices();
  const uint16_t code = InstallResident(run.machine, run.state, run.program, run.popUp,
                                        run.popUpContext, mask, ResidentMarker);
  if (code == kInstallDone) return run.platform.RunAfterInstall();
  if (code == kInstallAlreadyResident) {
    DrawScreen(run.console, ScreenType::AlreadyResident);
    run.platform.ShowNotices();
  } else {
    std::fputs(kInstallError, run.out);
    std::fputs("\n", run.out);
    std::fflush(run.out);
  }
  ExplainRefusal(code, run);
  return 1;
}

}  // namespace pelu
