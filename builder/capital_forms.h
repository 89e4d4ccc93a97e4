// Capitals of displayed headwords and forms, as the program puts them in.
#ifndef PELU_BUILDER_CAPITAL_FORMS_H_
#define PELU_BUILDER_CAPITAL_FORMS_H_

#include <string>
#include <vector>

namespace pelu {

// The strings as the program shows them with capitalisation type type (0 for
// none): words[0] the headword, the rest its forms, all lower case.
std::vector<std::string> DisplayWithCapitals(const std::vector<std::string>& words, int type);

// The first type 1 to 3 that shows lower as spelling, 0 when none does.
int CapitalisationTypeFor(const std::string& lower, const std::string& spelling);

// The form as it should be shown beside a headword spelt so: the capitals of
// the spelling carried over where the form keeps the headword's letters.
// Empty when a capital would fall where the form differs.
std::string ExpectedFormDisplay(const std::string& spelling, const std::string& form);

}  // namespace pelu

#endif  // PELU_BUILDER_CAPITAL_FORMS_H_
