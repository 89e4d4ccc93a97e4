/*
 * Checks the entry functions on hand-made slots and on entries laid out by EntryBytes, in buffers
 * cut or padded to the number of slots a case claims. The tables work at the edges: digits and
 * their neighbours, slots that were not read, and markers just inside and just outside a limit.
 * Expected offsets count from the head slot and include the two header bytes of each continuation
 * slot before them.
 */
#include "dictfile/entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// The slots of a buffer, exactly as many bytes as the slots given: a look past
// them is caught by the sanitizer build.
std::vector<char> Exactly(const std::string& slots, int slotsAvailable) {
  // A negative count gives an empty buffer, since the cast would otherwise turn it into a huge
  // size. Longer input is cut and shorter input filled with zero bytes.
  std::string s = slots;
  s.resize(static_cast<size_t>(30 * (slotsAvailable > 0 ? slotsAvailable : 0)), '\0');
  return std::vector<char>(s.begin(), s.end());
}

std::string Slot(const std::string& text) {
  std::string s = text;
  s.resize(30, '\0');
  return s;
}

struct ExtentCase {
  const char* name;
  std::string second;  // the slot after the head slot
  std::string third;
  int16_t slotsAvailable;
  int16_t slots;
  int16_t extent;
};

// The digit decides only as far as the slots reach: with "3" in the second slot and two slots
// read, the entry counts 2 slots and ends at 58, not 88.
TEST(EntryExtent, FromTheByteAfterTheHeadSlotCutToTheSlotsRead) {
  const ExtentCase cases[] = {
      {"next entry", Slot("dog"), Slot("eel"), 3, 1, 28},
      {"digit 1: two slots", Slot("1"), Slot("dog"), 3, 2, 58},
      {"digit 0: three slots", Slot("0"), Slot("5"), 3, 3, 88},
      {"digit 2: three slots", Slot("2"), Slot("5"), 3, 3, 88},
      {"digit 9: three slots", Slot("9"), Slot("5"), 5, 3, 88},
      {"no further slot read", Slot("3"), Slot("5"), 1, 1, 28},
      {"two slots read of three", Slot("3"), Slot("5"), 2, 2, 58},
      {"two slots read of two", Slot("1"), Slot(""), 2, 2, 58},
      {"slash is no digit", Slot("/"), Slot(""), 3, 1, 28},
      {"colon is no digit", Slot(":"), Slot(""), 3, 1, 28},
      {"byte B1h is no digit", Slot("\xB1"), Slot(""), 3, 1, 28},
      {"zero byte after the last slot", Slot(""), Slot(""), 3, 1, 28},
      {"nothing read", Slot("1"), Slot(""), 0, 0, 0},
      {"negative", Slot("1"), Slot(""), -4, 0, 0},
  };
  for (const ExtentCase& c : cases) {
    std::vector<char> buffer = Exactly(Slot("cat") + c.second + c.third, c.slotsAvailable);
    // An empty vector may give a null data pointer, so the cases without slots pass an empty
    // string; the functions must return on the count before they read a slot.
    const char* head = c.slotsAvailable > 0 ? buffer.data() : "";
    EXPECT_EQ(EntrySlots(head, c.slotsAvailable), c.slots) << c.name;
    EXPECT_EQ(EntryExtent(head, c.slotsAvailable), c.extent) << c.name;
    EXPECT_EQ(SlotExtent(head, c.slotsAvailable), 30 * c.slots) << c.name;
  }
}

TEST(IsContinuationSlot, DigitsOnly) {
  // All 256 values, so that bytes which are negative as a signed char are tried too.
  for (int b = 0; b < 256; ++b) {
    const char slot[2] = {static_cast<char>(b), 0};
    EXPECT_EQ(IsContinuationSlot(slot), b >= '0' && b <= '9') << b;
  }
}

// For "cat" the zero byte is at 3, so the text starts at 4, or at 5 when a "~" stands at 4. In the
// last two cases the step over the zero byte or the "~" reaches the slot extent, 30, and must stop
// there.
TEST(DefinitionStart, AfterTheHeadwordAndTheTilde) {
  struct {
    std::string slot;
    int16_t start;
  } cases[] = {
      {Slot(std::string("cat\0a cat", 9)), 4},
      {Slot(std::string("cat\0~a cat", 10)), 5},
      {Slot(std::string("cat\0~~a cat", 11)), 5},  // only one "~" is skipped
      {std::string(30, 'a'), 30},                  // no zero byte: empty, at the end
      {std::string(29, 'a') + '\0', 30},
      {std::string(28, 'a') + std::string("\0~", 2), 30},
  };
  for (const auto& c : cases) {
    std::vector<char> buffer = Exactly(c.slot, 1);
    EXPECT_EQ(DefinitionStart(buffer.data(), 1), c.start) << c.slot;
  }
}

struct MarkerCase {
  const char* name;
  TestEntry entry;
  int16_t slotsAvailable;
  int16_t expected;  // -1: the offset of the first E1h or above in the stored bytes
};

// The stored text is headword, zero byte, definition, zero byte, then markers: "cat" and "a
// feline" take 3 + 1 + 8 + 1 = 13 bytes, so the marker is at 13. With the 27-character definition
// 32 bytes come before the marker, and the header at 30 and 31 moves it to 34.
TEST(FirstMarker, Cases) {
  const MarkerCase cases[] = {
      {"no marker list", {.headword = "cat", .definition = "a feline"}, 1, 0},
      {"group marker",
       {.headword = "cat", .definition = "a feline", .markers = Bytes({0xE1, 0x00, 0xFF})},
       1,
       13},
      {"first marker FFh", {.headword = "cat", .definition = "x", .markers = Bytes({0xFF})}, 1, 0},
      {"capitalisation marker",
       {.headword = "rome", .definition = "a city", .markers = Bytes({0xFD, 0xFF})},
       1,
       12},
      {"in the second slot, after its header",
       {.headword = "cat",
        .definition = "a small domesticated feline",
        .markers = Bytes({0xE1, 0x00, 0xFF})},
       2,
       34},
      {"in the third slot",
       {.headword = "cat",
        .definition = "a small domesticated feline, kept as a pet since ancient",
        .markers = Bytes({0xE7, 0x01, 0xFF})},
       3,
       65},
      {"in the third slot, which was not read",
       {.headword = "cat",
        .definition = "a small domesticated feline, kept as a pet since ancient",
        .markers = Bytes({0xE7, 0x01, 0xFF})},
       2,
       0},
  };
  for (const MarkerCase& c : cases) {
    const std::string slots = EntryBytes(c.entry);
    std::vector<char> buffer = Exactly(slots, c.slotsAvailable);
    EXPECT_EQ(FirstMarker(buffer.data(), c.slotsAvailable), c.expected) << c.name;
  }
}

TEST(FirstMarker, MarkerInTheLastTwoBytesIsOutsideTheContent) {
  for (int at : {28, 29}) {
    std::string slot = Slot("cat");
    slot[at] = '\xE1';
    std::vector<char> buffer = Exactly(slot, 1);
    EXPECT_EQ(FirstMarker(buffer.data(), 1), 0) << at;
  }
  // Offset 27 is the last byte below the content end of a one-slot entry, so the same marker
  // counts there.
  std::string slot = Slot("cat");
  slot[27] = '\xE1';
  std::vector<char> buffer = Exactly(slot, 1);
  EXPECT_EQ(FirstMarker(buffer.data(), 1), 27);
}

struct CapitalCase {
  const char* name;
  std::string markers;
  int16_t start;  // -1: the start of the definition
  int16_t extent;
  int16_t expected;
};

// The markers start at offset 12, after 4 + 1 + 6 + 1 bytes, which is why an extent of 12 and a
// start of 13 both miss a marker there.
TEST(EntryCapitalisation, FirstByteOfFChOrAboveDecides) {
  const CapitalCase cases[] = {
      {"FEh FFh", Bytes({0xFE, 0xFF}), -1, 30, 2},
      {"FDh", Bytes({0xFD, 0xFF}), -1, 30, 1},
      {"FCh", Bytes({0xFC}), -1, 30, 3},
      {"FFh before FDh", Bytes({0xFF, 0xFD}), -1, 30, 0},
      {"after group markers", Bytes({0xE1, 0x00, 0xF9, 0xE2, 0x01, 0xFE, 0xFF}), -1, 30, 2},
      {"F9h and below do not count", Bytes({0xE1, 0xF8, 0xF9, 0xFA, 0xFB}), -1, 30, 0},
      {"none", "", -1, 30, 0},
      {"limit before the marker", Bytes({0xFD}), -1, 12, 0},
      {"start after the marker", Bytes({0xFD}), 13, 30, 0},
  };
  for (const CapitalCase& c : cases) {
    TestEntry e{.headword = "rome", .definition = "a city", .markers = c.markers, .slots = 1};
    std::vector<char> buffer = Exactly(EntryBytes(e), 1);
    const int16_t start = c.start >= 0 ? c.start : DefinitionStart(buffer.data(), 1);
    EXPECT_EQ(EntryCapitalisation(buffer.data(), 1, start, c.extent), c.expected) << c.name;
  }
}

TEST(EntryCapitalisation, SearchesTheWholeSlotExtent) {
  // The last two bytes of a slot lie outside the content end but inside the
  // slot extent.
  std::string slot = Slot(std::string("rome\0a city", 11));
  slot[29] = '\xFD';
  std::vector<char> buffer = Exactly(slot, 1);
  EXPECT_EQ(EntryCapitalisation(buffer.data(), 1, 5, 30), 1);
  // The extent is exclusive: 29 stops before the marker at offset 29.
  EXPECT_EQ(EntryCapitalisation(buffer.data(), 1, 5, 29), 0);
}

TEST(EntryCapitalisation, StaysInsideTheSlotsRead) {
  TestEntry e{.headword = "rome",
              .definition = "the capital of italy, on the tiber, and seat of the pope",
              .markers = Bytes({0xFD, 0xFF})};
  const std::string slots = EntryBytes(e);
  // These two checks pin the premise of the test: the marker lies in the third slot, so dropping
  // that slot hides it.
  ASSERT_EQ(slots.size(), 90u);
  ASSERT_EQ(static_cast<uint8_t>(slots[66]), 0xFD);
  std::vector<char> three = Exactly(slots, 3);
  EXPECT_EQ(EntryCapitalisation(three.data(), 3, 5, 90), 1);
  // Only two slots read: the marker is not seen, and a larger extent is cut.
  std::vector<char> two = Exactly(slots, 2);
  EXPECT_EQ(EntryCapitalisation(two.data(), 2, 5, 90), 0);
  EXPECT_EQ(EntryCapitalisation(two.data(), 0, 5, 90), 0);
}

}  // namespace
}  // namespace pelu
