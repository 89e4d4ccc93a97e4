// The headless console: the PC model with a script of keys instead of a
// terminal, and dumps of the text page, for tests of everything that reads
// keys and draws.
//
// A test makes a Machine, puts a HeadlessConsole on it (which attaches itself
// as the machine's host), scripts keys, runs the code under test and compares
// the page:
//
//   pc::Machine machine;
//   HeadlessConsole console(machine);
//   console.Type("cat");
//   console.Key(kEnterKey);
//   Console screen(machine);
//   EditLine(screen, buffer, 0x1F, EditField::Main);  // returns EditResult::Enter
//
// The script is consumed in order.  A key word is handed to the BIOS (into
// the key buffer, as interrupt 16h function 05h does) when the program waits
// for a key or asks whether one waits; scan codes go through the keyboard
// interrupt (vector 09h) on their way to the next key word.  Idle(n) makes
// the next n checks for a key (KeyWaiting) find none, and HoldUntilWait()
// keeps the next key word back until the program waits for one.
//
// The script's end is defined: once it is used up, a check finds no key and
// a wait gets Esc (011Bh), the key that ends every loop of the program;
// keysAfterEnd() counts these.  A program that keeps waiting past
// kMaxKeysAfterEnd such keys never ends, and the console aborts the process
// with a message rather than hang the test.
//
// Tests of the window make the console with KeyTiming::AtWaitsOnly: a key
// then reaches the program only when it waits for one, and a check while it
// is busy finds only the keys scripted with KeyWhileBusy.  KeepScreens()
// keeps a copy of the page at every wait, so that a test can look at each
// screen a user would have seen.
#ifndef PELU_TESTSUPPORT_HEADLESS_CONSOLE_H_
#define PELU_TESTSUPPORT_HEADLESS_CONSOLE_H_

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/video_bios.h"

namespace pelu {

inline constexpr uint16_t kEscKey = 0x011B;
inline constexpr uint16_t kEnterKey = 0x1C0D;
inline constexpr uint16_t kBackspaceKey = 0x0E08;
inline constexpr uint16_t kUpKey = 0x4800;
inline constexpr uint16_t kLeftKey = 0x4B00;
inline constexpr uint16_t kRightKey = 0x4D00;
inline constexpr uint16_t kDownKey = 0x5000;

inline constexpr int kMaxKeysAfterEnd = 100;

// The key word a US keyboard gives for character c (a character no key
// types gets scan code 0, as Alt and the keypad digits would give it).
uint16_t KeyWordForCharacter(uint8_t c);

// When a scripted key word reaches the program.
enum class KeyTiming : uint8_t {
  AtWaitsAndChecks,  // at a wait or at a check for a waiting key
  AtWaitsOnly,       // at a wait; a check sees only KeyWhileBusy keys
};

class HeadlessConsole final : public pc::Host {
 public:
  explicit HeadlessConsole(pc::Machine& machine, KeyTiming timing = KeyTiming::AtWaitsAndChecks);
  ~HeadlessConsole() override;
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  void Key(uint16_t key_word);
  void Keys(std::initializer_list<uint16_t> key_words);
  void Type(const char* text);  // KeyWordForCharacter of each byte
  void ScanCodes(std::initializer_list<uint8_t> codes);
  void Idle(int checks);
  void HoldUntilWait();
  // A key that arrives while the program is busy: its next check sees it.
  void KeyWhileBusy(uint16_t key_word);
  // From now on keeps the page at each wait.
  void KeepScreens() { keepScreens_ = true; }

  bool finished() const { return script_.empty(); }
  // The page at each wait since KeepScreens(), in order.
  const std::vector<pc::TextPage>& screens() const { return screens_; }
  int keysAfterEnd() const { return keysAfterEnd_; }
  int waits() const { return waits_; }
  int checks() const { return checks_; }

  void WaitForKey(pc::Machine& machine) override;
  void PollKeys(pc::Machine& machine) override;

 private:
  enum class Kind : uint8_t { KeyWord, BusyKeyWord, ScanCode, Idle, HoldUntilWait };
  struct Item {
    Kind kind;
    int value;
  };
  // Hands out items up to and including the next key word; stops at an Idle
  // or hold item when check is true.
  void Deliver(pc::Machine& machine, bool check);

  pc::Machine& machine_;
  const KeyTiming timing_;
  std::deque<Item> script_;
  bool keepScreens_ = false;
  std::vector<pc::TextPage> screens_;
  int keysAfterEnd_ = 0;
  int waits_ = 0;
  int checks_ = 0;
};

// The text page as 25 lines of 80 glyphs (UTF-8), each line ending in '\n'.
std::string PageText(const pc::TextPage& page);
// The attributes as 25 lines of 80 two-digit hex numbers, each line ending in
// '\n'.
std::string PageAttributes(const pc::TextPage& page);
std::string PageText(const pc::Machine& machine);
std::string PageAttributes(const pc::Machine& machine);

// The cells in which two pages differ, one line each ("row 4 col 36:
// expected 'V' 1B, got ' ' 1A"), at most max_listed of them and a count of
// the rest; empty when the cells are equal.  The cursor is not compared.
std::string DescribePageDifferences(const pc::TextPage& expected, const pc::TextPage& actual,
                                    int max_listed = 20);

// The code page 437 byte (1 to 255) that shows as code point u, 0 for none:
// for golden screens written in UTF-8.
uint8_t Cp437ByteFor(char32_t u);

// The characters of cells [column, column + length) of a row, bytes as stored.
std::string CellText(const pc::TextPage& page, int row, int column, int length);
// True when every cell of the run has the attribute.
bool CellsInAttribute(const pc::TextPage& page, int row, int column, int length, uint8_t attribute);

}  // namespace pelu

#endif  // PELU_TESTSUPPORT_HEADLESS_CONSOLE_H_
