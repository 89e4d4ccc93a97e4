#include "start/resident_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/dos.h"
#include "pc/interrupts.h"
#include "pc/video_bios.h"
#include "resident/install.h"

namespace pelu {
namespace {

struct MaskCase {
  const char* text;
  uint16_t mask;
};

TEST(HotKeyMask, FromTheLettersWithTheDefaultBelowTwo) {
  const MaskCase cases[] = {
      {"/", 0x0006},    {"/a", 0x0006},   {"/AA", 0x0008}, {"/acx", 0x000C}, {"/ACILR", 0x800F},
      {"/cl", 0x0006},  {"/x", 0x0006},   {"/rr", 0x0001}, {"/ii", 0x8000},  {"/c-l", 0x0006},
      {"/r1a", 0x0009}, {"/xyz", 0x0006}, {"/Ra", 0x0009}, {"/l", 0x0006},   {"/lll", 0x0002},
  };
  for (const MaskCase& c : cases) EXPECT_EQ(HotKeyMask(c.text), c.mask) << c.text;
}

class FakePlatform : public ResidentPlatform {
 public:
  int shown = 0;
  int sessions = 0;
  void ShowNotices() override { ++shown; }
  int RunAfterInstall() override {
    ++sessions;
    return 42;
  }
};

constexpr char kNotice[] = " The Pelu Dictionary in now RAM-resident ";
constexpr char kBox[] = " Error: Pelu is already Memory-resident. ";

struct ResidentStart {
  pc::Machine machine;
  pc::Dos dos;
  Console console{machine};
  ResidentState state;
  FakePlatform platform;
  char* outText = nullptr;
  size_t outSize = 0;
  std::FILE* out = open_memstream(&outText, &outSize);

  ResidentStart() {
    pc::StartDos(machine, dos);
    pc::StartProgram(machine, dos, 0x0A00, pc::FarPtr{0x1B8F, 0x0FF6});
  }
  ~ResidentStart() {
    std::fclose(out);
    std::free(outText);
  }
  int Go(const char* text) {
    ResidentRun run{machine, console, state,    ProgramStart{0x0A00, {0x1B8F, 0x0FF6}},
                    nullptr, nullptr, platform, out};
    return RunResident(text, run);
  }
  std::string Out() {
    std::fflush(out);
    return std::string(outText, outSize);
  }
  // The characters of a run of cells, as bytes.
  std::string Row(int row, int column, int length) {
    pc::TextPage page;
    pc::ReadTextPage(machine, page);
    std::string text;
    for (int c = column; c < column + length; ++c) {
      text += static_cast<char>(page.cells[row][c].character);
    }
    return text;
  }
};

TEST(RunResident, NoticeThenTheSession) {
  ResidentStart r;
  EXPECT_EQ(r.Go("/acx"), 42);
  EXPECT_EQ(r.platform.shown, 1);
  EXPECT_EQ(r.platform.sessions, 1);
  EXPECT_EQ(r.state.hotKeyMask, 0x000C);
  EXPECT_EQ(r.Row(1, 1, 41), kNotice);
  EXPECT_EQ(r.Out(), "");
}

TEST(RunResident, AlreadyResidentBoxBelowTheNotice) {
  ResidentStart r;
  pc::SetVector(r.machine, 0x63, pc::FarPtr{0x4605, 0x5289});
  EXPECT_EQ(r.Go("/x"), 1);
  EXPECT_EQ(r.platform.shown, 2);
  EXPECT_EQ(r.platform.sessions, 0);
  EXPECT_EQ(r.Row(1, 1, 41), kNotice);
  EXPECT_EQ(r.Row(8, 1, 41), kBox);
  EXPECT_EQ(r.Out(), "");
}

TEST(RunResident, OtherFailuresWriteTheErrorLineAndAnEmptyLine) {
  for (bool oldDos : {false, true}) {
    ResidentStart r;
    if (oldDos) {
      r.dos.majorVersion = 1;
    } else {
      for (int v = 0x60; v <= 0x67; ++v) {
        pc::SetVector(r.machine, static_cast<uint8_t>(v), pc::FarPtr{0xC000, 0x0010});
      }
    }
    EXPECT_EQ(r.Go("/cl"), 1);
    EXPECT_EQ(r.Out(), "Error installing TSR function.\n\n");
    EXPECT_EQ(r.platform.shown, 1);
    EXPECT_EQ(r.Row(1, 1, 41), kNotice);
    EXPECT_EQ(r.Row(8, 1, 41), std::string(41, ' '));
  }
}

}  // namespace
}  // namespace pelu
