/*
 * Checks RawModes against the C library's cfmakeraw, and its two signal settings against each
 * other, both from the same cooked modes.
 */
#include "term/raw_modes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pelu::term {
namespace {

// Modes as a shell leaves them: cooked, echoing, with signals and CR to LF.
termios CookedModes() {
  termios t;
  // Zeroed first, so that the flags and characters not set below have a known value in every
  // comparison.
  std::memset(&t, 0, sizeof t);
  t.c_iflag = ICRNL | IXON | BRKINT;
  t.c_oflag = OPOST | ONLCR;
  t.c_lflag = ECHO | ECHOE | ICANON | ISIG | IEXTEN;
  t.c_cflag = CS7 | PARENB | CREAD;
  // Neither is the 1 and 0 expected later, so leaving them alone would fail the test.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 5;
  return t;
}

TEST(RawModes, WithoutSignalsIsWhatTheCLibraryCallsRaw) {
  termios expected = CookedModes();
  cfmakeraw(&expected);
  const termios raw = RawModes(CookedModes(), /*keepSignals=*/false);
  EXPECT_EQ(raw.c_iflag, expected.c_iflag);
  EXPECT_EQ(raw.c_oflag, expected.c_oflag);
  EXPECT_EQ(raw.c_lflag, expected.c_lflag);
  EXPECT_EQ(raw.c_cflag, expected.c_cflag);
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
}

TEST(RawModes, KeepingSignalsDiffersOnlyInThem) {
  const termios withSignals = RawModes(CookedModes(), /*keepSignals=*/true);
  const termios without = RawModes(CookedModes(), /*keepSignals=*/false);
  EXPECT_NE(withSignals.c_lflag & ISIG, 0u);
  // With ISIG masked out, the remaining local flags must match bit for bit.
  EXPECT_EQ(withSignals.c_lflag & ~static_cast<tcflag_t>(ISIG), without.c_lflag);
  EXPECT_EQ(withSignals.c_iflag, without.c_iflag);
  EXPECT_EQ(withSignals.c_cflag, without.c_cflag);
}

}  // namespace
}  // namespace pelu::term
