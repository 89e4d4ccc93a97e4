// How terminals lay out a character: two cells for the East Asian wide
// ones, none of its own for a combining mark.
#ifndef PELU_HOST_UNICODE_WIDTH_H_
#define PELU_HOST_UNICODE_WIDTH_H_

#include <cstdint>

namespace pelu::host {

bool IsWide(uint32_t c);
bool IsCombining(uint32_t c);

}  // namespace pelu::host

#endif  // PELU_HOST_UNICODE_WIDTH_H_
