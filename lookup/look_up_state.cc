/*
 * Drops a look-up result by zeroing its counts and flags; buffer contents stay, but CandidateSlots
 * becomes 0.
 */
#include "lookup/look_up_state.h"

namespace pelu {

void ClearLookUpState(LookUpState& state) {
  state.KomKonStart = false;
  state.EntryCount = 0;
  state.SecondPass = false;
  state.FirstPassBucket = 0;
  state.MatchGrade = kGradeNone;
  state.SecondPassCount = 0;
  state.FirstPassCount = 0;
}

}  // namespace pelu
