// The question both hosts ask the terminal when they take it over: does it
// speak the kitty keyboard protocol?  The protocol's query goes out with
// the device-attributes query behind it, which every terminal answers; an
// answer to the first before the second means yes.  Each host reads the
// answers with its own reader, so that keys typed meanwhile stay its own.
#ifndef PELU_TERM_KEYBOARD_QUERY_H_
#define PELU_TERM_KEYBOARD_QUERY_H_

#include <cstddef>
#include <functional>
#include <string>

namespace pelu::term {

inline constexpr char kKeyboardProtocolQuery[] = "\x1b[?u\x1b[c";
// Puts back the flags the terminal had before PushKeyboardFlags.
inline constexpr char kPopKeyboardFlags[] = "\x1b[<u";

// Turns on the protocol's flags (1 disambiguate, 2 event types, 4
// alternate keys, 8 every key as a report, 16 associated text), keeping the
// terminal's previous ones to be popped.
std::string PushKeyboardFlags(int flags);

// Hands every read from fd to feed until feed returns true (the answer it
// waits for has come) or waitMs have passed.  False when the input ended
// meanwhile (end of file or a read error).
bool ReadReplies(int fd, int waitMs, const std::function<bool(const char*, size_t)>& feed);

}  // namespace pelu::term

#endif  // PELU_TERM_KEYBOARD_QUERY_H_
