// How familiar a word is to the people who type it: a class from its place in
// a list of the words written most often (suggest/familiarity_words.inc), so
// that between two forms at the same cost of slips the one people write more
// often comes first ("teh": the, before teach and teeth).
#ifndef PELU_SUGGEST_FAMILIARITY_H_
#define PELU_SUGGEST_FAMILIARITY_H_

#include <cstdint>

namespace pelu {

// Classes grow by kFamiliarityPerDoubling each time the word's place in the
// list doubles: 0 the commonest word, about 190 the last listed.
inline constexpr int kFamiliarityPerDoubling = 12;
// The class of a word the list does not hold.
inline constexpr uint8_t kUnfamiliar = 255;

// The class of a word in lower-case letters (length bytes); for a phrase of
// words the list holds, a class below its rarest word's.  Builds its table
// on first use; thread-safe.
uint8_t FamiliarityOf(const char* letters, int length);

}  // namespace pelu

#endif  // PELU_SUGGEST_FAMILIARITY_H_
