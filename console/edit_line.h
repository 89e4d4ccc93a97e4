// The one-line input field in which the user types every search word.
#ifndef PELU_CONSOLE_EDIT_LINE_H_
#define PELU_CONSOLE_EDIT_LINE_H_

#include <cstdint>

#include "console/console.h"

namespace pelu {

enum class EditResult : int16_t {
  Esc = -1,
  Enter = 0,
  Left = 1,
  Right = 2,
  Up = 3,
  Down = 4,
  FieldFull = 5,
  // Only where the caller asks for them (EditKeys::WithTab), on an empty
  // field.
  Tab = 6,
  BackTab = 7,
};

// Whether the main field ends the edit on Tab and Shift+Tab.  Without, they
// are ignored as any key that is not taken (and end a full field).
enum class EditKeys : uint8_t { Plain, WithTab };

// Which field is edited: the main screen's on row 4 or the scan screens' on
// row 1, columns 14 to 33 either way, at most 20 characters.
enum class EditField : int16_t { Main = 1, Scan = 2 };

inline constexpr int16_t kFieldColumn = 14;
inline constexpr int kFieldLength = 20;
inline constexpr int kEditBufferSize = kFieldLength + 1;

// Edits the field in the attribute and returns how the edit ended.  buffer
// must hold kEditBufferSize bytes; it starts empty and ends holding the typed
// characters, zero-terminated, also on Esc.  A word starts with a letter
// (A-Z, a-z); apostrophe, space and hyphen are taken after it; other keys are
// ignored while the field has room, and once it holds 20 characters any key
// but Esc, Backspace, Enter and the arrows ends the edit with FieldFull (the
// key is not stored).  In the main field Enter is ignored on an empty field,
// the arrows return Left, Right, Up or Down, and the first letter of a new
// word blanks the previous one; in the scan field Enter always returns Enter
// and the arrows are ignored.  Characters echo straight into the video buffer; the
// cursor moves through the BIOS.  With EditKeys::WithTab the main field
// returns Tab or BackTab for Tab (0F09h) or Shift+Tab (0F00h) pressed on an
// empty field.
EditResult EditLine(Console& console, char* buffer, uint8_t attribute, EditField field,
                    EditKeys keys = EditKeys::Plain);

// Whether the field takes character c: a letter always, an apostrophe, a
// space or a hyphen only after the first character.
bool FieldTakes(uint8_t c, bool fieldEmpty);

}  // namespace pelu

#endif  // PELU_CONSOLE_EDIT_LINE_H_
