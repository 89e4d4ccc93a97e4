// The mark the results panel shows for each MatchGrade, and the text shown
// when a look-up finds nothing.
#ifndef PELU_WINDOW_MATCH_MARK_H_
#define PELU_WINDOW_MATCH_MARK_H_

#include <iterator>

#include "lookup/look_up_state.h"

namespace pelu {

// Indexed by MatchGrade.  Three characters each; none has no mark.
inline constexpr const char* MatchMark[] = {
    // mark     grade
    "",     // none
    "*  ",  // weak
    "** ",  // close
    "***",  // exact
    " ! ",  // overflow
};
static_assert(std::size(MatchMark) == kGradeOverflow + 1);

inline constexpr const char* kNothingFound = "  ?  ";

// The mark for a grade, kNothingFound for none or a value out of range.
inline const char* MatchMarkText(int16_t grade) {
  return grade > kGradeNone && grade <= kGradeOverflow ? MatchMark[grade] : kNothingFound;
}

}  // namespace pelu

#endif  // PELU_WINDOW_MATCH_MARK_H_
