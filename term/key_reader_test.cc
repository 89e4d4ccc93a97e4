// Terminal bytes, through the key reader and the keyboard interrupt, to the
// key words programs read from the BIOS.
#include "term/key_reader.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "pc/bios_data.h"
#include "pc/interrupts.h"
#include "pc/keyboard_bios.h"
#include "term/key_delivery.h"

namespace pelu::term {
namespace {

// The reader settings one table of cases runs under; Check copies both into the new reader it
// makes for each case.
struct Options {
  bool releaseEvents = false;
  int erase = 0x7F;
};

// Feeds the bytes (then, as after the timeout, flushes) and plays the events
// into the machine.
void Play(pc::Machine& m, KeyReader& reader, const std::string& bytes, bool flush = true) {
  std::vector<KeyEvent> events;
  reader.Feed(bytes.data(), bytes.size(), events);
  // With flush false an unfinished sequence stays in the reader, so that the next Play on the same
  // reader can complete it.
  if (flush) reader.Flush(events);
  for (const KeyEvent& e : events) DeliverKey(m, e);
}

// Empties the key buffer through INT 16h, function 00h, which takes out one key word per call:
// scan code in the high byte, character in the low one, so 0x1E61 is 'a' from key 0x1E. The count
// is tested first because on a PC this function waits for a key when the buffer is empty.
std::vector<uint16_t> Words(pc::Machine& m) {
  std::vector<uint16_t> words;
  while (pc::KeyBufferCount(m) > 0) {
    pc::Registers regs;
    regs.set_ah(0x00);
    pc::Interrupt(m, 0x16, regs);
    words.push_back(regs.ax);
  }
  return words;
}

// Comparing text instead of numbers makes a failed expectation print the key words in hexadecimal.
// One word takes five characters and the terminating zero, which buf holds.
std::string Hex(const std::vector<uint16_t>& words) {
  std::string s;
  char buf[8];
  for (uint16_t w : words) {
    std::snprintf(buf, sizeof buf, "%04X ", w);
    s += buf;
  }
  return s;
}

struct WordCase {
  const char* what;
  std::string bytes;
  std::vector<uint16_t> words;
};

// A new machine and reader for each case keep a held modifier or a half-read sequence from
// reaching the next one.
template <size_t N>
void Check(const WordCase (&cases)[N], Options options = {}) {
  for (const WordCase& c : cases) {
    pc::Machine m;
    KeyReader reader;
    reader.set_erase_byte(options.erase);
    reader.set_release_events(options.releaseEvents);
    Play(m, reader, c.bytes);
    EXPECT_EQ(Hex(Words(m)), Hex(c.words)) << c.what;
    // The mask takes the low four bits of both flag bytes, where the BIOS marks held modifiers.
    // The toggles in the upper bits are left out, since the Insert case rightly changes one.
    EXPECT_EQ(pc::KeyboardFlags(m) & 0x0F0F, 0) << c.what << ": a modifier stayed down";
  }
}

TEST(KeyReader, PlainKeys) {
  // The flush settles what the bytes leave open: a lone ESC might begin a sequence, and ESC O
  // might begin F1 (ESC O P). Some literals are split because a hex escape takes in the hex digits
  // after it, so that "\x1ba" would be a single escape. The NUL for Ctrl+Space is built by count,
  // as a string made from a literal would end before it.
  const WordCase cases[] = {
      {"letters", "aZz", {0x1E61, 0x2C5A, 0x2C7A}},
      {"apostrophe space hyphen", "' -", {0x2827, 0x3920, 0x0C2D}},
      {"digits and shifted punctuation", "1!~\"", {0x0231, 0x0221, 0x297E, 0x2822}},
      {"Enter", "\r", {0x1C0D}},
      {"Tab", "\t", {0x0F09}},
      {"DEL is Backspace", "\x7f", {0x0E08}},
      {"BS is Backspace", "\x08", {0x0E08}},
      {"Ctrl+A", "\x01", {0x1E01}},
      {"Ctrl+Space", std::string(1, '\0'), {0x0300}},
      {"Ctrl+backslash", "\x1c", {0x2B1C}},
      {"lone Esc after the timeout", "\x1b", {0x011B}},
      {"two Escs", "\x1b\x1b", {0x011B, 0x011B}},
      {"Alt+a",
       "\x1b"
       "a",
       {0x1E00}},
      {"Alt+O at the timeout", "\x1bO", {0x1800}},
      {"non-ASCII is dropped",
       "\xc3\xa9"
       "a\xe2\x82\xac",
       {0x1E61}},
  };
  Check(cases);
}

TEST(KeyReader, EraseByteOfTheTerminal) {
  // 0x15 is the code of Ctrl+U. Set as the erase byte it gives the word of Backspace, and DEL goes
  // on giving it too.
  const WordCase cases[] = {{"^U as erase", "\x15", {0x0E08}}, {"DEL still", "\x7f", {0x0E08}}};
  Check(cases, Options{false, 0x15});
}

TEST(KeyReader, CursorAndFunctionKeys) {
  // The second parameter is one more than the modifier bits (Shift 1, Alt 2, Ctrl 4): in ESC [1;5D
  // the 5 is 1 + 4, hence Ctrl+Left. In the last case the second ESC ends the unfinished sequence
  // and begins its own, so just Down comes through.
  const WordCase cases[] = {
      {"arrows, normal mode", "\x1b[A\x1b[B\x1b[C\x1b[D", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"arrows, application mode", "\x1bOA\x1bOB\x1bOC\x1bOD", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"Shift+Up is still Up", "\x1b[1;2A", {0x4800}},
      {"Ctrl+Left", "\x1b[1;5D", {0x7300}},
      {"Home End", "\x1b[H\x1b[F\x1bOH\x1b[1~\x1b[4~", {0x4700, 0x4F00, 0x4700, 0x4700, 0x4F00}},
      {"Insert Delete PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0x5200, 0x5300, 0x4900, 0x5100}},
      {"F1 F4 F5 F10", "\x1bOP\x1b[1;1S\x1b[15~\x1b[21~", {0x3B00, 0x3E00, 0x3F00, 0x4400}},
      {"Shift+Tab", "\x1b[Z", {0x0F00}},
      {"keypad Enter, application mode", "\x1bOM", {0x1C0D}},
      {"a cursor report is no key", "\x1b[12;40R", {}},
      {"F11 has no old key word", "\x1b[23~", {}},
      // The resident host takes Shift+F12 before the reader; in the window
      // it is dropped without eating the key after it.
      {"Shift+F12 has none either", "\x1b[24;2~a\x1b[24~\t", {0x1E61, 0x0F09}},
      {"a sequence cut by ESC is dropped", "\x1b[1;\x1b[B", {0x5000}},
  };
  Check(cases);
}

TEST(KeyReader, KittyKeys) {
  // A report reads key:shifted key;modifiers:event;text, with event 1 for press, 2 for repeat and
  // 3 for release. Caps Lock is modifier bit 64, so 97;65 is 'a' with 1 + 64 and gives 'A',
  // 0x1E41. In 50:34;2;34 the character 34 decides: the word is 0x2822, from the key that has the
  // quotation mark on a US keyboard, not from the 2 key.
  const WordCase cases[] = {
      {"Esc Enter Backspace Tab",
       "\x1b[27u\x1b[13u\x1b[127u\x1b[9u",
       {0x011B, 0x1C0D, 0x0E08, 0x0F09}},
      {"a", "\x1b[97u", {0x1E61}},
      {"Shift+a without text", "\x1b[97;2u", {0x1E41}},
      {"Shift+a with alternate key and text", "\x1b[97:65;2;65u", {0x1E41}},
      {"Shift+1 by the alternate key", "\x1b[49:33;2u", {0x0221}},
      {"the layout's text wins", "\x1b[50:34;2;34u", {0x2822}},
      {"Caps Lock without text", "\x1b[97;65u", {0x1E41}},
      {"Ctrl+a", "\x1b[97;5u", {0x1E01}},
      {"Alt+a", "\x1b[97;3u", {0x1E00}},
      {"Ctrl+Shift+a", "\x1b[97;6u", {0x1E01}},
      {"Tab and Shift+Tab", "\x1b[9;1u\x1b[9;2u\x1b[57346;2u", {0x0F09, 0x0F00, 0x0F00}},
      {"Shift+F12", "\x1b[24;2~\x1b[24;2:3~", {}},
      {"repeat types again", "\x1b[97;1:2u", {0x1E61}},
      {"release types nothing", "\x1b[97;1:3u", {}},
      {"arrow release", "\x1b[1;1:3A", {}},
      {"keypad 0 and Enter", "\x1b[57399u\x1b[57414u", {0x5230, 0x1C0D}},
      {"keypad Up", "\x1b[57419u", {0x4800}},
      {"other characters are dropped", "\x1b[233u\x1b[57428u", {}},
      {"xterm modifyOtherKeys", "\x1b[27;5;97~", {0x1E01}},
      {"replies are no keys", "\x1b[?31u\x1b[?62;22c", {}},
      {"modifier keys without release events are ignored", "\x1b[57441u\x1b[97u", {0x1E61}},
  };
  Check(cases);
}

TEST(KeyReader, KittyModifierKeysAreHeldInTheFlagWord) {
  pc::Machine m;
  KeyReader reader;
  reader.set_release_events(true);
  Play(m, reader, "\x1b[57442u\x1b[57441;5u");  // left Ctrl, then left Shift
  // Left Ctrl sets two bits, the one shared by both Ctrl keys and its own.
  EXPECT_EQ(pc::KeyboardFlags(m), pc::kCtrlHeld | pc::kLeftShiftHeld | pc::kLeftCtrlHeld);
  Play(m, reader, "\x1b[97;6u");  // a key while they are held
  EXPECT_EQ(Hex(Words(m)), Hex({0x1E01}));
  EXPECT_EQ(pc::KeyboardFlags(m), pc::kCtrlHeld | pc::kLeftShiftHeld | pc::kLeftCtrlHeld);
  // A release still counts its own key among the modifiers: 6 is 1 + Shift + Ctrl, and once Shift
  // is up, 5 is 1 + Ctrl.
  Play(m, reader, "\x1b[57441;6:3u\x1b[57442;5:3u");
  EXPECT_EQ(pc::KeyboardFlags(m), 0);

  Play(m, reader, "\x1b[57448u\x1b[57449;5u");  // right Ctrl and right Alt
  // The flag word has just the shared bits for the right-hand keys; their own bits stand in a
  // separate BIOS status byte, read next.
  EXPECT_EQ(pc::KeyboardFlags(m), pc::kCtrlHeld | pc::kAltHeld);
  EXPECT_EQ(m.memory.Read8(pc::kBiosDataSegment, pc::kKeyboardStatus) &
                (pc::kRightCtrlHeld | pc::kRightAltHeld),
            pc::kRightCtrlHeld | pc::kRightAltHeld);
  Play(m, reader, "\x1b[57448;7:3u\x1b[57449;3:3u");
  EXPECT_EQ(pc::KeyboardFlags(m), 0);
}

TEST(KeyReader, InsertHeldWithReleaseEvents) {
  pc::Machine m;
  KeyReader reader;
  reader.set_release_events(true);
  // The repeat must neither type a second 0x5200 nor flip the insert state again, which would
  // clear kInsertOn.
  Play(m, reader, "\x1b[2~\x1b[2;1:2~");  // press and a repeat
  EXPECT_EQ(pc::KeyboardFlags(m), pc::kInsertOn | pc::kInsertHeld);
  EXPECT_EQ(Hex(Words(m)), Hex({0x5200}));
  Play(m, reader, "\x1b[2;1:3~");
  EXPECT_EQ(pc::KeyboardFlags(m), pc::kInsertOn);
}

TEST(KeyDelivery, ModifiersTheKeyDoesNotWantAreLiftedAndPutBack) {
  pc::Machine m;
  // 0x36 is the make code of right Shift; with no break code after it the key stays down. An 'a'
  // typed like this would be 0x1E41, so delivery has to lift Shift for 0x1E61 and then put back
  // the same Shift key.
  pc::RaiseKeyboardInterrupt(m, 0x36);  // right Shift held
  KeyReader reader;
  Play(m, reader, "a");
  EXPECT_EQ(Hex(Words(m)), Hex({0x1E61}));
  EXPECT_EQ(pc::KeyboardFlags(m), pc::kRightShiftHeld);
}

TEST(KeyReader, SignalKeysOfTheKittyProtocol) {
  KeyReader reader;
  std::vector<KeyEvent> events;
  // Ctrl with c, z and backslash. As reports they don't reach the terminal driver as the control
  // bytes it turns into signals, so the reader has to name the signals itself.
  const std::string bytes = "\x1b[99;5u\x1b[122;5u\x1b[92;5u";
  reader.Feed(bytes.data(), bytes.size(), events);
  EXPECT_TRUE(events.size() == 3 && events[0].kind == KeyEvent::Kind::kKey)
      << "without ISIG they are keys";
  events.clear();
  reader.set_signal_keys(true);
  reader.Feed(bytes.data(), bytes.size(), events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, KeyEvent::Kind::kSignal);
  EXPECT_EQ(events[0].signal, SIGINT);
  EXPECT_EQ(events[1].signal, SIGTSTP);
  EXPECT_EQ(events[2].signal, SIGQUIT);
}

TEST(KeyReader, RepliesAreReported) {
  KeyReader reader;
  std::vector<KeyEvent> events;
  // The question mark sets replies apart from keys: the first gives the protocol flags in force,
  // the second the device attributes.
  const std::string bytes = "\x1b[?31u\x1b[?64;1;22c";
  reader.Feed(bytes.data(), bytes.size(), events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, KeyEvent::Kind::kKittyReply);
  EXPECT_EQ(events[1].kind, KeyEvent::Kind::kDeviceReply);
}

TEST(KeyReader, SequencesMayArriveInPieces) {
  pc::Machine m;
  KeyReader reader;
  // The cuts fall after ESC, among the parameters and inside the number 97. Joined again, the
  // pieces are Ctrl+Right, 0x7400, and 'a', 0x1E61.
  Play(m, reader, "\x1b", false);
  EXPECT_TRUE(reader.pending());
  Play(m, reader, "[1;", false);
  EXPECT_TRUE(reader.pending());
  Play(m, reader, "5", false);
  Play(m, reader, "C", false);
  EXPECT_FALSE(reader.pending());
  Play(m, reader, "\x1b[9", false);
  Play(m, reader, "7u", false);
  EXPECT_EQ(Hex(Words(m)), Hex({0x7400, 0x1E61}));
}

TEST(KeyReader, OverlongSequencesAreDropped) {
  pc::Machine m;
  KeyReader reader;
  // The reader has to swallow the digits up to the final u, or the rest of them would come out as
  // typed 1s.
  Play(m, reader, "\x1b[" + std::string(200, '1') + "u" + "b");
  EXPECT_EQ(Hex(Words(m)), Hex({0x3062}));
}

// Reports whose parameters are no key report's are dropped whole; the key
// after them still comes.  (These once came out as keys, read past the
// stray bytes.)
TEST(KeyReader, MalformedReportsAreDropped) {
  // The b right behind the final byte shows where the reader stopped: taking too much would lose
  // 0x3062, and stopping early would add words before it.
  const WordCase cases[] = {
      {"an intermediate", "\x1b[1 Ab", {0x3062}},
      {"a private marker inside", "\x1b[1;?5Ab", {0x3062}},
      {"a fourth field", "\x1b[1;5;1;1Ab", {0x3062}},
      {"a ninth sub-field", "\x1b[97:1:2:3:4:5:6:7:8ub", {0x3062}},
      {"a number past the bound", "\x1b[1;99999999Ab", {0x3062}},
      {"a key number past the bound", "\x1b[5744157441ub", {0x3062}},
  };
  Check(cases);
}

}  // namespace
}  // namespace pelu::term
