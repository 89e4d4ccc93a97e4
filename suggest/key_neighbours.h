// Which letters lie next to each other on a US keyboard, where a finger that
// slips lands.
#ifndef PELU_SUGGEST_KEY_NEIGHBOURS_H_
#define PELU_SUGGEST_KEY_NEIGHBOURS_H_

namespace pelu {

// True when a and b (lower-case letters) are different keys that touch: on
// the same row side by side, or on the rows above and below.
bool KeysAdjacent(char a, char b);

}  // namespace pelu

#endif  // PELU_SUGGEST_KEY_NEIGHBOURS_H_
