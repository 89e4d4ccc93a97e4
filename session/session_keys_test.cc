// What the terminal sends in the resident session, cut by the splitter and
// read by SessionKeys from the tokens, as key events for the model.
#include "session/session_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/input_splitter.h"

namespace pelu::session {
namespace {

using term::KeyEvent;

KeyEvent Tap(uint8_t scan, uint8_t modifiers = 0, bool extended = false) {
  KeyEvent e;
  e.scan = scan;
  e.modifiers = modifiers;
  e.extended = extended;
  return e;
}

KeyEvent Held(uint8_t scan, KeyEvent::Action action) {
  KeyEvent e;
  e.action = action;
  e.scan = scan;
  return e;
}

struct Case {
  const char* what;
  std::vector<std::string> reads;  // each one read from the terminal
  std::vector<KeyEvent> events;
  int erase = 0x7F;
};

TEST(SessionKeys, EventsOfTheSplittersTokens) {
  const Case cases[] = {
      {"a kitty report comes with its release",
       {"\x1b[57441;2u\x1b[57441;1:3u"},
       {Held(0x2A, KeyEvent::Action::kPress), Held(0x2A, KeyEvent::Action::kRelease)}},
      {"an xterm cursor key and an SS3 function key",
       {"\x1b[1;5A\x1bOP"},
       {Tap(0x48, term::kModCtrl, true), Tap(0x3B)}},
      {"ESC and a letter are Alt and the letter; ESC alone is Esc",
       {"\x1bx", "\x1b"},
       {Tap(0x2D, term::kModAlt), Tap(0x01)}},
      {"a character's bytes split between reads are passed over whole",
       {"\xc3", "\xa9q"},
       {Tap(0x10)},
       /*erase=*/0xA9},
      // The splitter reads it as a key (for the hot key and the child): the
      // model gets the same key.
      {"a report padded past 64 bytes of parameters",
       {"\x1b[" + std::string(70, '0') + "97u"},
       {Tap(0x1E)}},
  };
  for (const Case& c : cases) {
    InputSplitter splitter;
    SessionKeys keys;
    keys.set_erase_byte(c.erase);
    std::vector<InputToken> tokens;
    std::vector<KeyEvent> events;
    for (const std::string& read : c.reads) splitter.Feed(read.data(), read.size(), tokens);
    splitter.Flush(tokens);
    for (const InputToken& t : tokens) keys.Read(t, events);
    EXPECT_EQ(events, c.events) << c.what;
  }
}

}  // namespace
}  // namespace pelu::session
