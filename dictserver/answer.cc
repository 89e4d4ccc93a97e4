/*
 * Turns status and text strings into protocol lines appended to the caller's string. Status cuts
 * its text once and drops the rest, while Line splits at line breaks and OneLine spreads an
 * overlong line over several. Both pass their bytes through AppendText, which puts one "?" for one
 * bad byte, so the limits set by the cut still hold.
 */
#include "dictserver/answer.h"

#include <cstdio>

#include "dictserver/command_words.h"

namespace pelu {

void Answer::Status(int code, std::string_view text) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d ", code);
  out_ += number;
  AppendText(CutWhereCharacterEnds(text, kMaxStatusText));
  out_ += "\r\n";
}

std::string_view Answer::CutWhereCharacterEnds(std::string_view text, size_t most) {
  if (text.size() <= most) return text;
  // With most 1021 and a two-byte character at offset 1020, text[1021] is its second byte, so the
  // cut moves back to 1020. Stopping at 1 keeps the piece non-empty; an empty one would make
  // OneLine loop forever.
  size_t size = most;
  while (size > 1 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  return text.substr(0, size);
}

void Answer::AppendText(std::string_view text) {
  while (!text.empty()) {
    const int length = TextCharLength(text);
    if (length == 0) {
      out_ += '?';
      text.remove_prefix(1);
    } else {
      out_.append(text.data(), static_cast<size_t>(length));
      text.remove_prefix(static_cast<size_t>(length));
    }
  }
}

void Answer::Line(std::string_view text) {
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    OneLine(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

void Answer::OneLine(std::string_view text) {
  // Tested last, so that an empty text still gives a blank line.
  do {
    const std::string_view piece = CutWhereCharacterEnds(text, kMaxTextLine);
    text.remove_prefix(piece.size());
    if (!piece.empty() && piece[0] == '.') out_ += '.';
    AppendText(piece);
    out_ += "\r\n";
  } while (!text.empty());
}

void Answer::EndText() { out_ += ".\r\n"; }

std::string Answer::Quoted(std::string_view word) {
  std::string q = "\"";
  for (const char c : word) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

}  // namespace pelu
