// The window driven by arbitrary keys through the headless console: the main
// loop with its line editor, look-ups, browsing and both scans, over a small
// dictionary.  Each visit must end (the console aborts when the program keeps
// waiting after the script's end) and must leave the page and the cursor as
// they were.
//
// Input bytes: 20h to 7Eh type that character; 01h to 07h are Enter, Esc,
// Backspace, Up, Down, Left and Right; 08h n makes the next n checks for a
// key find none; 09h s sends scan code s through the keyboard interrupt
// (make and break codes, Shift and the rest included); any other byte b
// followed by c is the key word b * 256 + c (0F 09 Tab, 0F 00 Shift+Tab,
// 88 00 Shift+F12).  Every second visit runs with the suggestions' find and
// opens with the input's first bytes as its look-up word.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/cursor.h"
#include "fuzz/check.h"
#include "lookup/look_up_state.h"
#include "pc/machine.h"
#include "pc/video_bios.h"
#include "suggest/suggest.h"
#include "testsupport/dict_builder.h"
#include "testsupport/headless_console.h"
#include "window/main_loop.h"

namespace pelu {
namespace {

constexpr int kMaxVisits = 8;

// Enough entries with "word" in their definitions to fill a scan page, a
// bucket of several entries to browse, forms, splits and capitals.
TestDictionary WindowDictionary() {
  TestDictionary d;
  d.endings[0] = "s";
  d.endings[1] = "ren";
  d.endings[225] = ".4";
  d.entries = {
      {.headword = "cat", .definition = "a <feline", .markers = Bytes({0xE1, 0x00, 0xFF})},
      {.headword = "cut", .definition = "a word\x06 a knife", .markers = Bytes({0xE7, 0x00, 0xFF})},
      {.headword = "kit", .definition = "a set\x05 the job", .bucket = 3480},
      {.headword = "child", .definition = "a young word", .markers = Bytes({0xE1, 0x01, 0xFF})},
      {.headword = "paris", .definition = "capital\x40 France", .markers = Bytes({0xFD, 0xFF})},
      {.headword = "bobcat",
       .definition = "a wild cat of North America, with a short tail and a word",
       .split = 28},
      {.headword = "abcdefghijklmnopqrst", .definition = "the word's start"},
  };
  for (int i = 0; i < 30; ++i) {
    std::string word = "wor";
    word += static_cast<char>('a' + i % 26);
    word += static_cast<char>('a' + i / 26);
    d.entries.push_back({.headword = word, .definition = "a word of the list"});
  }
  return d;
}

const Dictionary& SharedDictionary() {
  static std::unique_ptr<LoadedTestDictionary> loaded = LoadTestDictionary(WindowDictionary());
  Check(loaded->result == LoadResult::Loaded, "the window dictionary does not load");
  return loaded->dict;
}

void Script(HeadlessConsole& console, const uint8_t* data, size_t size) {
  static constexpr uint16_t kNamedKeys[] = {kEnterKey, kEscKey,  kBackspaceKey, kUpKey,
                                            kDownKey,  kLeftKey, kRightKey};
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    const uint8_t next = i + 1 < size ? data[i + 1] : 0;
    if (b >= 0x20 && b <= 0x7E) {
      console.Key(KeyWordForCharacter(b));
    } else if (b >= 0x01 && b <= 0x07) {
      console.Key(kNamedKeys[b - 1]);
    } else if (b == 0x08) {
      console.Idle(next);
      ++i;
    } else if (b == 0x09) {
      console.ScanCodes({next});
      ++i;
    } else {
      console.Key(static_cast<uint16_t>(b << 8 | next));
      ++i;
    }
  }
}

const SuggestIndex& SharedSuggestions() {
  static SuggestIndex index;
  static const bool built =
      BuildSuggestIndex(SharedDictionary(), index) == SuggestIndexResult::Built;
  Check(built, "the suggestion index of the window dictionary does not build");
  return index;
}

bool SameCells(const pc::TextPage& a, const pc::TextPage& b) {
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0;
}

int FuzzMainLoop(const uint8_t* data, size_t size) {
  const Dictionary& dict = SharedDictionary();
  auto machine = std::make_unique<pc::Machine>();
  HeadlessConsole console(*machine);
  auto screen = std::make_unique<Console>(*machine);
  auto state = std::make_unique<LookUpState>();
  // The user's screen: something in every cell, the cursor somewhere.
  pc::TextPage user;
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (pc::TextCell& cell : user.cells[row]) {
      cell = {static_cast<uint8_t>('A' + row), static_cast<uint8_t>(row % 2 ? 0x07 : 0x4F)};
    }
  }
  pc::WriteTextCells(*machine, user);
  SetCursorPos(*screen, 12, 34, 0);
  SetCursorShape(*screen, 6, 7);
  Script(console, data, size);
  char word[25] = {};
  std::memcpy(word, data, size < sizeof word - 1 ? size : sizeof word - 1);

  for (int visit = 0; visit < kMaxVisits && (visit == 0 || !console.finished()); ++visit) {
    pc::TextPage before;
    pc::ReadTextPage(*machine, before);
    WindowOptions options;
    if (visit % 2 == 1) {
      options.suggestions = &SharedSuggestions();
      options.lookUpWord = word;
    }
    MainLoop(*screen, dict, *state, options);
    pc::TextPage after;
    pc::ReadTextPage(*machine, after);
    Check(SameCells(before, after), "the page is not put back after a visit");
    Check(before.cursorRow == after.cursorRow && before.cursorColumn == after.cursorColumn,
          "the cursor position is not put back after a visit");
    Check(before.cursorStart == after.cursorStart && before.cursorEnd == after.cursorEnd,
          "the cursor shape is not put back after a visit");
    Check(!screen->savedPage.held, "the saved page is still held after a visit");
  }
  return 0;
}

}  // namespace
}  // namespace pelu

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pelu::FuzzMainLoop(data, size);
}
