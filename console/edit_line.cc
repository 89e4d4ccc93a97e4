/*
 * Runs the input field as a loop that reads one key, then either changes the field or returns.
 * Buffer, screen cells and BIOS cursor advance together, and the column alone records how much has
 * been typed. The main and scan fields share the loop and differ in row, arrows, Enter on an empty
 * field and blanking.
 */
#include "console/edit_line.h"

#include "console/cursor.h"
#include "console/keyboard.h"
#include "console/screen_layout.h"
#include "console/text_output.h"

namespace pelu {
namespace {

constexpr int16_t kFieldEnd = kFieldColumn + kFieldLength;  // one past the last column

bool IsAsciiLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void PokeChar(Console& console, uint8_t c, uint8_t attribute, int16_t row, int16_t column) {
  const char text[2] = {static_cast<char>(c), 0};
  PokeText(console, text, attribute, row, column);
}

// The low byte is the character; Shift+Tab has none, so the whole key word must be compared.
constexpr uint16_t kKeyTab = 0x0F09;
constexpr uint16_t kKeyBackTab = 0x0F00;

}  // namespace

bool FieldTakes(uint8_t c, bool fieldEmpty) {
  if (IsAsciiLetter(c)) return true;
  return !fieldEmpty && (c == '\'' || c == ' ' || c == '-');
}

EditResult EditLine(Console& console, char* buffer, uint8_t attribute, EditField field,
                    EditKeys keys) {
  buffer[0] = 0;
  const bool main_screen = field == EditField::Main;
  const int16_t row = main_screen ? kWordRow : kScanFieldRow;
  int16_t column = kFieldColumn;
  SetCursorPos(console, row, column, 0);
  for (;;) {
    const uint16_t key = ReadKey(console);
    const bool empty = column == kFieldColumn;
    switch (key) {
      case kKeyEsc:
        return EditResult::Esc;
      case kKeyBackspace:
        if (empty) break;
        // The column steps back first, so that it names the cell and the buffer byte to erase.
        --column;
        SetCursorPos(console, row, column, 0);
        PokeChar(console, ' ', attribute, row, column);
        buffer[column - kFieldColumn] = 0;
        break;
      case kKeyEnter:
        if (main_screen && empty) break;
        return EditResult::Enter;
      case kKeyLeft:
        if (main_screen) return EditResult::Left;
        break;
      case kKeyRight:
        if (main_screen) return EditResult::Right;
        break;
      case kKeyUp:
        if (main_screen) return EditResult::Up;
        break;
      case kKeyDown:
        if (main_screen) return EditResult::Down;
        break;
      default: {
        if (main_screen && empty && keys == EditKeys::WithTab) {
          if (key == kKeyTab) return EditResult::Tab;
          if (key == kKeyBackTab) return EditResult::BackTab;
        }
        // Tested before FieldTakes, so that even a refused key ends a full field.
        if (column == kFieldEnd) return EditResult::FieldFull;
        const uint8_t c = static_cast<uint8_t>(key);
        if (!FieldTakes(c, empty)) break;
        // The previous word may be longer than the new one, so all 20 cells are cleared before the
        // first letter is drawn.
        if (main_screen && empty) {
          char blanks[kFieldLength + 1];
          for (int i = 0; i < kFieldLength; ++i) blanks[i] = ' ';
          blanks[kFieldLength] = 0;
          PokeText(console, blanks, attribute, row, kFieldColumn);
        }
        PokeChar(console, c, attribute, row, column);
        buffer[column - kFieldColumn] = static_cast<char>(c);
        // At the last column, 33, this writes index 33 - 14 + 1 = 20, the final byte of the
        // buffer.
        buffer[column - kFieldColumn + 1] = 0;
        ++column;
        SetCursorPos(console, row, column, 0);
        break;
      }
    }
  }
}

}  // namespace pelu
