/*
 * Turns a key event into keyboard interrupts, one for each byte of a scan code. A press or release
 * goes straight to Send and leaves the modifiers alone. A tap compares the held modifiers with
 * those wanted, and Match corrects them through Undo, which records the opposite of each stroke
 * for playing back once the key is up.
 */
#include "term/key_delivery.h"

#include "pc/bios_data.h"
#include "pc/keyboard_bios.h"
#include "pc/scan_codes.h"

namespace pelu::term {
namespace {

struct Stroke {
  uint8_t scan;
  bool extended;
  bool release;
};

void Send(pc::Machine& m, Stroke s) {
  // The prefix is an interrupt of its own, before make and break alike: right Ctrl (1Dh) comes up
  // as E0h, 9Dh.
  if (s.extended) pc::RaiseKeyboardInterrupt(m, pc::kExtendedPrefix);
  pc::RaiseKeyboardInterrupt(m, static_cast<uint8_t>(s.scan | (s.release ? pc::kBreakBit : 0)));
}

// The strokes done before the key, to be undone after it.
struct Undo {
  // Room for the worst case: three modifiers, each with both its left and right key to lift.
  Stroke strokes[6];
  int count = 0;
  void Do(pc::Machine& m, Stroke s) {
    Send(m, s);
    strokes[count++] = Stroke{s.scan, s.extended, !s.release};
  }
  void UndoAll(pc::Machine& m) {
    while (count > 0) Send(m, strokes[--count]);
  }
};

// One modifier: the left and right keys and where the model keeps them.
struct Modifier {
  uint8_t want;
  uint8_t leftScan, rightScan;
  bool rightExtended;
  bool leftHeld, rightHeld;
};

void Match(pc::Machine& m, const Modifier& mod, uint8_t wanted, Undo& undo) {
  const bool want = (wanted & mod.want) != 0;
  const bool have = mod.leftHeld || mod.rightHeld;
  // Either side will do, so a held right Shift meets a wanted Shift and nothing is sent.
  if (want && !have) undo.Do(m, Stroke{mod.leftScan, false, false});
  if (!want && mod.leftHeld) undo.Do(m, Stroke{mod.leftScan, false, true});
  if (!want && mod.rightHeld) undo.Do(m, Stroke{mod.rightScan, mod.rightExtended, true});
}

}  // namespace

void DeliverKey(pc::Machine& machine, const KeyEvent& event) {
  if (event.kind != KeyEvent::Kind::kKey) return;
  switch (event.action) {
    case KeyEvent::Action::kPress:
      Send(machine, Stroke{event.scan, event.extended, false});
      return;
    case KeyEvent::Action::kRelease:
      Send(machine, Stroke{event.scan, event.extended, true});
      return;
    case KeyEvent::Action::kTap:
      break;
  }
  // Read before the first stroke, so Match sees what was held before this tap.
  const uint16_t flags = pc::KeyboardFlags(machine);
  const uint8_t status = machine.memory.Read8(pc::kBiosDataSegment, pc::kKeyboardStatus);
  const Modifier modifiers[] = {
      {kModShift, pc::kScanLeftShift, pc::kScanRightShift, false, (flags & pc::kLeftShiftHeld) != 0,
       (flags & pc::kRightShiftHeld) != 0},
      {kModCtrl, pc::kScanCtrl, pc::kScanCtrl, true, (flags & pc::kLeftCtrlHeld) != 0,
       (status & pc::kRightCtrlHeld) != 0},
      {kModAlt, pc::kScanAlt, pc::kScanAlt, true, (flags & pc::kLeftAltHeld) != 0,
       (status & pc::kRightAltHeld) != 0},
  };
  Undo undo;
  for (const Modifier& mod : modifiers) Match(machine, mod, event.modifiers, undo);
  Send(machine, Stroke{event.scan, event.extended, false});
  Send(machine, Stroke{event.scan, event.extended, true});
  undo.UndoAll(machine);
}

}  // namespace pelu::term
