// Definition text as the data file stores it: printable characters and the
// one-byte text codes.  A stored definition never holds a code character for
// itself, so text is cleaned of them before it is coded.
#ifndef PELU_BUILDER_DEFINITION_TEXT_H_
#define PELU_BUILDER_DEFINITION_TEXT_H_

#include <string>
#include <string_view>

namespace pelu {

// True for a character that may stand in a definition as itself: printable
// ASCII other than the code characters and "~".
bool IsPlainTextChar(char c);

// Rewrites what may not be stored: brackets and braces become parentheses,
// "_" a space, "\" "/", "@" "at", "<" and ">" words; "~" and bytes outside
// printable ASCII are dropped; runs of spaces are closed up.
std::string CleanText(std::string_view text);

// The shortest coding of text (which must hold only plain text characters).
std::string EncodeText(std::string_view text);

// Expands every code byte.
std::string ExpandText(std::string_view coded);

}  // namespace pelu

#endif  // PELU_BUILDER_DEFINITION_TEXT_H_
