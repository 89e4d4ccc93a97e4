// Headwords and forms between their letters and their coded form.
#ifndef PELU_BUILDER_CODED_WORD_H_
#define PELU_BUILDER_CODED_WORD_H_

#include <string>
#include <string_view>

namespace pelu {

// EncodePrefix of a lower-case word (at most 40 characters).
std::string CodeWord(std::string_view word);
// ExpandPrefix of a coded word (at most 40 characters).
std::string ExpandWord(std::string_view coded);

}  // namespace pelu

#endif  // PELU_BUILDER_CODED_WORD_H_
