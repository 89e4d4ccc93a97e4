/*
 * Moves the look-up state to a neighbouring entry, then rebuilds the preview and redraws from it.
 */
#include "window/browse_display.h"

#include "lookup/preview.h"
#include "window/results_panel.h"

namespace pelu {

void BrowseStep(Console& console, const Dictionary& dict, LookUpState& state,
                BrowseDirection direction) {
  if (!StepToEntry(dict, state, direction)) return;
  // Taken before CountEntries changes EntryCount, because the choice for row 4 still needs it.
  const bool firstStep = state.EntryCount == 0;
  if (firstStep) state.EntryCount = CountEntries(state.CandidateBuffer, CandidateSlots(state));
  BuildPreview(state);
  ShowEntry(console, state, firstStep ? PanelRowFour::EntryCountBrowse : PanelRowFour::Unchanged);
}

}  // namespace pelu
