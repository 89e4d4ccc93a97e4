/*
 * Checks text output and cursor handling against an emulated PC, both by the calls made and by
 * what ends up on the screen. Hook puts Record in front of the BIOS video interrupt, so calls land
 * in a VideoLog and still take effect. Cell then reads the resulting screen back. Each test builds
 * its own machine, so no state passes between tests.
 */
#include "console/text_output.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/cursor.h"
#include "pc/bios_data.h"
#include "pc/interrupts.h"

namespace pelu {
namespace {

// Records every BIOS video call on its way to the BIOS.
struct VideoCall {
  // The order of the fields matters: the expected calls below are brace lists filled in by
  // position.
  uint8_t ah, al, bh, bl;
  uint16_t cx, dx;
  friend bool operator==(const VideoCall&, const VideoCall&) = default;
};

struct VideoLog {
  pc::FarPtr bios;
  std::vector<VideoCall> calls;
};

// Logs the registers before passing the call on, because the BIOS may change them while handling
// it.
void Record(pc::Machine& m, pc::Registers& r, void* context) {
  auto* log = static_cast<VideoLog*>(context);
  log->calls.push_back({r.ah(), r.al(), r.bh(), r.bl(), r.cx, r.dx});
  pc::CallHandler(m, log->bios, r);
}

// The old vector must be fetched before it is replaced; otherwise Record would pass each call back
// to itself without end. The machine keeps a pointer to log, so log must outlive the last video
// call.
void Hook(pc::Machine& m, VideoLog& log) {
  log.bios = pc::GetVector(m, 0x10);
  pc::RegisterHandler(m, pc::FarPtr{0x1000, 0}, Record, &log, "test:video-log");
  pc::SetVector(m, 0x10, pc::FarPtr{0x1000, 0});
}

pc::TextCell Cell(const pc::Machine& m, int row, int col) {
  pc::TextPage page;
  pc::ReadTextPage(m, page);
  return page.cells[row][col];
}

TEST(PutText, SetsTheCursorAndWritesOnceForEachCharacter) {
  pc::Machine m;
  Console console(m);
  VideoLog log;
  Hook(m, log);
  PutText(console, "ab", 0x1F, 6, 23);
  // DX holds the row in its high byte and the column in its low byte: row 6, column 23 is 0x0617.
  const std::vector<VideoCall> expected = {
      {0x02, 0, 0, 0, 0, 0x0617},
      {0x09, 'a', 0, 0x1F, 1, 0x0617},
      {0x02, 0, 0, 0, 0, 0x0618},
      {0x09, 'b', 0, 0x1F, 1, 0x0618},
  };
  // AH=09h leaves DX as the caller had it; only AL, BL, BH and CX matter.
  ASSERT_EQ(log.calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.calls[i].ah, expected[i].ah) << i;
    if (expected[i].ah == 0x02) {
      EXPECT_EQ(log.calls[i].bh, 0) << i;
      EXPECT_EQ(log.calls[i].dx, expected[i].dx) << i;
    } else {
      EXPECT_EQ(log.calls[i].al, expected[i].al) << i;
      EXPECT_EQ(log.calls[i].bl, expected[i].bl) << i;
      EXPECT_EQ(log.calls[i].bh, 0) << i;
      EXPECT_EQ(log.calls[i].cx, 1) << i;
    }
  }
  EXPECT_EQ(Cell(m, 6, 23), (pc::TextCell{'a', 0x1F}));
  EXPECT_EQ(Cell(m, 6, 24), (pc::TextCell{'b', 0x1F}));
  int16_t row, col;
  GetCursorPos(console, 0, row, col);
  EXPECT_EQ(row, 6);
  EXPECT_EQ(col, 24);  // on the last character written
}

TEST(PutText, EmptyTextMakesNoCallAndLeavesTheCursor) {
  pc::Machine m;
  Console console(m);
  // Placed before Hook, so that this call stays out of the log that must remain empty.
  SetCursorPos(console, 12, 40, 0);
  VideoLog log;
  Hook(m, log);
  PutText(console, "", 0x1F, 3, 3);
  EXPECT_TRUE(log.calls.empty());
  int16_t row, col;
  GetCursorPos(console, 0, row, col);
  EXPECT_EQ(row, 12);
  EXPECT_EQ(col, 40);
}

TEST(PokeText, WritesTheBufferDirectlyWithoutTheBiosOrTheCursor) {
  pc::Machine m;
  Console console(m);
  SetCursorPos(console, 2, 2, 0);
  VideoLog log;
  Hook(m, log);
  // Three characters from column 77 end exactly in column 79, the last cell of the screen.
  PokeText(console, "xyz", 0x4E, 24, 77);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(m.memory.Read8(0xB800, 24 * 160 + 77 * 2), 'x');
  EXPECT_EQ(m.memory.Read8(0xB800, 24 * 160 + 77 * 2 + 1), 0x4E);
  EXPECT_EQ(Cell(m, 24, 79), (pc::TextCell{'z', 0x4E}));
  EXPECT_EQ(m.memory.Read16(pc::kBiosDataSegment, pc::kCursorPositions), 0x0202);
}

TEST(PokeText, FollowsTheModeByteAtEachCall) {
  pc::Machine m;
  Console console(m);
  // The mode byte is set directly in the BIOS data area, and PokeText looks up the segment on each
  // call, so the same console writes to B000h first and to B800h after the change.
  m.memory.Write8(pc::kBiosDataSegment, pc::kVideoMode, pc::kMonochromeMode);
  PokeText(console, "m", 0x70, 0, 0);
  m.memory.Write8(pc::kBiosDataSegment, pc::kVideoMode, 3);
  PokeText(console, "c", 0x07, 0, 0);
  EXPECT_EQ(m.memory.Read8(0xB000, 0), 'm');
  EXPECT_EQ(m.memory.Read8(0xB800, 0), 'c');
}

TEST(ClearWindow, IsOneScrollCallWithLineCountZero) {
  pc::Machine m;
  Console console(m);
  VideoLog log;
  Hook(m, log);
  ClearWindow(console, 0, 2, 24, 76, 0x6E);
  ASSERT_EQ(log.calls.size(), 1u);
  // ClearWindow never sets BL, so the logged value stands in for it and always matches. CX is top
  // 0, left 2; DX is bottom 24 (0x18), right 76 (0x4C).
  EXPECT_EQ(log.calls[0], (VideoCall{0x06, 0x00, 0x6E, log.calls[0].bl, 0x0002, 0x184C}));
  EXPECT_EQ(Cell(m, 0, 2), (pc::TextCell{' ', 0x6E}));
  EXPECT_EQ(Cell(m, 24, 76), (pc::TextCell{' ', 0x6E}));
  // The cells just beyond the right and left edges keep attribute 07h, which shows that the
  // corners are inclusive and go no further.
  EXPECT_EQ(Cell(m, 24, 77), (pc::TextCell{' ', 0x07}));
  EXPECT_EQ(Cell(m, 0, 1), (pc::TextCell{' ', 0x07}));
}

TEST(Cursor, PositionAndShapeRoundTripThroughTheBios) {
  pc::Machine m;
  Console console(m);
  int16_t start, end;
  // Read before any change, this is the cursor shape a new machine starts with.
  GetCursorShape(console, start, end);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 7);
  SetCursorShape(console, 0x20, 0x21);  // hidden
  SetCursorPos(console, 4, 14, 0);
  GetCursorShape(console, start, end);
  EXPECT_EQ(start, 0x20);
  EXPECT_EQ(end, 0x21);
  int16_t row, col;
  GetCursorPos(console, 0, row, col);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(col, 14);
  pc::TextPage page;
  pc::ReadTextPage(m, page);
  EXPECT_TRUE(page.cursor_hidden());
}

}  // namespace
}  // namespace pelu
