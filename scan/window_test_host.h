// For tests of the window: a host that hands out scripted key words and keeps
// a copy of the text page each time the program waits for a key, so that a
// test can look at every screen a user would have seen.  Header-only; used by
// test files only.
#ifndef PELU_SCAN_WINDOW_TEST_HOST_H_
#define PELU_SCAN_WINDOW_TEST_HOST_H_

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "pc/keyboard_bios.h"
#include "pc/machine.h"
#include "pc/video_bios.h"

namespace pelu::testing_host {

inline constexpr uint16_t kEsc = 0x011B;
inline constexpr uint16_t kEnter = 0x1C0D;
inline constexpr uint16_t kLeft = 0x4B00;
inline constexpr uint16_t kRight = 0x4D00;
inline constexpr uint16_t kUp = 0x4800;
inline constexpr uint16_t kDown = 0x5000;

class WindowTestHost final : public pc::Host {
 public:
  explicit WindowTestHost(pc::Machine& machine) : machine_(machine) { machine.host = this; }
  ~WindowTestHost() override { machine_.host = nullptr; }

  // A key taken when the program waits for one.
  void Key(uint16_t word) { script_.push_back({word, false}); }
  void Keys(std::initializer_list<uint16_t> words) {
    for (uint16_t word : words) Key(word);
  }
  // Letters and the like, as the keyboard gives them (no scan code needed).
  void Type(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) Key(static_cast<uint8_t>(*p));
  }
  // A key that arrives while the program is busy: seen by its next check.
  void KeyWhileBusy(uint16_t word) { script_.push_back({word, true}); }

  void WaitForKey(pc::Machine& machine) override {
    pc::TextPage page;
    pc::ReadTextPage(machine, page);
    screens.push_back(page);
    if (!script_.empty()) {
      pc::StoreKeystroke(machine, script_.front().word);
      script_.pop_front();
      return;
    }
    if (++keysAfterEnd > 100) {
      std::fprintf(stderr, "window test host: the program does not end\n");
      std::abort();
    }
    pc::StoreKeystroke(machine, kEsc);
  }
  void PollKeys(pc::Machine& machine) override {
    ++checks;
    if (!script_.empty() && script_.front().whileBusy) {
      pc::StoreKeystroke(machine, script_.front().word);
      script_.pop_front();
    }
  }

  bool finished() const { return script_.empty(); }

  // The page at each wait for a key, in order.
  std::vector<pc::TextPage> screens;
  int keysAfterEnd = 0;
  int checks = 0;

 private:
  struct Item {
    uint16_t word;
    bool whileBusy;
  };
  pc::Machine& machine_;
  std::deque<Item> script_;
};

// The characters of cells [column, column + length) of a row, bytes as stored.
inline std::string CellText(const pc::TextPage& page, int row, int column, int length) {
  std::string out;
  for (int c = column; c < column + length; ++c) {
    out += static_cast<char>(page.cells[row][c].character);
  }
  return out;
}

// True when every cell of the run has the attribute.
inline bool CellsInAttribute(const pc::TextPage& page, int row, int column, int length,
                             uint8_t attribute) {
  for (int c = column; c < column + length; ++c) {
    if (page.cells[row][c].attribute != attribute) return false;
  }
  return true;
}

}  // namespace pelu::testing_host

#endif  // PELU_SCAN_WINDOW_TEST_HOST_H_
