// Bucket number of a key, and the distances that rank candidate word forms.
#ifndef PELU_SOUNDKEY_KEY_DISTANCE_H_
#define PELU_SOUNDKEY_KEY_DISTANCE_H_

#include <cstdint>

namespace pelu {

// 0 to 28378, from the first three symbols of the key.
uint16_t BucketNumber(const char* key);

int16_t LetterDistance(const char* a, const char* b);
int16_t VowelWeight(const char* reduced);
int16_t CandidateDistance(const char* typedKey, const char* typedReduced, const char* candidateKey,
                          const char* candidateReduced);
// The same, for a caller that already has LetterDistance(typedKey,
// candidateKey).
int16_t CandidateDistance(int16_t keyDistance, const char* typedReduced,
                          const char* candidateReduced);

}  // namespace pelu

#endif  // PELU_SOUNDKEY_KEY_DISTANCE_H_
