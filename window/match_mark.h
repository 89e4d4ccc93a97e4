// The text shown beside the word after a look-up: the grade's mark, or the
// text for a look-up that finds nothing.
#ifndef PELU_WINDOW_MATCH_MARK_H_
#define PELU_WINDOW_MATCH_MARK_H_

#include <cstdint>

#include "lookup/grade_text.h"

namespace pelu {

inline constexpr const char* kNothingFound = "  ?  ";

// The mark for a grade, kNothingFound for none or a value out of range.
inline const char* MatchMarkText(int16_t grade) {
  return grade > kGradeNone && grade <= kGradeOverflow ? GradeTextOf(grade).mark : kNothingFound;
}

}  // namespace pelu

#endif  // PELU_WINDOW_MATCH_MARK_H_
