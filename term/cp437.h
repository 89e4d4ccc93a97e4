// Code page 437 as the presenter sends it: the table (in dictfile/, which the
// tools share) and each glyph's UTF-8 form.
#ifndef PELU_TERM_CP437_H_
#define PELU_TERM_CP437_H_

#include <cstdint>

#include "dictfile/code_page.h"

namespace pelu::term {

inline constexpr const char16_t (&kCp437)[256] = kCodePage437;

// Writes the UTF-8 form of the glyph of byte b into out (at least 3 bytes,
// not terminated) and returns its length, 1 to 3.
int Cp437ToUtf8(uint8_t b, char* out);

}  // namespace pelu::term

#endif  // PELU_TERM_CP437_H_
