/*
 * Copies the text page into console.savedPage and back; held is set after the copy and decides
 * whether a restore writes at all.
 */
#include "console/saved_page.h"

namespace pelu {

int16_t SaveScreen(Console& console) {
  SavedPage& saved = console.savedPage;
  // Leaves held alone, so a page saved earlier could still be restored.
  if (saved.heapExhausted) return 2;
  console.machine.memory.CopyOut(pc::TextPageSegment(console.machine), 0, saved.bytes,
                                 pc::kTextPageBytes);
  saved.held = true;
  return 0;
}

int16_t RestoreScreen(Console& console, bool release) {
  SavedPage& saved = console.savedPage;
  if (!saved.held) return 0;
  console.machine.memory.CopyIn(pc::TextPageSegment(console.machine), 0, saved.bytes,
                                pc::kTextPageBytes);
  if (release) saved.held = false;
  return 0;
}

}  // namespace pelu
