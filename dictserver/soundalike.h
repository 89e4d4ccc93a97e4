// The window's look-up for a word a client sent, and the order of the other
// candidates it read: each entry in the candidate buffer is scored as the
// look-up scores word forms, against the typed word's key and, when the
// word was respelt, against the second key too.
#ifndef PELU_DICTSERVER_SOUNDALIKE_H_
#define PELU_DICTSERVER_SOUNDALIKE_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "dictfile/dictionary.h"
#include "lookup/look_up_state.h"

namespace pelu {

// True when the input field would take word as it is: a letter first, then
// letters, apostrophes, spaces and hyphens, at most 20 characters.  Only
// such a word is looked up; the field would change any other.
bool IsFieldWord(std::string_view word);

// Looks word up (a field word) in state.  Returns the grade; the result is
// in state as LookUp leaves it.
int16_t LookUpWord(const Dictionary& dict, LookUpState& state, std::string_view word);

// After LookUpWord found something: the head slots of the candidate buffer,
// the look-up's result first, then every other entry with a word form that
// scores above 0, the best first (ties in buffer order).
std::vector<int16_t> RankedCandidates(LookUpState& state, const Dictionary& dict,
                                      std::string_view word);

}  // namespace pelu

#endif  // PELU_DICTSERVER_SOUNDALIKE_H_
