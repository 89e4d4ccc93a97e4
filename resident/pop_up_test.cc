#include "resident/pop_up.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "resident/hooks.h"
#include "resident/install.h"
#include "resident/resident_test_support.h"

namespace pelu {
namespace {

constexpr uint8_t kCtrl = pc::kScanCtrl, kLeftShift = pc::kScanLeftShift,
                  kRightShift = pc::kScanRightShift, kAlt = pc::kScanAlt;
constexpr uint8_t Release(uint8_t make) { return make | pc::kBreakBit; }
constexpr uint8_t kE0 = pc::kExtendedPrefix;

// Installed with the given mask, and another program running.
struct Running : ResidentMachine {
  explicit Running(uint16_t mask = kCtrlLeftShift) {
    EXPECT_EQ(Install(mask), kInstallDone);
    StartOther();
  }
};

// The mask stands for bits of the BIOS keyboard flags: 0006h is Ctrl and left Shift, 000Ch Ctrl
// and Alt, 8001h Insert held and right Shift. Each element of codes is one interrupt, an E0h
// prefix included, and popUps counts those that leave the whole mask held. Of Ctrl, left Shift,
// left Shift, 1Eh the last three do, which gives 3.
struct HotKeyCase {
  const char* what;
  uint16_t mask;
  std::vector<uint8_t> codes;
  int popUps;
};

TEST(KeyboardHook, PopsUpWhenEveryBitOfTheMaskIsHeld) {
  const HotKeyCase cases[] = {
      {"ctrl, left shift", 0x0006, {kCtrl, kLeftShift}, 1},
      {"left shift, ctrl", 0x0006, {kLeftShift, kCtrl}, 1},
      {"right shift too", 0x0006, {kRightShift, kCtrl, kLeftShift}, 1},
      {"alt too", 0x0006, {kAlt, kCtrl, kLeftShift}, 1},
      {"right ctrl", 0x0006, {kE0, kCtrl, kLeftShift}, 1},
      {"caps lock and num lock on", 0x0006, {0x3A, 0xBA, 0x45, 0xC5, kCtrl, kLeftShift}, 1},
      {"scroll lock on", 0x0006, {0x46, 0xC6, kCtrl, kLeftShift}, 1},
      {"ctrl alone", 0x0006, {kCtrl, 0x1E, Release(0x1E)}, 0},
      {"ctrl and right shift", 0x0006, {kCtrl, kRightShift}, 0},
      {"released before the second", 0x0006, {kCtrl, Release(kCtrl), kLeftShift}, 0},
      {"each later key while held", 0x0006, {kCtrl, kLeftShift, kLeftShift, 0x1E}, 3},
      {"release ends it", 0x0006, {kCtrl, kLeftShift, Release(kLeftShift), 0x1E}, 1},
      {"ctrl and alt", 0x000C, {kAlt, kCtrl}, 1},
      {"insert held with right shift", 0x8001, {kRightShift, kE0, 0x52}, 1},
      {"insert toggled on, not held", 0x8001, {kE0, 0x52, kE0, 0xD2, kRightShift, 0x1E}, 0},
      // The E0h before the release is an interrupt of its own, with both
      // keys still held.
      {"insert released", 0x8001, {kRightShift, kE0, 0x52, kE0, 0xD2, 0x1E}, 2},
      {"insert toggled on, then held", 0x8001, {kE0, 0x52, kE0, 0xD2, kRightShift, kE0, 0x52}, 1},
  };
  for (const HotKeyCase& c : cases) {
    Running r(c.mask);
    r.Keys(c.codes);
    EXPECT_EQ(r.probe.runs, c.popUps) << c.what;
    // A hook claims PopUpActive for its check, so a case without a pop-up must find it at 0 again
    // too.
    EXPECT_EQ(r.state.PopUpActive, 0) << c.what;
  }
}

TEST(KeyboardHook, PassesEveryKeyToTheBiosFirst) {
  Running r;
  r.Keys({0x1E, Release(0x1E), kCtrl, kLeftShift});
  EXPECT_EQ(pc::KeyBufferCount(r.machine), 1);
  EXPECT_EQ(pc::KeyboardFlags(r.machine) & 0x0006, 0x0006);  // the BIOS saw the shifts
  // No key follows left Shift, so the pop-up came on that very interrupt, after the BIOS had set
  // the flag.
  EXPECT_EQ(r.probe.runs, 1);
}

TEST(KeyboardHook, InDosStopsTheKeyboardButNotTheIdleInterrupt) {
  Running r;
  // DOS cannot simply be entered again while this byte is set, so 09h must hold back; 28h comes
  // from DOS itself while it waits, when a resident program may run.
  pc::SetInDosByte(r.machine, 1);
  r.Keys({kCtrl, kLeftShift});
  EXPECT_EQ(r.probe.runs, 0);
  r.Idle();
  EXPECT_EQ(r.probe.runs, 1);
  pc::SetInDosByte(r.machine, 0);
  r.Keys({kLeftShift});  // a repeat of the held key
  EXPECT_EQ(r.probe.runs, 2);
}

TEST(IdleHook, NeedsTheKeysHeld) {
  Running r;
  r.Idle();
  r.Keys({kCtrl});
  r.Idle();
  EXPECT_EQ(r.probe.runs, 0);
  EXPECT_EQ(r.state.PopUpActive, 0);
}

// Keys from a script, one step per wait; Esc-free: the program under test
// only reads characters through DOS.
class ScriptedHost : public pc::Host {
 public:
  std::deque<std::function<void()>> steps;
  void WaitForKey(pc::Machine& m) override {
    // With the script used up an Esc keystroke is stored, so that a read that still waits gets a
    // character and ends.
    if (steps.empty()) {
      pc::StoreKeystroke(m, 0x011B);
      return;
    }
    // Taken off the queue before it runs, so that a wait raised from inside the step gets the next
    // one.
    auto step = steps.front();
    steps.pop_front();
    step();
  }
  void PollKeys(pc::Machine&) override {}
};

// At the DOS prompt DOS waits for a character with InDOS set: the hot key
// does not pop up from 09h but from the idle interrupt DOS raises meanwhile.
TEST(IdleHook, PopsUpWhileDosWaitsForConsoleInput) {
  Running r;
  ScriptedHost host;
  r.machine.host = &host;
  uint8_t inDosDuringPopUp = 0;
  int popUpsAfterHotKey = -1;
  r.probe.action = [&] { inDosDuringPopUp = pc::InDosByte(r.machine); };
  host.steps.push_back([&] {
    r.Keys({kCtrl, kLeftShift});
    popUpsAfterHotKey = r.probe.runs;
  });
  // Both keys go up first, so that 1Eh gives a plain 'a' and later idle interrupts find no hot
  // key.
  host.steps.push_back([&] { r.Keys({Release(kLeftShift), Release(kCtrl), 0x1E, Release(0x1E)}); });

  pc::Registers regs;
  // Function 08h waits for one character without echo, so both steps and the pop-up happen inside
  // this one call.
  regs.set_ah(0x08);
  pc::Interrupt(r.machine, 0x21, regs);

  EXPECT_EQ(popUpsAfterHotKey, 0);
  EXPECT_EQ(r.probe.runs, 1);
  EXPECT_EQ(inDosDuringPopUp, 1);
  EXPECT_EQ(regs.al(), 'a');
  EXPECT_EQ(pc::InDosByte(r.machine), 0);
}

// A BIOS service below the hooks that, while it runs, lets the test raise
// interrupts, then returns results in AX and the carry flag.
struct SlowService {
  pc::FarPtr previous;
  std::function<void()> during;
  uint16_t resultAx = 0;
  bool resultCarry = false;
};

// Ends the call itself instead of passing it on. The results are set after during has run, so that
// nested calls cannot disturb them.
void RunSlowService(pc::Machine&, pc::Registers& regs, void* context) {
  auto* s = static_cast<SlowService*>(context);
  if (s->during) s->during();
  regs.ax = s->resultAx;
  regs.set_carry(s->resultCarry);
}

struct BusyCase {
  const char* what;
  uint8_t vector;
};

TEST(VideoAndDiskHooks, HotKeyDuringACallWaitsForALaterEvent) {
  const BusyCase cases[] = {{"video", 0x10}, {"disk", 0x13}};
  for (const BusyCase& c : cases) {
    ResidentMachine r;
    SlowService service;
    service.previous = pc::GetVector(r.machine, c.vector);
    const pc::FarPtr at{0x9000, 0x0010};
    pc::RegisterHandler(r.machine, at, RunSlowService, &service, "test:slow");
    // Set before Install, so that the hook records this handler as the previous one and runs
    // around it; set afterwards it would replace the hook and the counter would stay 0.
    pc::SetVector(r.machine, c.vector, at);
    ASSERT_EQ(r.Install(), kInstallDone);
    r.StartOther();

    uint16_t videoInside = 0, diskInside = 0;
    service.during = [&] {
      videoInside = r.state.VideoBusy;
      diskInside = r.state.DiskBusy;
      r.Keys({kCtrl, kLeftShift});
      r.Idle();
    };
    pc::Registers regs;
    regs.set_ah(0x02);
    pc::Interrupt(r.machine, c.vector, regs);

    // The end of the call does not bring the pop-up by itself; the next interrupt that finds the
    // keys held does.
    EXPECT_EQ(r.probe.runs, 0) << c.what;
    EXPECT_EQ(videoInside, c.vector == 0x10 ? 1 : 0) << c.what;
    EXPECT_EQ(diskInside, c.vector == 0x13 ? 1 : 0) << c.what;
    EXPECT_EQ(r.state.VideoBusy, 0) << c.what;
    EXPECT_EQ(r.state.DiskBusy, 0) << c.what;
    r.Idle();  // the keys are still held
    EXPECT_EQ(r.probe.runs, 1) << c.what;
  }
}

TEST(VideoAndDiskHooks, CountNestedCallsAndReturnTheHandlersResults) {
  ResidentMachine r;
  SlowService video, disk;
  video.previous = pc::GetVector(r.machine, 0x10);
  disk.previous = pc::GetVector(r.machine, 0x13);
  pc::RegisterHandler(r.machine, pc::FarPtr{0x9000, 0x10}, RunSlowService, &video, "test:video");
  pc::RegisterHandler(r.machine, pc::FarPtr{0x9000, 0x20}, RunSlowService, &disk, "test:disk");
  pc::SetVector(r.machine, 0x10, pc::FarPtr{0x9000, 0x10});
  pc::SetVector(r.machine, 0x13, pc::FarPtr{0x9000, 0x20});
  ASSERT_EQ(r.Install(), kInstallDone);

  uint16_t innermost[2] = {};
  disk.during = [&] {
    innermost[0] = r.state.VideoBusy;
    innermost[1] = r.state.DiskBusy;
  };
  disk.resultAx = 0x8000;  // timeout
  disk.resultCarry = true;
  pc::Registers diskRegs;
  // The video service makes a disk call of its own, so the innermost handler runs with both
  // counters at 1.
  video.during = [&] {
    diskRegs.set_ah(0x02);
    pc::Interrupt(r.machine, 0x13, diskRegs);
  };
  video.resultAx = 0x1234;
  pc::Registers regs;
  regs.flags = pc::kCarryFlag;  // the caller's flags are not what it gets back
  pc::Interrupt(r.machine, 0x10, regs);

  EXPECT_EQ(innermost[0], 1);
  EXPECT_EQ(innermost[1], 1);
  EXPECT_EQ(r.state.VideoBusy, 0);
  EXPECT_EQ(r.state.DiskBusy, 0);
  EXPECT_EQ(diskRegs.ax, 0x8000);
  EXPECT_TRUE(diskRegs.carry());
  EXPECT_EQ(regs.ax, 0x1234);
  // The disk call failed with carry set, but the video handler cleared it, and that is what its
  // caller must see.
  EXPECT_FALSE(regs.carry());
}

TEST(PopUp, RunsOnItsOwnStackWithItsOwnDtaAndPsp) {
  Running r;
  r.Keys({kCtrl, kLeftShift});
  ASSERT_EQ(r.probe.runs, 1);
  EXPECT_EQ(r.probe.stack, kOwnStackTop);
  EXPECT_EQ(r.probe.dta, (pc::FarPtr{kOwnPsp, 0x0080}));
  EXPECT_EQ(r.probe.psp, kOwnPsp);
  EXPECT_TRUE(r.probe.interruptsEnabled);
  // Keys typed into the pop-up go straight to the handler from before Install, past the keyboard
  // hook.
  EXPECT_EQ(r.probe.vector09, r.state.previousKeyboard);
  EXPECT_EQ(r.probe.vector1B, HookAddress(kOwnPsp, kBreakIgnoreAt));
  EXPECT_EQ(r.probe.vector23, HookAddress(kOwnPsp, kBreakIgnoreAt));
  EXPECT_EQ(r.probe.vector24, HookAddress(kOwnPsp, kCriticalErrorIgnoreAt));
}

TEST(PopUp, InterruptedProgramFindsEverythingAsItWas) {
  Running r;
  CountingHandler ctrlC, ctrlBreak, criticalError;
  pc::RegisterHandler(r.machine, pc::FarPtr{kOtherPsp, 0x100}, CountCall, &ctrlC, "other:23");
  pc::RegisterHandler(r.machine, pc::FarPtr{kOtherPsp, 0x110}, CountCall, &ctrlBreak, "other:1b");
  pc::RegisterHandler(r.machine, pc::FarPtr{kOtherPsp, 0x120}, CountCall, &criticalError,
                      "other:24");
  pc::SetVector(r.machine, 0x23, pc::FarPtr{kOtherPsp, 0x100});
  pc::SetVector(r.machine, 0x1B, pc::FarPtr{kOtherPsp, 0x110});
  pc::SetVector(r.machine, 0x24, pc::FarPtr{kOtherPsp, 0x120});
  // Read after Install, so this is the hook's address, which must return although the pop-up put
  // the older handler there.
  const pc::FarPtr keyboard = pc::GetVector(r.machine, 0x09);

  r.Keys({kCtrl, kLeftShift});
  ASSERT_EQ(r.probe.runs, 1);
  EXPECT_EQ(r.machine.cpu.stack, kOtherStack);
  EXPECT_EQ(pc::CurrentDta(r.machine), kOtherDta);
  EXPECT_EQ(pc::CurrentPsp(r.machine, r.dos), kOtherPsp);
  // DOS keeps the PSP segment in a second word as well, and both have to be put back.
  EXPECT_EQ(r.machine.memory.Read16(pc::kDosDataSegment, pc::kPspPlace2), kOtherPsp);
  EXPECT_EQ(pc::GetVector(r.machine, 0x09), keyboard);
  EXPECT_EQ(pc::GetVector(r.machine, 0x1B), (pc::FarPtr{kOtherPsp, 0x110}));
  EXPECT_EQ(pc::GetVector(r.machine, 0x23), (pc::FarPtr{kOtherPsp, 0x100}));
  EXPECT_EQ(pc::GetVector(r.machine, 0x24), (pc::FarPtr{kOtherPsp, 0x120}));
  EXPECT_EQ(r.state.PopUpActive, 0);
  EXPECT_TRUE(r.machine.cpu.interruptsEnabled);
  EXPECT_EQ(ctrlC.calls + ctrlBreak.calls + criticalError.calls, 0);

  // And its handlers work again.
  r.Keys({Release(kLeftShift), 0x46});  // Ctrl-Break, Ctrl still held
  // Left Shift went up first, or the 46h would have found the hot key still held and started
  // another pop-up.
  EXPECT_EQ(ctrlBreak.calls, 1);
}

TEST(PopUp, WithoutPspPlacesTheCurrentPspIsLeftAlone) {
  ResidentMachine r;
  // Running would not do here, as it installs before the count could be changed; Install copies
  // the count into the state.
  r.dos.pspPlaceCount = 0;
  pc::StartProgram(r.machine, r.dos, kOwnPsp, kOwnStackTop);
  ASSERT_EQ(r.Install(), kInstallDone);
  EXPECT_EQ(r.state.pspPlaceCount, 0);
  r.StartOther();
  r.Keys({kCtrl, kLeftShift});
  ASSERT_EQ(r.probe.runs, 1);
  EXPECT_EQ(r.probe.psp, kOtherPsp);
  EXPECT_EQ(pc::CurrentPsp(r.machine, r.dos), kOtherPsp);
}

TEST(PopUp, HotKeyIdleCtrlCAndCtrlBreakDoNothingWhileItRuns) {
  Running r;
  CountingHandler ctrlC, ctrlBreak;
  pc::RegisterHandler(r.machine, pc::FarPtr{kOtherPsp, 0x100}, CountCall, &ctrlC, "other:23");
  pc::RegisterHandler(r.machine, pc::FarPtr{kOtherPsp, 0x110}, CountCall, &ctrlBreak, "other:1b");
  pc::SetVector(r.machine, 0x23, pc::FarPtr{kOtherPsp, 0x100});
  pc::SetVector(r.machine, 0x1B, pc::FarPtr{kOtherPsp, 0x110});

  uint16_t criticalAnswer = 0xFFFF;
  int keysAfterCtrlC = 0, keysAfterCtrlBreak = 0;
  uint16_t keyAfterCtrlBreak = 0xFFFF;
  r.probe.action = [&] {
    r.Keys({Release(kLeftShift), kLeftShift});  // the hot key again
    // 28h is not among the vectors a pop-up replaces, so the idle hook is entered here with the
    // mask held; PopUpActive holds it back.
    r.Idle();
    r.Keys({0x2E, Release(0x2E)});  // Ctrl-C as a key
    pc::Registers regs;
    pc::Interrupt(r.machine, 0x23, regs);  // and as DOS raises it
    keysAfterCtrlC = pc::KeyBufferCount(r.machine);
    r.Keys({0x46, 0xC6});  // Ctrl-Break
    keysAfterCtrlBreak = pc::KeyBufferCount(r.machine);
    regs.set_ah(0x01);
    pc::Interrupt(r.machine, 0x16, regs);
    keyAfterCtrlBreak = regs.ax;
    // Starting values other than 0 show that the handler sets AX to 0, the answer Ignore, and
    // keeps BX.
    regs.ax = 0x1234;
    regs.bx = 0x5678;
    pc::Interrupt(r.machine, 0x24, regs);
    criticalAnswer = regs.ax;
    EXPECT_EQ(regs.bx, 0x5678);
  };
  r.Keys({kCtrl, kLeftShift});

  EXPECT_EQ(r.probe.runs, 1);
  EXPECT_EQ(ctrlC.calls, 0);
  EXPECT_EQ(ctrlBreak.calls, 0);
  EXPECT_EQ(r.dos.breakExits, 0);
  EXPECT_EQ(r.dos.criticalErrorPrompts, 0);
  EXPECT_EQ(criticalAnswer, 0);
  // Ctrl-C reached the key buffer for the pop-up to read; Ctrl-Break
  // emptied it and left its key word 0000h.
  EXPECT_EQ(keysAfterCtrlC, 1);
  EXPECT_EQ(keysAfterCtrlBreak, 1);
  EXPECT_EQ(keyAfterCtrlBreak, 0x0000);
}

}  // namespace
}  // namespace pelu
