// Writing the server's side of the dictionary protocol: status lines, and
// text blocks whose lines are dot-stuffed and end with a line holding one
// dot.  Every line the server sends is written here: each ends with CR LF,
// keeps within the protocol's 1024 bytes, and holds only text characters
// (IsText), whatever the dictionary, a file name or the host name holds.
#ifndef PELU_DICTSERVER_ANSWER_H_
#define PELU_DICTSERVER_ANSWER_H_

#include <string>
#include <string_view>

namespace pelu {

// A line of text may hold 1021 bytes: with the extra dot of the stuffing
// and CR LF that makes 1024.  Longer lines are cut into pieces this long.
inline constexpr size_t kMaxTextLine = 1021;
// A status line's text after "CODE ", so that with CR LF it makes 1024.
inline constexpr size_t kMaxStatusText = 1018;

// Appends to a client's output.
class Answer {
 public:
  explicit Answer(std::string& out) : out_(out) {}

  // "CODE text" and CR LF.  A byte that is not part of a text character
  // (a line break among them) is sent as "?", so that no headword or name can
  // end the line early or reach the client's terminal as a control; text past
  // kMaxStatusText is cut.
  void Status(int code, std::string_view text);

  // One line of a text block; a line beginning with a dot gets another.
  // Line breaks in text (LF, CR LF) start new lines, and a byte that is not
  // part of a text character (IsText) is sent as "?", so that what the client
  // reads is UTF-8 text whatever the dictionary holds.
  void Line(std::string_view text);

  // The block's end: a line holding one dot.
  void EndText();

  // The quoted form of a word in a status or text line: in double quotes,
  // with backslashes before double quotes and backslashes.
  static std::string Quoted(std::string_view word);

 private:
  void OneLine(std::string_view text);
  // text with every byte that is not part of a text character as "?".
  void AppendText(std::string_view text);
  // text cut to at most most bytes, not inside a character.
  static std::string_view CutWhereCharacterEnds(std::string_view text, size_t most);

  std::string& out_;
};

}  // namespace pelu

#endif  // PELU_DICTSERVER_ANSWER_H_
