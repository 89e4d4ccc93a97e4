#include "lookup/look_up_state.h"

namespace pelu {

void ClearLookUpState(LookUpState& state) {
  state.KomKonStart = 0;
  state.EntryCount = 0;
  state.SecondPass = 0;
  state.FirstPassBucket = 0;
  state.MatchGrade = kGradeNone;
  state.SecondPassCount = 0;
  state.FirstPassCount = 0;
}

}  // namespace pelu
