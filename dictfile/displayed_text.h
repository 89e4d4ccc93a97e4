// Bytes from a data file, a text source or the command line as a message or
// a listing for people shows them: control characters as a backslash and
// three octal digits, so that no such text can send the terminal a control
// sequence; every other byte as it is, so that letters beyond ASCII (UTF-8 or
// one byte each) stay readable.  Control characters are the bytes below 20h,
// 7Fh, and the C1 controls 80h-9Fh, both as a UTF-8 character (C2h 80h-9Fh)
// and as a byte that is not part of a well-formed UTF-8 character.
#ifndef PELU_DICTFILE_DISPLAYED_TEXT_H_
#define PELU_DICTFILE_DISPLAYED_TEXT_H_

#include <cstdio>
#include <string>
#include <string_view>

namespace pelu {

std::string DisplayedText(std::string_view bytes);

// The most of outside input (an argument, a line) that a message quotes, in
// bytes: a message about a 100 KB argument stays one readable line.
inline constexpr size_t kQuotedBytes = 60;

// The part of bytes that a message quotes: all of them when they are at
// most kQuotedBytes, else a shorter start that ends before a UTF-8
// character that would not fit whole, and more is set.
std::string_view QuotedPart(std::string_view bytes, bool& more);

// DisplayedText of bytes' QuotedPart, with "..." after it when it is cut.
std::string QuotedText(std::string_view bytes);

// The same written to out; NUL bytes inside bytes are shown, not ends.
// Returns the number of bytes written.
size_t WriteDisplayedText(std::string_view bytes, std::FILE* out);

}  // namespace pelu

#endif  // PELU_DICTFILE_DISPLAYED_TEXT_H_
