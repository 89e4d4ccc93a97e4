/*
 * Runs the resident start against a simulated machine and checks what it leaves behind: the
 * returned status, cells of the text page and two in-memory streams. A test builds a
 * ResidentStart, puts the machine into the wanted condition through interrupt vectors or the DOS
 * version, and only then calls Go, which passes the fixture's parts to RunResident. FakePlatform
 * counts calls in place of a real session, so a test can tell how far the run got.
 */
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
  // Known letters add bits, in either case: "/acx" gives 0x0008 + 0x0004 = 0x000C, the x adding
  // nothing. Fewer than two known letters give the default 0x0006, so "/l" does. Repeats count
  // towards the two, hence "/lll" gives 0x0002 alone, while the three unknown letters of "/xyz"
  // leave the default.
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
  std::string given;
  void ShowNotices() override { ++shown; }
  int RunAfterInstall() override {
    ++sessions;
    // Differs from the 1 that failures return, so a test seeing 42 knows the session's status was
    // passed through.
    return 42;
  }
  std::string VectorsFromEnvironment() const override { return given; }
};

// Both texts are 41 characters with their outer spaces, the length the tests pass to Row; a change
// of wording must change that too.
constexpr char kNotice[] = " The Pelu Dictionary in now RAM-resident ";
constexpr char kBox[] = " Error: Pelu is already Memory-resident. ";

struct ResidentStart {
  pc::Machine machine;
  pc::Dos dos;
  // Declared after machine, because members are initialised in declaration order and this one
  // takes the machine.
  Console console{machine};
  ResidentState state;
  FakePlatform platform;
  char* outText = nullptr;
  size_t outSize = 0;
  // The stream keeps the addresses of outText and outSize, so both are declared, and set to their
  // defaults, before it opens.
  std::FILE* out = open_memstream(&outText, &outSize);
  char* errText = nullptr;
  size_t errSize = 0;
  std::FILE* err = open_memstream(&errText, &errSize);

  ResidentStart() {
    pc::StartDos(machine, dos);
    pc::StartProgram(machine, dos, 0x0A00, pc::FarPtr{0x1B8F, 0x0FF6});
  }
  ~ResidentStart() {
    // Closing comes before freeing: fclose may still write to the buffer, which then belongs to
    // the caller.
    std::fclose(out);
    std::free(outText);
    std::fclose(err);
    std::free(errText);
  }
  int Go(const char* text) {
    // The program start repeats the values given to StartProgram in the constructor; keep the two
    // in step.
    ResidentRun run{machine, console, state,    ProgramStart{0x0A00, {0x1B8F, 0x0FF6}},
                    nullptr, nullptr, platform, out,
                    err};
    return RunResident(text, run);
  }
  std::string Out() {
    // outText and outSize are only brought up to date by a flush or a close.
    std::fflush(out);
    return std::string(outText, outSize);
  }
  std::string Err() {
    std::fflush(err);
    return std::string(errText, errSize);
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
  // This address marks a resident copy; an occupied vector holding another address, as in the next
  // test, does not.
  pc::SetVector(r.machine, 0x63, pc::FarPtr{0x4605, 0x5289});
  EXPECT_EQ(r.Go("/x"), 1);
  // One more than in a plain run, since the box is shown after the notice.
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
      // Fills the whole range 60h to 67h, so that no vector is left for the installer.
      for (int v = 0x60; v <= 0x67; ++v) {
        pc::SetVector(r.machine, static_cast<uint8_t>(v), pc::FarPtr{0xC000, 0x0010});
      }
    }
    EXPECT_EQ(r.Go("/cl"), 1);
    EXPECT_EQ(r.Out(), "Error installing TSR function.\n\n");
    EXPECT_EQ(r.platform.shown, 1);
    EXPECT_EQ(r.Row(1, 1, 41), kNotice);
    // The box row stays blank: these failures are told on standard output instead.
    EXPECT_EQ(r.Row(8, 1, 41), std::string(41, ' '));
  }
}

// Vectors taken from the environment that make the installer refuse are
// named on standard error; the screens and standard output stay as they are.
TEST(RunResident, RefusalsTheEnvironmentCausedAreExplained) {
  const std::string all =
      "PELU_RESIDENT=60=C000:0010,61=C000:0010,62=C000:0010,63=C000:0010,"
      "64=C000:0010,65=C000:0010,66=C000:0010,67=C000:0010";
  struct Case {
    int markedVector;  // 0: none
    bool allTaken, oldDos;
    std::string given;
    const char* out;
    std::string err;
  };
  // An explanation needs both a refusal and vectors from the environment behind it. The third and
  // fourth cases repeat the first two refusals with nothing given, and the last fails on the DOS
  // version, which the given vector did not cause; all three leave standard error empty.
  const Case cases[] = {
      {0x61, false, false, "PELU_RESIDENT=61=4605:5289", "",
       "pelu: Pelu already runs in this session; its hot key opens the window\n"},
      {0, true, false, all, "Error installing TSR function.\n\n",
       "pelu: no user vector (60h to 67h) is free, all taken from " + all + "\n"},
      {0x63, false, false, "", "", ""},  // a copy resident for real
      {0, true, false, "", "Error installing TSR function.\n\n", ""},
      {0, false, true, "PELU_RESIDENT=60=1234:5678", "Error installing TSR function.\n\n", ""},
  };
  for (const Case& c : cases) {
    ResidentStart r;
    // This only supplies the text to report; the vectors themselves are set by hand below.
    r.platform.given = c.given;
    if (c.markedVector != 0) {
      pc::SetVector(r.machine, static_cast<uint8_t>(c.markedVector), pc::FarPtr{0x4605, 0x5289});
    }
    // With allTaken false the condition fails at once and no vector is touched.
    for (int v = 0x60; c.allTaken && v <= 0x67; ++v) {
      pc::SetVector(r.machine, static_cast<uint8_t>(v), pc::FarPtr{0xC000, 0x0010});
    }
    if (c.oldDos) r.dos.majorVersion = 1;
    EXPECT_EQ(r.Go("/cl"), 1) << c.given;
    EXPECT_EQ(r.Out(), c.out) << c.given;
    EXPECT_EQ(r.Err(), c.err) << c.given;
    EXPECT_EQ(r.Row(1, 1, 41), kNotice);
    EXPECT_EQ(r.Row(8, 1, 41), c.markedVector != 0 ? kBox : std::string(41, ' '));
  }
}

}  // namespace
}  // namespace pelu
