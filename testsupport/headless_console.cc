/*
 * Turns a script of input items into keystrokes for the simulated PC and renders its text page for
 * comparison. The scripting methods only append to script_. The machine calls back through
 * WaitForKey and PollKeys, and both use Deliver to move items into the key buffer, with a flag
 * that tells a check from a wait. The free functions below work on a TextPage, and their Machine
 * overloads read the page first.
 */
#include "testsupport/headless_console.h"

#include <cstdio>
#include <cstdlib>

#include "pc/keyboard_bios.h"
#include "pc/scan_codes.h"
#include "term/cp437.h"

namespace pelu {

// The result has the scan code in the high byte and the character in the low byte: 'A' gives
// 0x1E41. A character without a key comes back as it is, so its high byte is 0.
uint16_t KeyWordForCharacter(uint8_t c) {
  pc::KeyLocation key;
  if (!pc::FindKeyForCharacter(c, key)) return c;
  return pc::KeyWordIn(pc::kKeyWords[key.scan], key.column);
}

HeadlessConsole::HeadlessConsole(pc::Machine& machine, KeyTiming timing)
    : machine_(machine), timing_(timing) {
  machine_.host = this;
}

HeadlessConsole::~HeadlessConsole() {
  // Another console may have attached itself to the machine since, and its registration must
  // survive this one's end.
  if (machine_.host == this) machine_.host = nullptr;
}

void HeadlessConsole::Key(uint16_t key_word) { script_.push_back({Kind::KeyWord, key_word}); }

void HeadlessConsole::Keys(std::initializer_list<uint16_t> key_words) {
  for (uint16_t k : key_words) Key(k);
}

void HeadlessConsole::Type(const char* text) {
  for (; *text != 0; ++text) Key(KeyWordForCharacter(static_cast<uint8_t>(*text)));
}

void HeadlessConsole::ScanCodes(std::initializer_list<uint8_t> codes) {
  for (uint8_t c : codes) script_.push_back({Kind::ScanCode, c});
}

void HeadlessConsole::Idle(int checks) {
  // A count of 0 must not enter the script: Deliver decrements before it compares with 0, so the
  // item would go to -1 and hold back every later check.
  if (checks > 0) script_.push_back({Kind::Idle, checks});
}

void HeadlessConsole::HoldUntilWait() { script_.push_back({Kind::HoldUntilWait, 0}); }

void HeadlessConsole::KeyWhileBusy(uint16_t key_word) {
  script_.push_back({Kind::BusyKeyWord, key_word});
}

void HeadlessConsole::Deliver(pc::Machine& machine, bool check) {
  // At most one keystroke is outstanding. Scan codes that store no key word leave the buffer
  // empty, so the loop goes on to the next item.
  while (!script_.empty() && pc::KeyBufferCount(machine) == 0) {
    Item& item = script_.front();
    switch (item.kind) {
      case Kind::Idle:
        // A break leaves only the switch and so reaches pop_front below, while a return keeps the
        // item at the front. A wait thus drops a whole Idle at once, and a check uses up one count
        // of it.
        if (!check) break;
        if (--item.value == 0) script_.pop_front();
        return;
      case Kind::HoldUntilWait:
        if (check) return;
        break;
      case Kind::ScanCode:
        pc::RaiseKeyboardInterrupt(machine, static_cast<uint8_t>(item.value));
        break;
      case Kind::KeyWord:
        // The key word stays at the front and also holds back whatever is scripted behind it,
        // BusyKeyWord items included.
        if (check && timing_ == KeyTiming::AtWaitsOnly) return;
        pc::StoreKeystroke(machine, static_cast<uint16_t>(item.value));
        break;
      case Kind::BusyKeyWord:
        pc::StoreKeystroke(machine, static_cast<uint16_t>(item.value));
        break;
    }
    script_.pop_front();
  }
}

void HeadlessConsole::WaitForKey(pc::Machine& machine) {
  ++waits_;
  if (keepScreens_) {
    // The copy is taken before Deliver, so it shows what the program had drawn when it began to
    // wait.
    screens_.emplace_back();
    pc::ReadTextPage(machine, screens_.back());
  }
  Deliver(machine, false);
  if (pc::KeyBufferCount(machine) > 0) return;
  // The first 100 waits past the end get Esc; the 101st aborts.
  if (++keysAfterEnd_ > kMaxKeysAfterEnd) {
    std::fprintf(stderr,
                 "headless console: the script ended and the program kept waiting for keys "
                 "through %d Esc keys; it does not end\n",
                 kMaxKeysAfterEnd);
    std::abort();
  }
  pc::StoreKeystroke(machine, kEscKey);
}

void HeadlessConsole::PollKeys(pc::Machine& machine) {
  ++checks_;
  Deliver(machine, true);
}

std::string PageText(const pc::TextPage& page) {
  std::string out;
  char glyph[3];
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int col = 0; col < pc::kTextColumns; ++col) {
      out.append(glyph,
                 static_cast<size_t>(term::Cp437ToUtf8(page.cells[row][col].character, glyph)));
    }
    out += '\n';
  }
  return out;
}

std::string PageAttributes(const pc::TextPage& page) {
  std::string out;
  char hex[3];
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int col = 0; col < pc::kTextColumns; ++col) {
      std::snprintf(hex, sizeof hex, "%02X", page.cells[row][col].attribute);
      out += hex;
    }
    out += '\n';
  }
  return out;
}

std::string PageText(const pc::Machine& machine) {
  pc::TextPage page;
  pc::ReadTextPage(machine, page);
  return PageText(page);
}

std::string PageAttributes(const pc::Machine& machine) {
  pc::TextPage page;
  pc::ReadTextPage(machine, page);
  return PageAttributes(page);
}

std::string DescribePageDifferences(const pc::TextPage& expected, const pc::TextPage& actual,
                                    int max_listed) {
  std::string out;
  int count = 0;
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (int col = 0; col < pc::kTextColumns; ++col) {
      const pc::TextCell& e = expected.cells[row][col];
      const pc::TextCell& a = actual.cells[row][col];
      if (e == a) continue;
      // Counting goes on past the limit so that the last line can give the rest: 31 differences
      // with max_listed 2 end in "29 more".
      if (count++ >= max_listed) continue;
      // Zero filling ends the strings for %s, as a glyph takes up to three bytes of UTF-8.
      char ge[4] = {}, ga[4] = {};
      term::Cp437ToUtf8(e.character, ge);
      term::Cp437ToUtf8(a.character, ga);
      char line[96];
      std::snprintf(line, sizeof line, "row %d col %d: expected '%s' %02X, got '%s' %02X\n", row,
                    col, ge, e.attribute, ga, a.attribute);
      out += line;
    }
  }
  if (count > max_listed) out += "... and " + std::to_string(count - max_listed) + " more\n";
  return out;
}

uint8_t Cp437ByteFor(char32_t u) {
  // Byte 0 is left out because 0 is the answer for no match.
  for (int b = 1; b < 256; ++b) {
    if (term::kCp437[b] == u) return static_cast<uint8_t>(b);
  }
  return 0;
}

std::string CellText(const pc::TextPage& page, int row, int column, int length) {
  std::string out;
  // The caller keeps the run inside the row.
  for (int c = column; c < column + length; ++c) {
    out += static_cast<char>(page.cells[row][c].character);
  }
  return out;
}

// An empty run gives true.
bool CellsInAttribute(const pc::TextPage& page, int row, int column, int length,
                      uint8_t attribute) {
  for (int c = column; c < column + length; ++c) {
    if (page.cells[row][c].attribute != attribute) return false;
  }
  return true;
}

}  // namespace pelu
