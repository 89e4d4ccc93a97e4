// The cost of turning a stored word form into a typed word: a weighted edit
// distance over deletions, insertions, substitutions and swaps of neighbours,
// each weighted by how often people make that slip (suggest/error_model.h).
#ifndef PELU_SUGGEST_EDIT_COST_H_
#define PELU_SUGGEST_EDIT_COST_H_

#include <cstdint>

namespace pelu {

// The longest strings EditCost compares; longer ones cost more than any limit.
inline constexpr int kMaxEditLength = 40;

// The cheapest sequence of slips that makes typed (typedLength bytes) out of
// form (formLength bytes), in the error model's units (about 100 for a common
// slip).  Stops early and returns limit + 1 once every way costs more than
// limit.
int32_t EditCost(const char* typed, int typedLength, const char* form, int formLength,
                 int32_t limit);

}  // namespace pelu

#endif  // PELU_SUGGEST_EDIT_COST_H_
