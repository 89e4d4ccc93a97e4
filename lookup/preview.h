// The preview line of the results panel: the headword of the entry that the
// next forward browse step would show.
#ifndef PELU_LOOKUP_PREVIEW_H_
#define PELU_LOOKUP_PREVIEW_H_

#include "lookup/look_up_state.h"

namespace pelu {

// Fills PreviewText with the headword, expanded and capitalised, of the first
// entry after CurrentEntry among the FirstPassCount + SecondPassCount slots of
// the candidate buffer, wrapping round to the first entry after the last.
// Empty when the buffer holds fewer than two entries.  A headword longer than
// the preview line's 20 characters is cut there.
void BuildPreview(LookUpState& state);

}  // namespace pelu

#endif  // PELU_LOOKUP_PREVIEW_H_
