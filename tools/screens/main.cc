// pelu-screens: the fixed screens and the line editor on the real terminal,
// before the dictionary's main loop exists.
//
//   pelu-screens [B|R|T]...   the main screen; type into the field, Enter
//                             shows the word in the right box, Arrow Up and
//                             Down open the scan screens (Esc goes back),
//                             Esc leaves with the screen as it was
//   pelu-screens --notices    the resident notice, then (after a key) the
//                             already-resident box below it
//   pelu-screens --keys       the key words as programs read them, and the
//                             keyboard flag word; Esc twice leaves
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/cursor.h"
#include "console/edit_line.h"
#include "console/keyboard.h"
#include "console/saved_page.h"
#include "console/screen_layout.h"
#include "console/screens.h"
#include "console/text_output.h"
#include "pc/keyboard_bios.h"
#include "pc/machine.h"
#include "term/terminal.h"

namespace pelu {
namespace {

void ShowInRightBox(Console& console, const char* text) {
  ClearArea(console, kWordRow, kWordRow, kRightBoxColumn, 1);
  PutText(console, text, AttributeOf(console.colours, kFieldText), kWordRow, kRightBoxColumn);
}

void Scan(Console& console, EditResult key) {
  DrawScreen(console, key == EditResult::Up ? ScreenType::ImplicitScan : ScreenType::ExplicitScan);
  char word[kEditBufferSize];
  const uint8_t field = AttributeOf(console.colours, kFieldText);
  while (EditLine(console, word, field, EditField::Scan) != EditResult::Esc) {
    ClearArea(console, kStatusRow, kStatusRow, kStatusColumn, 1);
    PutText(console, "Awaiting Input", field, kStatusRow, kStatusColumn);
  }
  RestoreScreen(console, /*release=*/false);
  DrawScreen(console, ScreenType::Main);
}

void MainScreen(Console& console) {
  SaveScreen(console);
  int16_t row, column, start, end;
  GetCursorPos(console, 0, row, column);
  GetCursorShape(console, start, end);
  SetCursorShape(console, 0x20, 0x21);
  DrawScreen(console, ScreenType::Main);
  char word[kEditBufferSize];
  for (;;) {
    const EditResult result =
        EditLine(console, word, AttributeOf(console.colours, kFieldText), EditField::Main);
    if (result == EditResult::Esc) break;
    if (result == EditResult::Enter || result == EditResult::FieldFull) {
      ShowInRightBox(console, word);
    } else if (result == EditResult::Up || result == EditResult::Down) {
      Scan(console, result);
    }
  }
  RestoreScreen(console, /*release=*/true);
  SetCursorShape(console, start, end);
  SetCursorPos(console, row, column, 0);
}

void Notices(Console& console) {
  DrawScreen(console, ScreenType::ResidentNotice);
  ReadKey(console);
  DrawScreen(console, ScreenType::AlreadyResident);
  ReadKey(console);
}

void KeyWords(Console& console) {
  ClearWindow(console, 0, 0, 24, 79, 0x07);
  PutText(console, "Key words as read (Esc twice to leave):", 0x0F, 0, 0);
  int shown = 0;
  uint16_t previous = 0;
  for (;;) {
    const uint16_t key = ReadKey(console);
    char text[16];
    std::snprintf(text, sizeof text, "%04X", key);
    PutText(console, text, 0x07, static_cast<int16_t>(2 + shown / 16 % 20),
            static_cast<int16_t>(shown % 16 * 5));
    std::snprintf(text, sizeof text, "flags %04X", pc::KeyboardFlags(console.machine));
    PutText(console, text, 0x0F, 24, 0);
    ++shown;
    if (key == kKeyEsc && previous == kKeyEsc) break;
    previous = key;
  }
}

int RunScreens(int argc, char** argv) {
  pc::Machine machine;
  Console console(machine);
  enum { kMain, kNotices, kKeys } mode = kMain;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--notices") == 0) {
      mode = kNotices;
    } else if (std::strcmp(argv[i], "--keys") == 0) {
      mode = kKeys;
    } else {
      char option = argv[i][0];
      if (option >= 'a' && option <= 'z') option = static_cast<char>(option - 'a' + 'A');
      ApplyColourOption(console.colours, option);
    }
  }
  term::Terminal terminal;
  if (!terminal.Open()) {
    std::fprintf(stderr, "pelu-screens: %s\n", terminal.error().c_str());
    return 1;
  }
  terminal.Attach(machine);
  switch (mode) {
    case kMain:
      MainScreen(console);
      break;
    case kNotices:
      Notices(console);
      break;
    case kKeys:
      KeyWords(console);
      break;
  }
  terminal.Close();
  return 0;
}

}  // namespace
}  // namespace pelu

int main(int argc, char** argv) { return pelu::RunScreens(argc, argv); }
