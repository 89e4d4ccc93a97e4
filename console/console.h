// The console: what every screen operation works on.  It names the PC model
// whose BIOS and text page the operations use, and holds the screen's own
// state: the colour scheme and the one saved page.
//
// Positions are (row, column) on the 80x25 page, both from 0.  No output
// operation clips: callers keep their strings inside the screen (writes past
// it land in video memory beyond the page, never outside the model).
#ifndef PELU_CONSOLE_CONSOLE_H_
#define PELU_CONSOLE_CONSOLE_H_

#include <cstdint>

#include "console/colour_scheme.h"
#include "pc/machine.h"
#include "pc/video_bios.h"

namespace pelu {

// The saved text page of SaveScreen: exactly one, 4000 bytes.
struct SavedPage {
  uint8_t bytes[pc::kTextPageBytes] = {};
  bool held = false;
  // Stands for a heap with no room left for the page: SaveScreen then fails.
  bool heapExhausted = false;
};

struct Console {
  explicit Console(pc::Machine& pc_machine) : machine(pc_machine) {}
  pc::Machine& machine;
  ColourScheme colours;
  SavedPage savedPage;
};

}  // namespace pelu

#endif  // PELU_CONSOLE_CONSOLE_H_
