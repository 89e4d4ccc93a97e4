// Irregular verb forms whose base form is filed under a key of its own: a
// look-up of one of these words also reads the bucket of that key.
#ifndef PELU_DICTFILE_IRREGULAR_FORMS_H_
#define PELU_DICTFILE_IRREGULAR_FORMS_H_

#include <iterator>

namespace pelu {

struct IrregularForm {
  const char* word;
  bool wholeWord;   // the typed word equals word; else it begins with it
  const char* key;  // SoundKey of the base form, as stored
};

// Tried in order; the first row that fits is the only one read.
inline constexpr IrregularForm IrregularForms[] = {
    // {typed word, whole word, key}  base form
    {"went", true, "g"},       // go
    {"ate", true, "et"},       // eat
    {"came", true, "\x5B"},    // come: the code of "com"
    {"sang", true, "\x59g"},   // sing: the code of "sen", then g
    {"sung", true, "\x59g"},   // sing
    {"sank", true, "\x59k"},   // sink
    {"sunk", false, "\x59k"},  // sink, also for "sunken"
};
static_assert(std::size(IrregularForms) == 7);

}  // namespace pelu

#endif  // PELU_DICTFILE_IRREGULAR_FORMS_H_
