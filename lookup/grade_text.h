// What each MatchGrade is called: the mark the results panel shows beside
// the word (or the text for a look-up that finds nothing), and the words the
// DICT server puts beside a sound-alike find.
#ifndef PELU_LOOKUP_GRADE_TEXT_H_
#define PELU_LOOKUP_GRADE_TEXT_H_

#include <cstdint>
#include <iterator>

#include "lookup/look_up_state.h"

namespace pelu {

struct GradeText {
  const char* mark;   // three characters; none has no mark
  const char* words;  // empty for an exact find or none
};

// Indexed by MatchGrade.
inline constexpr GradeText kGradeTexts[] = {
    // mark   words                      grade
    {"", ""},                            // none
    {"*  ", "weak match"},               // weak
    {"** ", "close match"},              // close
    {"***", ""},                         // exact
    {" ! ", "weak match, one of many"},  // overflow: the candidates filled the buffer
};
static_assert(std::size(kGradeTexts) == kGradeOverflow + 1);

// The texts of a grade; those of none for a value out of range.
inline const GradeText& GradeTextOf(int16_t grade) {
  return kGradeTexts[grade > kGradeNone && grade <= kGradeOverflow ? grade : kGradeNone];
}

inline constexpr const char* kNothingFound = "  ?  ";

// The mark for a grade, kNothingFound for none or a value out of range.
inline const char* MatchMarkText(int16_t grade) {
  return grade > kGradeNone && grade <= kGradeOverflow ? GradeTextOf(grade).mark : kNothingFound;
}

}  // namespace pelu

#endif  // PELU_LOOKUP_GRADE_TEXT_H_
