#include "session/cursor_word.h"

#include <vector>

namespace pelu::session {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsJoiner(char c) { return c == '\'' || c == '-'; }

}  // namespace

std::string WordAtCursor(const ScreenModel& model) {
  int row = 0, column = 0;
  model.CursorPosition(row, column);
  if (model.pending_wrap()) column = model.columns();
  if (row < 0 || row >= model.rows()) return {};
  // The row as single bytes: an ASCII character as itself, anything else
  // (a blank, a wide or non-ASCII character) as 0, which no word holds.
  const int columns = model.columns();
  std::vector<char> line(static_cast<size_t>(columns) + 2, 0);  // a 0 either side
  for (int c = 0; c < columns; ++c) {
    const ScreenModel::Cell cell = model.CellAt(row, c);
    if (!cell.continuation && cell.text.size() == 1 &&
        static_cast<unsigned char>(cell.text[0]) < 0x80) {
      line[static_cast<size_t>(c) + 1] = cell.text[0];
    }
  }
  auto at = [&](int c) {
    return c < -1 || c > columns ? char{0} : line[static_cast<size_t>(c + 1)];
  };
  auto inWord = [&](int c) {
    const char ch = at(c);
    return IsLetter(ch) || (IsJoiner(ch) && IsLetter(at(c - 1)) && IsLetter(at(c + 1)));
  };
  int start = column;
  if (!inWord(start)) start = column - 1;
  if (!inWord(start)) return {};
  int end = start;
  while (inWord(start - 1)) --start;
  while (inWord(end + 1)) ++end;
  return std::string(&line[static_cast<size_t>(start) + 1], static_cast<size_t>(end - start + 1));
}

}  // namespace pelu::session
