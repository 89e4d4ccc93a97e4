/*
 * Feeds the tracker short pieces of terminal output and checks the state it reports after each.
 * Many tests go on with one tracker, so a later check depends on what earlier chunks left behind.
 * Sequences and characters are also cut between chunks, since they must act as if they had come
 * whole. Some literals are split after \x1b because a following 7, 8 or c would be read as part of
 * the hex escape.
 */
#include "session/output_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelu::session {
namespace {

void Scan(OutputTracker& t, const std::string& s, std::vector<OutputEvent>* events = nullptr) {
  t.Scan(s.data(), s.size(), events);
}

// groundAfter has one entry for each chunk: whether nothing is open once that chunk has been
// scanned.
struct GroundCase {
  std::vector<std::string> chunks;
  std::vector<bool> groundAfter;
};

TEST(OutputTracker, KnowsWhenASequenceOrCharacterIsOpen) {
  const GroundCase cases[] = {
      {{"plain text\r\n"}, {true}},
      {{"\x1b[3", "1m"}, {false, true}},
      {{"\x1b", "[", "K"}, {false, false, true}},
      {{"\xe2\x94", "\x80"}, {false, true}},
      {{"\x1b]0;title", "\x07"}, {false, true}},
      {{"\x1b]8;;http://x\x1b", "\\link"}, {false, true}},
      {{"\x1bP+q544e", "\x1b\\"}, {false, true}},
      {{"\x1b]0;t\x1b[m"}, {true}},  // ESC ends the string and starts a sequence
      {{"\x1b[1\x18"}, {true}},      // CAN breaks a sequence off
      {{"\x1b(", "0"}, {false, true}},
      {{"\x1b[?2026h\x1b[H", "\x1b[?2026l"}, {true, true}},
  };
  for (const GroundCase& c : cases) {
    // A new tracker for each case, so that a sequence left open cannot spoil the next one.
    OutputTracker t;
    for (size_t i = 0; i < c.chunks.size(); ++i) {
      Scan(t, c.chunks[i]);
      EXPECT_EQ(t.at_ground(), c.groundAfter[i]) << c.chunks[0] << " chunk " << i;
    }
  }
}

TEST(OutputTracker, SynchronizedFrames) {
  OutputTracker t;
  Scan(t, "\x1b[?2026h");
  EXPECT_TRUE(t.synchronized());
  // One sequence with two modes: both must be turned off, not just the first.
  Scan(t, "drawing\x1b[?25;2026l");
  EXPECT_FALSE(t.synchronized());
  EXPECT_FALSE(t.cursor_visible());
  Scan(t, "\x1b[?1;2026h");
  EXPECT_TRUE(t.synchronized());
  EXPECT_TRUE(t.application_cursor());
}

TEST(OutputTracker, ModesAndScrollRegion) {
  OutputTracker t;
  Scan(t, "\x1b[?1h\x1b[4h\x1b[?6h\x1b[5;20r");
  EXPECT_TRUE(t.application_cursor());
  EXPECT_TRUE(t.insert_mode());
  EXPECT_TRUE(t.origin_mode());
  // The region's top comes 1-based as 5 and is kept 0-based as 4.
  EXPECT_EQ(t.scroll_top(), 4);
  // Without parameters the region is the whole screen, so the top goes back to 0.
  Scan(t, "\x1b[r\x1b[4l\x1b[?1l");
  EXPECT_EQ(t.scroll_top(), 0);
  EXPECT_FALSE(t.insert_mode());
  EXPECT_FALSE(t.application_cursor());
  Scan(t, "\x1b[?1h\x1b[!p");  // soft reset
  EXPECT_FALSE(t.application_cursor());
  // Origin mode was last set by the first chunk, so only the soft reset can have cleared it.
  EXPECT_FALSE(t.origin_mode());
}

// A sequence too long to keep, broken off by the next ESC, used to take
// the next sequence down with it.
TEST(OutputTracker, SequenceAfterAnOverlongOneActs) {
  // 200 digits are well over the 128 bytes that are kept, and there is no final byte to end them.
  const std::string overlong = "\x1b[" + std::string(200, '1');
  for (const std::string& after : {"\x1b[?1h", "\x1b]0;title\x1b[?1h"}) {
    OutputTracker t;
    Scan(t, overlong);
    Scan(t, after);
    // The leading ESC is left out of the message.
    EXPECT_TRUE(t.application_cursor()) << after.substr(1);
  }
}

TEST(OutputTracker, PenSinceTheLastReset) {
  OutputTracker t;
  std::string pen;
  ASSERT_TRUE(t.PenBytes(pen));
  EXPECT_EQ(pen, "\x1b[0m");
  Scan(t, "\x1b[1m\x1b[38;5;196m");
  ASSERT_TRUE(t.PenBytes(pen));
  EXPECT_EQ(pen, "\x1b[0m\x1b[1m\x1b[38;5;196m");
  // Its first number is 0, so bold and colour 196 are dropped from the list; the underline after
  // it is added.
  Scan(t, "x\x1b[0;32mok\x1b[4m");
  ASSERT_TRUE(t.PenBytes(pen));
  EXPECT_EQ(pen, "\x1b[0m\x1b[0;32m\x1b[4m");
  Scan(t, "\x1b[m");
  ASSERT_TRUE(t.PenBytes(pen));
  EXPECT_EQ(pen, "\x1b[0m\x1b[m");
  Scan(t, "\x1b[>4;2m");  // not a pen change
  ASSERT_TRUE(t.PenBytes(pen));
  EXPECT_EQ(pen, "\x1b[0m\x1b[m");
  // Three bytes are kept already and each round adds five, so the 205th brings 1028 and passes the
  // limit of 1024.
  for (int i = 0; i < 300; ++i) Scan(t, "\x1b[31m");
  EXPECT_FALSE(t.PenBytes(pen));
  // A reset makes the pen known again, as nothing before it matters any more.
  Scan(t, "\x1b[0m");
  EXPECT_TRUE(t.PenBytes(pen));
}

TEST(OutputTracker, CharacterSets) {
  OutputTracker t;
  EXPECT_EQ(t.g0(), 'B');
  EXPECT_FALSE(t.shift_out());
  // Designates G1 and shifts it in; G0 must stay as it was.
  Scan(t, "\x1b)0\x0eqqq");
  EXPECT_EQ(t.g0(), 'B');
  EXPECT_TRUE(t.shift_out());
  Scan(t, "\x0f\x1b(0");
  EXPECT_EQ(t.g0(), '0');
  EXPECT_FALSE(t.shift_out());
  // Saves with the '0' set in G0 and no shift, changes both, then restores.
  Scan(t,
       "\x1b"
       "7\x1b(B\x0e\x1b"
       "8");  // restored with the cursor
  EXPECT_EQ(t.g0(), '0');
  EXPECT_FALSE(t.shift_out());
  Scan(t,
       "\x1b"
       "c");
  EXPECT_EQ(t.g0(), 'B');
}

TEST(OutputTracker, AlternateScreenAndResetAreReportedWhereTheyEnd) {
  OutputTracker t;
  std::vector<OutputEvent> events;
  Scan(t, "ab\x1b[?1049hcd\x1b[?1049h", &events);
  // The second switch finds the alternate screen already on and is not reported.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, OutputEvent::kAlternateScreenOn);
  // Two letters and the eight bytes of the sequence.
  EXPECT_EQ(events[0].end, 10u);
  EXPECT_TRUE(t.alternate_screen());
  events.clear();
  Scan(t, "\x1b[?1049l\x1b[?47", &events);
  Scan(t, "h", &events);
  ASSERT_EQ(events.size(), 1u);
  // The offset counts in the chunk that holds the final byte, not from where the sequence began.
  EXPECT_EQ(events[0].end, 1u);
  events.clear();
  Scan(t,
       "xy\x1b"
       "c",
       &events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, OutputEvent::kReset);
  // Two letters, ESC and c.
  EXPECT_EQ(events[0].end, 4u);
  EXPECT_FALSE(t.alternate_screen());
}

TEST(OutputTracker, LastGlyphAndPositioningAfterIt) {
  OutputTracker t;
  size_t begin = 0, end = 0;
  Scan(t, "\x1b[31m");
  // A pen change prints nothing, so there is no last glyph.
  EXPECT_FALSE(t.LastGlyph(begin, end));
  Scan(t, "ab\xe5\xad\x97\x1b[0m");
  ASSERT_TRUE(t.LastGlyph(begin, end));
  EXPECT_EQ(begin, 2u);
  // a and b take two bytes and the third character three; the pen change after it is not part of
  // it.
  EXPECT_EQ(end, 5u);
  EXPECT_FALSE(t.positioned_since_glyph());
  Scan(t, "\x1b[K\x1b[?25l");  // erasing and modes leave the cursor be
  EXPECT_FALSE(t.positioned_since_glyph());
  Scan(t, "\x1b[5;80H");
  EXPECT_TRUE(t.positioned_since_glyph());
  Scan(t, "\xe5");  // a character begun, not finished
  EXPECT_FALSE(t.LastGlyph(begin, end));
  // The two bytes finish the open character, at 0 to 2, and then x becomes the last glyph.
  Scan(t, "\xad\x97x");
  ASSERT_TRUE(t.LastGlyph(begin, end));
  EXPECT_EQ(begin, 2u);
  // Printing ended what ESC [ 5 ; 80 H had set two chunks before.
  EXPECT_FALSE(t.positioned_since_glyph());
  Scan(t,
       "\x1b"
       "8");
  EXPECT_TRUE(t.positioned_since_glyph());
}

TEST(OutputTracker, ChildKeyboardFlagsPerScreen) {
  OutputTracker t;
  EXPECT_FALSE(t.child_keyboard_flags());
  Scan(t, "\x1b[>1u");
  EXPECT_TRUE(t.child_keyboard_flags());
  Scan(t, "\x1b[?u\x1b[<u");  // a query changes nothing; the pop takes the push back
  EXPECT_FALSE(t.child_keyboard_flags());
  // This push counts for the alternate screen alone.
  Scan(t, "\x1b[?1049h\x1b[>5u");
  EXPECT_TRUE(t.child_keyboard_flags());
  Scan(t, "\x1b[?1049l");
  EXPECT_FALSE(t.child_keyboard_flags());  // the main screen's stack is the host's
  Scan(t, "\x1b[?1049h");
  EXPECT_FALSE(t.child_keyboard_flags());  // a new alternate screen starts afresh
  Scan(t, "\x1b[=3;1u");
  EXPECT_TRUE(t.child_keyboard_flags());  // set over the host's entry
  // Back on the main screen, one entry is pushed and three are popped, so the host's entry goes as
  // well.
  Scan(t, "\x1b[?1049l\x1b[>1u\x1b[<3u");
  EXPECT_TRUE(t.child_keyboard_flags());  // popped past the host's entry
  Scan(t,
       "\x1b"
       "c");
  // A full reset forgets the child's flags on both screens.
  EXPECT_FALSE(t.child_keyboard_flags());
}

}  // namespace
}  // namespace pelu::session
