// UTF-8 encoding of one code point, for text the host sends to a terminal or
// reads back from a terminal model.
#ifndef PELU_TERM_UTF8_H_
#define PELU_TERM_UTF8_H_

#include <string>

namespace pelu::term {

// Appends the UTF-8 form of c; a value of 110000h or above appends nothing.
void AppendUtf8(char32_t c, std::string& out);

}  // namespace pelu::term

#endif  // PELU_TERM_UTF8_H_
