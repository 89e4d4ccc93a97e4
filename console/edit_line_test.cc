/*
 * Drives EditLine with scripted keys on a simulated PC and checks the result, the buffer and the
 * text page it leaves. Script turns readable text into key words, which a HeadlessConsole supplies
 * to the editor. A table covers the keys in both fields; separate tests cover the erased cell, a
 * second edit over an old word, and the echo bypassing the BIOS. Keys must be scripted before
 * EditLine is called, since the call returns only when the edit ends.
 */
#include "console/edit_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/cursor.h"
#include "console/text_output.h"
#include "pc/interrupts.h"
#include "pc/video_bios.h"
#include "testsupport/headless_console.h"

namespace pelu {
namespace {

// Scripts keys from a readable text: characters are typed as on a US
// keyboard, <name> is a named key.
void Script(HeadlessConsole& console, const std::string& keys) {
  struct Named {
    const char* name;
    uint16_t word;
  };
  // The entries from f1 on are key words that a plain field ignores while it has room: their low
  // bytes, such as 00h, 09h or 82h, are neither letters nor punctuation it takes.
  static constexpr Named kNamed[] = {
      {"esc", kEscKey},    {"bs", kBackspaceKey}, {"enter", kEnterKey}, {"up", kUpKey},
      {"down", kDownKey},  {"left", kLeftKey},    {"right", kRightKey}, {"f1", 0x3B00},
      {"ctrl-a", 0x1E01},  {"tab", 0x0F09},       {"e-acute", 0x0082},  {"alt-x", 0x2D00},
      {"ctrl-bs", 0x0E7F}, {"ctrl-h", 0x2308},
  };
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '<') {
      console.Key(KeyWordForCharacter(static_cast<uint8_t>(keys[i])));
      continue;
    }
    // For "<esc>" at i = 0, end is 4 and the name is the 3 characters from index 1. A literal '<'
    // therefore cannot be typed through a script.
    const size_t end = keys.find('>', i);
    const std::string name = keys.substr(i + 1, end - i - 1);
    bool found = false;
    for (const Named& n : kNamed) {
      if (name == n.name) {
        console.Key(n.word);
        found = true;
      }
    }
    // A fatal assertion leaves only this helper; the calling test goes on with the keys queued so
    // far.
    ASSERT_TRUE(found) << name;
    // The loop's own increment then steps past the '>'.
    i = end;
  }
}

// The letters all differ, so a surviving cell shows which column it came from.
constexpr char kPrevious[] = "abcdefghijklmnopqrst";  // 20 characters left in the field
constexpr char kTwenty[] = "Twentycharacterslong";
// Twenty characters and the terminator; a shorter word would leave room, and the full-field cases
// would no longer test a full field.
static_assert(sizeof(kTwenty) == 21);

struct EditCase {
  const char* what;
  EditField fieldKind;
  std::string keys;
  EditResult result;
  const char* buffer;
  const char* field;  // the 20 cells of the field afterwards
  int keysAfterEnd;
};

// Pads the expected text with spaces to the field's width, because cells blanked by the editor
// read back as spaces.
std::string Field(const char* start) {
  std::string s = start;
  s.resize(20, ' ');
  return s;
}

TEST(EditLine, KeysAndResults) {
  constexpr EditField kMain = EditField::Main;
  constexpr EditField kScan = EditField::Scan;
  // A std::string, so that the cases can append further keys to it with +.
  const std::string full = kTwenty;
  // Where no letter is taken, the field still shows kPrevious. In the scan field typed letters
  // replace only their own cells, so z over the old word gives "zbcdefghijklmnopqrst".
  const EditCase cases[] = {
      {"word and Enter", kMain, "cat<enter>", EditResult::Enter, "cat", "cat", 0},
      {"capitals kept", kMain, "CaT<enter>", EditResult::Enter, "CaT", "CaT", 0},
      {"Enter on an empty field is ignored in mode 1", kMain, "<enter>", EditResult::Esc, "",
       kPrevious, 1},
      {"Enter on an empty field ends mode 2", kScan, "<enter>", EditResult::Enter, "", kPrevious,
       0},
      {"apostrophe, space, hyphen refused first", kMain, "' -x<enter>", EditResult::Enter, "x", "x",
       0},
      {"apostrophe, space, hyphen after a letter", kMain, "a'b c-d<enter>", EditResult::Enter,
       "a'b c-d", "a'b c-d", 0},
      {"other keys ignored", kMain, "1<f1><ctrl-a><tab><e-acute><alt-x>.<ctrl-bs><ctrl-h>a<enter>",
       EditResult::Enter, "a", "a", 0},
      {"Backspace removes the last character", kMain, "abc<bs><enter>", EditResult::Enter, "ab",
       "ab", 0},
      {"Backspace on an empty field does nothing", kMain, "<bs><bs>x<enter>", EditResult::Enter,
       "x", "x", 0},
      {"after Backspace to empty a letter must come first", kMain, "a<bs>'b<enter>",
       EditResult::Enter, "b", "b", 0},
      {"Esc in the middle of a word", kMain, "wor<esc>", EditResult::Esc, "wor", "wor", 0},
      {"Esc in mode 2", kScan, "xy<esc>", EditResult::Esc, "xy", "xycdefghijklmnopqrst", 0},
      {"Left", kMain, "ab<left>", EditResult::Left, "ab", "ab", 0},
      {"Right on an empty field", kMain, "<right>", EditResult::Right, "", kPrevious, 0},
      {"Up", kMain, "<up>", EditResult::Up, "", kPrevious, 0},
      {"Down", kMain, "x<down>", EditResult::Down, "x", "x", 0},
      {"arrows ignored in mode 2", kScan, "<up><down>z<left><right><enter>", EditResult::Enter, "z",
       "zbcdefghijklmnopqrst", 0},
      {"full field and a further letter", kMain, full + "z", EditResult::FieldFull, kTwenty,
       kTwenty, 0},
      {"full field and a refused key still ends", kScan, full + "1", EditResult::FieldFull, kTwenty,
       kTwenty, 0},
      {"full field: arrows in mode 1", kMain, full + "<up>", EditResult::Up, kTwenty, kTwenty, 0},
      {"full field: arrows ignored in mode 2", kScan, full + "<up><left>z", EditResult::FieldFull,
       kTwenty, kTwenty, 0},
      {"full field: Enter", kMain, full + "<enter>", EditResult::Enter, kTwenty, kTwenty, 0},
      {"full field: Backspace makes room", kMain, full + "<bs>z<enter>", EditResult::Enter,
       "Twentycharacterslonz", "Twentycharacterslonz", 0},
      {"full field: Esc", kScan, full + "<esc>", EditResult::Esc, kTwenty, kTwenty, 0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own machine, so no screen contents, cursor position or unread key carries
    // over.
    pc::Machine machine;
    HeadlessConsole keys(machine);
    Console console(machine);
    // The rows are written out here, so a change to the editor's row constants makes the cases
    // fail.
    const int16_t row = c.fieldKind == EditField::Main ? 4 : 1;
    // The old word has attribute 07h and the editor is given 1Fh, which later tells the cells it
    // wrote from those it left alone.
    PokeText(console, kPrevious, 0x07, row, kFieldColumn);
    Script(keys, c.keys);
    char buffer[kEditBufferSize + 8];
    // The filler makes a missing terminator or a write past the end visible.
    std::memset(buffer, 'Q', sizeof buffer);
    EXPECT_EQ(EditLine(console, buffer, 0x1F, c.fieldKind), c.result);
    EXPECT_STREQ(buffer, c.buffer);
    EXPECT_EQ(buffer[kEditBufferSize], 'Q');  // nothing written past 21 bytes
    EXPECT_TRUE(keys.finished());
    // Only the ignored Enter on an empty main field expects 1: the editor asks for another key
    // after the script has run out, and the edit ends with Esc.
    EXPECT_EQ(keys.keysAfterEnd(), c.keysAfterEnd);

    pc::TextPage page;
    pc::ReadTextPage(machine, page);
    std::string field;
    for (int col = kFieldColumn; col < kFieldColumn + kFieldLength; ++col) {
      field += static_cast<char>(page.cells[row][col].character);
    }
    EXPECT_EQ(field, Field(c.field));
    // Cells the editor wrote carry its attribute, the others keep theirs: in
    // mode 1 the whole field once a letter was taken, in mode 2 the typed
    // characters only.
    const bool blanked = c.fieldKind == EditField::Main && std::strcmp(c.field, kPrevious) != 0;
    for (int i = 0; i < kFieldLength; ++i) {
      // Going by the buffer's length suits scan cases without Backspace; an erased cell would also
      // carry the editor's attribute.
      const bool written = blanked || (c.fieldKind != EditField::Main &&
                                       i < static_cast<int>(std::strlen(c.buffer)));
      EXPECT_EQ(page.cells[row][kFieldColumn + i].attribute, written ? 0x1F : 0x07) << i;
    }
    // Columns 13 and 34 border the field, so a write one cell too far on either side shows here.
    EXPECT_EQ(page.cells[row][kFieldColumn - 1].character, ' ');
    EXPECT_EQ(page.cells[row][kFieldColumn + kFieldLength].character, ' ');
    // The cursor stands behind the last character.
    EXPECT_EQ(page.cursorRow, row);
    // For a full field this is 14 + 20 = 34, one past its last column.
    EXPECT_EQ(page.cursorColumn, kFieldColumn + std::strlen(c.buffer));
  }
}

TEST(EditLine, BackspaceLeavesASpaceInTheEditorsAttribute) {
  pc::Machine machine;
  HeadlessConsole keys(machine);
  Console console(machine);
  Script(keys, "abc<bs><esc>");
  char buffer[kEditBufferSize];
  EditLine(console, buffer, 0x4F, EditField::Main);
  pc::TextPage page;
  pc::ReadTextPage(machine, page);
  // The letters went to columns 14, 15 and 16; Backspace steps back to 16 and writes the space
  // there.
  EXPECT_EQ(page.cells[4][16], (pc::TextCell{' ', 0x4F}));
  EXPECT_EQ(page.cells[4][15], (pc::TextCell{'b', 0x4F}));
  EXPECT_STREQ(buffer, "ab");
}

TEST(EditLine, ModeOneBlanksAPreviousFullWordAtTheFirstLetter) {
  pc::Machine machine;
  HeadlessConsole keys(machine);
  Console console(machine);
  Script(keys, std::string(kTwenty) + "<enter>");
  char buffer[kEditBufferSize];
  ASSERT_EQ(EditLine(console, buffer, 0x1F, EditField::Main), EditResult::Enter);
  // The machine is kept, so this edit starts over the 20 characters of the first. Without the
  // blanking the field would read "upentycharacterslong".
  Script(keys, "up<enter>");
  ASSERT_EQ(EditLine(console, buffer, 0x1F, EditField::Main), EditResult::Enter);
  pc::TextPage page;
  pc::ReadTextPage(machine, page);
  std::string field;
  for (int col = 14; col < 34; ++col) field += static_cast<char>(page.cells[4][col].character);
  EXPECT_EQ(field, Field("up"));
}

struct WriteCounter {
  pc::FarPtr bios;
  int characterWrites = 0;
};

// Stands in front of the BIOS video handler, counting requests of service 09h, which writes a
// character with its attribute.
void CountWrites(pc::Machine& m, pc::Registers& r, void* context) {
  auto* counter = static_cast<WriteCounter*>(context);
  if (r.ah() == 0x09) ++counter->characterWrites;
  // Every request is passed on, because the editor still moves its cursor through this interrupt.
  pc::CallHandler(m, counter->bios, r);
}

TEST(EditLine, EchoesStraightIntoTheBufferNotThroughTheBios) {
  pc::Machine machine;
  HeadlessConsole keys(machine);
  Console console(machine);
  WriteCounter counter;
  // The old vector is saved before it is replaced; read afterwards, it would point back at
  // CountWrites, which would then call itself without end.
  counter.bios = pc::GetVector(machine, 0x10);
  pc::RegisterHandler(machine, pc::FarPtr{0x1000, 0}, CountWrites, &counter, "test:count");
  pc::SetVector(machine, 0x10, pc::FarPtr{0x1000, 0});
  Script(keys, "abc<bs>d<enter>");
  char buffer[kEditBufferSize];
  EditLine(console, buffer, 0x1F, EditField::Main);
  EXPECT_EQ(counter.characterWrites, 0);
  EXPECT_STREQ(buffer, "abd");
}

}  // namespace
}  // namespace pelu
