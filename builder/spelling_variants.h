// British and American spellings of one word.
#ifndef PELU_BUILDER_SPELLING_VARIANTS_H_
#define PELU_BUILDER_SPELLING_VARIANTS_H_

#include <string>

namespace pelu {

// Whether b is a's American spelling: a with one of the British patterns
// changed ("colour" and "color", "centre" and "center", "defence" and
// "defense", "anaemia" and "anemia", "programme" and "program").
bool SpellingVariants(const std::string& a, const std::string& b);

}  // namespace pelu

#endif  // PELU_BUILDER_SPELLING_VARIANTS_H_
