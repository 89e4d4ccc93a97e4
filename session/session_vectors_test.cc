/*
 * Writes vectors of one machine as text and loads them into another, then checks that malformed
 * texts are refused whole while null and the top vector are accepted.
 */
#include "session/session_vectors.h"

#include <gtest/gtest.h>

#include "pc/interrupts.h"

namespace pelu::session {
namespace {

TEST(SessionVectors, RoundTrip) {
  pc::Machine a;
  EXPECT_EQ(FormatSessionVectors(a), "");
  pc::SetVector(a, 0x60, pc::FarPtr{0xC800, 0x0040});
  pc::SetVector(a, 0x61, pc::FarPtr{0x4605, 0x5289});
  const std::string text = FormatSessionVectors(a);
  EXPECT_EQ(text, "60=C800:0040,61=4605:5289");
  // A second, fresh machine, so the vectors read back below can only have come from the text.
  pc::Machine b;
  ASSERT_TRUE(LoadSessionVectors(b, text.c_str()));
  EXPECT_EQ(pc::GetVector(b, 0x60), (pc::FarPtr{0xC800, 0x0040}));
  EXPECT_EQ(pc::GetVector(b, 0x61), (pc::FarPtr{0x4605, 0x5289}));
  EXPECT_EQ(pc::GetVector(b, 0x62), pc::FarPtr{});
  EXPECT_EQ(SessionVectorsEntry(text), "PELU_RESIDENT=60=C800:0040,61=4605:5289");
  EXPECT_EQ(SessionVectorsEntry(""), "");  // no entry at all, not an empty one
}

TEST(SessionVectors, MalformedSetsNothing) {
  // In the nine-entry text each entry is well formed by itself; only the ninth, which names 60h
  // again, makes it fail.
  const char* bad[] = {
      "60=4605:528",    // short
      "60=4605-5289",   // separator
      "59=4605:5289",   // below the range
      "68=4605:5289",   // above it
      "60=4605:5289,",  // trailing comma
      "60=4605:5289;61=0000:0001",
      "60=46G5:5289",
      "60=4605:5289,61=4605:5289,62=4605:5289,63=4605:5289,64=4605:5289,65=4605:5289,"
      "66=4605:5289,67=4605:5289,60=4605:5289",  // more entries than vectors
      "61=1111:1111,zz",                         // good first entry, bad second: nothing is set
  };
  for (const char* text : bad) {
    pc::Machine m;
    EXPECT_FALSE(LoadSessionVectors(m, text)) << text;
    // All eight are read because a loader that stored while parsing would leave 61h at 1111:1111
    // after the last text.
    for (int v = 0x60; v <= 0x67; ++v) {
      EXPECT_EQ(pc::GetVector(m, static_cast<uint8_t>(v)), pc::FarPtr{}) << text;
    }
  }
  pc::Machine m;
  EXPECT_TRUE(LoadSessionVectors(m, nullptr));
  // 67h is the last vector accepted, next to the refused 68h above.
  EXPECT_TRUE(LoadSessionVectors(m, "67=4605:5289"));
  EXPECT_EQ(pc::GetVector(m, 0x67), (pc::FarPtr{0x4605, 0x5289}));
}

}  // namespace
}  // namespace pelu::session
