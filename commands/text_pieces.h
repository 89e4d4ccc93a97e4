// Reading a text for the spelling check: line by line, a long line in
// pieces cut at white space, so that memory stays bounded whatever the
// input (one huge line, a binary file).
#ifndef PELU_COMMANDS_TEXT_PIECES_H_
#define PELU_COMMANDS_TEXT_PIECES_H_

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string_view>

namespace pelu {

// The most bytes of a line handed out at once.
inline constexpr size_t kMaxTextPiece = 64 * 1024;

struct TextPiece {
  std::string_view text;  // without the newline
  size_t line;            // 1-based
  size_t lineOffset;      // bytes of the line before text
  bool lineEnds;          // the last piece of its line
};

// Calls take for each piece of in, in order.  A piece of a long line ends
// after its last white space (or at kMaxTextPiece when there is none); the
// rest begins the next piece.  Reads in's descriptor directly, taking each
// line as soon as it is there.  False (errno set) when reading failed; the
// pieces before were handed out.
bool ForEachTextPiece(std::FILE* in, const std::function<void(const TextPiece&)>& take);

// The UTF-16 code units of bytes taken as UTF-8; a byte that is not part of
// a well-formed character counts one.
size_t Utf16Length(std::string_view bytes);
// The characters (code points) of bytes, counted the same way.
size_t CharacterCount(std::string_view bytes);

}  // namespace pelu

#endif  // PELU_COMMANDS_TEXT_PIECES_H_
