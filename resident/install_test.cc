#include "resident/install.h"

#include <gtest/gtest.h>

#include "resident/resident_test_support.h"

namespace pelu {
namespace {

// The far pointer ResidentMarker turns into, high word as segment, written out so that a change in
// the packing shows up here.
constexpr pc::FarPtr kMarker{0x4605, 0x5289};
constexpr pc::FarPtr kSomeoneElse{0xC800, 0x0040};
constexpr uint8_t kHookedVectors[] = {0x09, 0x10, 0x13, 0x28};

// The machine is const here, so taking a snapshot cannot change what is being compared.
struct Vectors {
  pc::FarPtr all[256];
  explicit Vectors(const pc::Machine& m) {
    for (int v = 0; v < 256; ++v) all[v] = pc::GetVector(m, static_cast<uint8_t>(v));
  }
  bool operator==(const Vectors& o) const {
    for (int v = 0; v < 256; ++v) {
      if (!(all[v] == o.all[v])) return false;
    }
    return true;
  }
};

TEST(InstallResident, HooksTheFourVectorsAndStaysResident) {
  ResidentMachine r;
  const Vectors before(r.machine);
  ASSERT_EQ(r.Install(), kInstallDone);

  EXPECT_EQ(pc::GetVector(r.machine, 0x60), kMarker);
  EXPECT_EQ(pc::GetVector(r.machine, 0x09), HookAddress(kOwnPsp, kKeyboardHookAt));
  EXPECT_EQ(pc::GetVector(r.machine, 0x10), HookAddress(kOwnPsp, kVideoHookAt));
  EXPECT_EQ(pc::GetVector(r.machine, 0x13), HookAddress(kOwnPsp, kDiskHookAt));
  EXPECT_EQ(pc::GetVector(r.machine, 0x28), HookAddress(kOwnPsp, kIdleHookAt));
  EXPECT_EQ(r.state.previousKeyboard, before.all[0x09]);
  EXPECT_EQ(r.state.previousVideo, before.all[0x10]);
  EXPECT_EQ(r.state.previousDisk, before.all[0x13]);
  EXPECT_EQ(r.state.previousIdle, before.all[0x28]);
  // Nothing else changed: 1Bh, 23h and 24h are taken only during a pop-up.
  for (int v = 0; v < 256; ++v) {
    if (v == 0x60 || v == 0x09 || v == 0x10 || v == 0x13 || v == 0x28) continue;
    EXPECT_EQ(pc::GetVector(r.machine, static_cast<uint8_t>(v)), before.all[v]) << v;
  }

  EXPECT_EQ(r.state.hotKeyMask, kCtrlLeftShift);
  EXPECT_EQ(r.state.ownPsp, kOwnPsp);
  // DOS starts a program with its DTA at offset 80h of the PSP, and the installation records that
  // address.
  EXPECT_EQ(r.state.ownDta, (pc::FarPtr{kOwnPsp, 0x0080}));
  EXPECT_EQ(r.state.inDosAddress, (pc::FarPtr{pc::kDosDataSegment, pc::kInDosOffset}));
  EXPECT_EQ(r.state.ownStackTop, kOwnStackTop);
  EXPECT_EQ(r.state.PopUpActive, 0);
  EXPECT_EQ(r.state.popUps, 0u);
  EXPECT_TRUE(r.dos.stayedResident);
  EXPECT_EQ(r.dos.exitCode, 0);
  EXPECT_EQ(r.dos.keptParagraphs, 5255);
  EXPECT_EQ(pc::InDosByte(r.machine), 0);
}

TEST(InstallResident, MarkerGoesIntoTheFirstFreeUserVector) {
  ResidentMachine r;
  pc::SetVector(r.machine, 0x60, kSomeoneElse);
  pc::SetVector(r.machine, 0x61, kSomeoneElse);
  pc::SetVector(r.machine, 0x63, kSomeoneElse);
  ASSERT_EQ(r.Install(), kInstallDone);
  EXPECT_EQ(pc::GetVector(r.machine, 0x61), kSomeoneElse);
  EXPECT_EQ(pc::GetVector(r.machine, 0x62), kMarker);
  EXPECT_EQ(pc::GetVector(r.machine, 0x63), kSomeoneElse);
  // The next free vector stays empty, because the search stops at the first one.
  EXPECT_EQ(pc::GetVector(r.machine, 0x64), pc::FarPtr{});
}

TEST(InstallResident, SecondInstallationReturns3AndHooksNothingAgain) {
  ResidentMachine r;
  ASSERT_EQ(r.Install(), kInstallDone);
  const Vectors installed(r.machine);
  const int handlers = r.machine.handlerCount;

  // A second copy of the program, with its own state, started later.
  ResidentState second;
  // Cleared so that the check at the end would see a stay-resident call made by the second copy,
  // not the first.
  r.dos.stayedResident = false;
  pc::StartProgram(r.machine, r.dos, 0x4000, pc::FarPtr{0x5000, 0x1000});
  EXPECT_EQ(InstallResident(r.machine, second, ProgramStart{0x4000, {0x5000, 0x1000}},
                            ResidentMachine::Probe, &r, kCtrlLeftShift, ResidentMarker),
            kInstallAlreadyResident);
  EXPECT_TRUE(Vectors(r.machine) == installed);
  EXPECT_EQ(r.machine.handlerCount, handlers);
  EXPECT_FALSE(r.dos.stayedResident);
}

// The marker is recognised in any of the eight vectors, whoever put it there,
// and before any other check.
TEST(InstallResident, MarkerAnywhereInTheRangeMeansResident) {
  for (int v = 0x60; v <= 0x67; ++v) {
    ResidentMachine r;
    // With DOS 1, a version check made before the marker search would give kInstallDosTooOld
    // instead, so the result pins the order.
    r.dos.majorVersion = 1;
    for (int u = 0x60; u <= 0x67; ++u)
      pc::SetVector(r.machine, static_cast<uint8_t>(u), kSomeoneElse);
    pc::SetVector(r.machine, static_cast<uint8_t>(v), kMarker);
    const Vectors before(r.machine);
    EXPECT_EQ(r.Install(), kInstallAlreadyResident) << v;
    EXPECT_TRUE(Vectors(r.machine) == before) << v;
  }
}

// Both halves have to match. Neither half pointer is empty either, so 60h and 61h count as in use
// and the marker goes to 62h.
TEST(InstallResident, HalfAMarkerIsNotAMarker) {
  ResidentMachine r;
  pc::SetVector(r.machine, 0x60, pc::FarPtr{0x4605, 0x0000});
  pc::SetVector(r.machine, 0x61, pc::FarPtr{0x0000, 0x5289});
  ASSERT_EQ(r.Install(), kInstallDone);
  EXPECT_EQ(pc::GetVector(r.machine, 0x62), kMarker);
}

TEST(InstallResident, AllUserVectorsInUseReturns4AndHooksNothing) {
  ResidentMachine r;
  r.dos.majorVersion = 1;  // the vector check comes first
  for (int v = 0x60; v <= 0x67; ++v)
    pc::SetVector(r.machine, static_cast<uint8_t>(v), kSomeoneElse);
  const Vectors before(r.machine);
  EXPECT_EQ(r.Install(), kInstallNoFreeVector);
  EXPECT_TRUE(Vectors(r.machine) == before);
  EXPECT_FALSE(r.dos.stayedResident);
}

TEST(InstallResident, DosBelowVersion2Returns2AndLeavesNoMarker) {
  ResidentMachine r;
  r.dos.majorVersion = 1;
  const Vectors before(r.machine);
  EXPECT_EQ(r.Install(), kInstallDosTooOld);
  EXPECT_TRUE(Vectors(r.machine) == before);
  EXPECT_FALSE(r.dos.stayedResident);
  // So a later start on a good DOS installs.
  r.dos.majorVersion = 2;
  // A marker left in 60h would turn this result into kInstallAlreadyResident.
  EXPECT_EQ(r.Install(), kInstallDone);
}

TEST(InstallResident, NoRoomForTheHooksLeavesEverythingAsItWas) {
  ResidentMachine r;
  while (pc::RegisterHandler(r.machine,
                             pc::FarPtr{0x7000, static_cast<uint16_t>(r.machine.handlerCount)},
                             CountCall, nullptr, "filler")) {
  }
  const Vectors before(r.machine);
  EXPECT_EQ(r.Install(), kInstallNoRoomForHooks);
  EXPECT_TRUE(Vectors(r.machine) == before);
}

struct SizeCase {
  uint16_t psp;
  pc::FarPtr stackTop;
  uint16_t paragraphs;
};

// In the second row the top is 22000h and the PSP starts at 10000h: 12000h bytes make 4608
// paragraphs, and 504 more give 5112. In the last row FFFFFh bytes make 65536 paragraphs, and
// 66040 with the heap is above FFFFh.
TEST(ResidentParagraphs, ImageRoundedUpPlusThePopUpHeap) {
  const SizeCase cases[] = {
      {kOwnPsp, kOwnStackTop, 5255},       // the program's own 76006 bytes: 4751 + 504
      {0x1000, {0x2000, 0x2000}, 5112},    // 73728 bytes: past 64 KiB nothing is lost
      {0x1000, {0x1000, 0x0011}, 506},     // 17 bytes round up to 2 paragraphs
      {0x1000, {0x3222, 0x0000}, 9242},    // 139808 bytes: 8738 + 504
      {0x1000, {0x0F00, 0x0000}, 504},     // a stack below the PSP keeps the heap alone
      {0x0000, {0xF000, 0xFFFF}, 0xFFFF},  // capped at what DX holds
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(ResidentParagraphs(ProgramStart{c.psp, c.stackTop}), c.paragraphs)
        << c.psp << " " << c.stackTop.segment << ":" << c.stackTop.offset;
  }
}

TEST(FindPspPlaces, FindsBothPlacesAndLeavesTheOwnPspCurrent) {
  ResidentMachine r;
  r.state.ownPsp = kOwnPsp;
  r.state.inDosAddress = pc::FarPtr{pc::kDosDataSegment, pc::kInDosOffset};
  FindPspPlaces(r.machine, r.state);
  ASSERT_EQ(r.state.pspPlaceCount, 2);
  // Places are kept as offsets in segment 0, so the expected offset is the DOS data segment's
  // linear address plus the place within it.
  EXPECT_EQ(r.state.pspPlaces[0], (pc::FarPtr{0, pc::kDosDataSegment * 16 + pc::kPspPlace1}));
  EXPECT_EQ(r.state.pspPlaces[1], (pc::FarPtr{0, pc::kDosDataSegment * 16 + pc::kPspPlace2}));
  EXPECT_EQ(pc::CurrentPsp(r.machine, r.dos), kOwnPsp);
  EXPECT_EQ(ReadCurrentPsp(r.machine, r.state), kOwnPsp);
  WriteCurrentPsp(r.machine, r.state, 0x1234);
  // ReadCurrentPsp looks at the first place alone, so both words are checked in memory to show
  // that the write reached the second.
  EXPECT_EQ(r.machine.memory.Read16(pc::kDosDataSegment, pc::kPspPlace1), 0x1234);
  EXPECT_EQ(r.machine.memory.Read16(pc::kDosDataSegment, pc::kPspPlace2), 0x1234);
  EXPECT_EQ(ReadCurrentPsp(r.machine, r.state), 0x1234);
}

struct PlacesCase {
  const char* what;
  int dosPlaces;
  uint16_t places[2];
  int decoys;  // words equal to the own PSP that DOS does not change
  int found;
};

// A decoy equals the PSP but does not react to the set-PSP call, so it must not be counted. The
// search ends at the first memory block: a word at 0FFEh still lies wholly below it, one at 1400h
// does not.
TEST(FindPspPlaces, CountsOnlyWordsThatFollowSetPsp) {
  const PlacesCase cases[] = {
      {"one place", 1, {0x0330, 0}, 0, 1},
      {"one place among decoys", 1, {0x0601, 0}, 3, 1},
      {"decoys alone", 0, {0, 0}, 3, 0},
      {"kept above the first memory block", 1, {0x1400, 0}, 0, 0},
      {"last word below the limit", 1, {0x0FFE, 0}, 0, 1},
  };
  for (const PlacesCase& c : cases) {
    ResidentMachine r;
    r.dos.pspPlaceCount = c.dosPlaces;
    r.dos.pspPlaces[0] = c.places[0];
    r.dos.pspPlaces[1] = c.places[1];
    // Started again after the places were changed, since the search considers only words that
    // already hold the program's PSP.
    pc::StartProgram(r.machine, r.dos, kOwnPsp, kOwnStackTop);
    for (int d = 0; d < c.decoys; ++d) {
      // Steps of 7 put three decoys at 0500h, 0507h and 050Eh, so one of them has an odd address.
      r.machine.memory.Write16(pc::kDosDataSegment, static_cast<uint16_t>(0x0500 + 7 * d), kOwnPsp);
    }
    r.state.ownPsp = kOwnPsp;
    r.state.inDosAddress = pc::FarPtr{pc::kDosDataSegment, pc::kInDosOffset};
    FindPspPlaces(r.machine, r.state);
    EXPECT_EQ(r.state.pspPlaceCount, c.found) << c.what;
    if (c.found == 0) {
      EXPECT_EQ(ReadCurrentPsp(r.machine, r.state), 0) << c.what;
    }
    // Testing a candidate sets own PSP + 1 for a moment, so the own PSP must be current again even
    // when nothing was found.
    EXPECT_EQ(pc::CurrentPsp(r.machine, r.dos), kOwnPsp) << c.what;
  }
}

}  // namespace
}  // namespace pelu
