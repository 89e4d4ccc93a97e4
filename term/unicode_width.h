// How terminals lay out a character: two cells for the East Asian wide
// ones, none of its own for a combining mark.
#ifndef PELU_TERM_UNICODE_WIDTH_H_
#define PELU_TERM_UNICODE_WIDTH_H_

#include <cstdint>

namespace pelu::term {

bool IsWide(uint32_t c);
bool IsCombining(uint32_t c);

}  // namespace pelu::term

#endif  // PELU_TERM_UNICODE_WIDTH_H_
