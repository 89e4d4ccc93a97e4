// Terminal input of arbitrary bytes: the key reader turns it into PC key
// events, which are played into the PC model through the keyboard interrupt
// and read back through the BIOS, as the window reads them.
//
// Input: one byte of settings (bit 0: Ctrl+C and the like come as keys,
// bit 1: the terminal reports releases, bit 2: the next byte is the erase
// character), then pieces: a length byte n, whose low four bits + 1 bytes
// follow as one read from the terminal; when bit 7 of n is set the reader's
// timeout runs out after them (Flush).  Input that ends inside a sequence is
// flushed too, as when the terminal closes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "fuzz/check.h"
#include "pc/keyboard_bios.h"
#include "pc/machine.h"
#include "term/key_delivery.h"
#include "term/key_reader.h"

namespace pelu {
namespace {

void Play(pc::Machine& machine, Console& console, std::vector<term::KeyEvent>& events) {
  for (const term::KeyEvent& e : events) {
    if (e.kind == term::KeyEvent::Kind::kKey) {
      Check(e.scan != 0 && e.scan < 0x80, "a key event with no scan code or a break code");
      Check(e.modifiers <= (term::kModShift | term::kModCtrl | term::kModAlt),
            "unknown modifier bits");
    } else if (e.kind == term::KeyEvent::Kind::kSignal) {
      Check(e.signal > 0, "a signal event with no signal");
    }
    term::DeliverKey(machine, e);
    Check(pc::KeyBufferCount(machine) <= pc::kKeyBufferCapacity, "key buffer over its capacity");
    while (KeyWaiting(console)) ReadKey(console);
  }
  events.clear();
}

// One machine for every run (a fresh one costs its megabyte each time), put
// back before each run to its powered-on vectors and BIOS data, which hold
// all the keyboard's state.
constexpr uint32_t kLowMemory = 0x500;  // vectors 000h-3FFh, BIOS data 400h-4FFh

pc::Machine& FreshMachine() {
  static pc::Machine* machine = new pc::Machine;
  static uint8_t* low = [] {
    auto* bytes = new uint8_t[kLowMemory];
    machine->memory.CopyOut(0, 0, bytes, kLowMemory);
    return bytes;
  }();
  machine->memory.CopyIn(0, 0, low, kLowMemory);
  machine->keyboardData = 0;
  machine->cpu = pc::Cpu{};
  machine->unhandledCalls = 0;
  return *machine;
}

int FuzzKeyReader(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  term::KeyReader reader;
  size_t at = 0;
  const uint8_t settings = data[at++];
  reader.set_signal_keys((settings & 1) != 0);
  reader.set_release_events((settings & 2) != 0);
  if ((settings & 4) != 0 && at < size) reader.set_erase_byte(data[at++]);

  pc::Machine& machine = FreshMachine();
  Console console(machine);
  std::vector<term::KeyEvent> events;
  while (at < size) {
    const uint8_t piece = data[at++];
    size_t length = (piece & 0x0F) + 1u;
    if (length > size - at) length = size - at;
    reader.Feed(reinterpret_cast<const char*>(data + at), length, events);
    at += length;
    if ((piece & 0x80) != 0) reader.Flush(events);
    Play(machine, console, events);
  }
  reader.Flush(events);
  Check(!reader.pending(), "bytes still pending after a flush");
  Play(machine, console, events);
  return 0;
}

}  // namespace
}  // namespace pelu

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pelu::FuzzKeyReader(data, size);
}
