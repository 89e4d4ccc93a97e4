/*
 * Checks how a definition is gathered from an entry's 30-byte slots and how its one-byte codes are
 * then expanded. Tables of entries become slot bytes through EntryBytes, go through SplitEntry and
 * are compared with the expected text and split. Entries that are cut short, unterminated or
 * random then show that the copy keeps to the slots read and to 101 characters. The expansion
 * tests fill a DefinitionBuffer directly and compare ExpandedLength, which does not cut,
 * alongside.
 */
#include "dictfile/definition.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dictfile/entry.h"
#include "dictfile/text_codes.h"
#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// Exactly the slots read, so that a look past them is caught by the
// sanitizer build.
std::vector<char> Exactly(const std::string& slots, int slotsAvailable) {
  std::string s = slots;
  // Cuts off what lies beyond the slots wanted: a 90-byte entry with slotsAvailable 2 becomes 60
  // bytes. Shorter input would be padded with zeros.
  s.resize(static_cast<size_t>(30 * slotsAvailable), '\0');
  // A vector has no hidden zero byte after its end as a string has, so reading even one byte too
  // far leaves the allocation.
  return std::vector<char>(s.begin(), s.end());
}

// Running through the alphabet makes a character lost, doubled or left over at a slot border shift
// or break the sequence, which a single repeated letter would hide.
std::string Letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

// One entry, the number of slots it must take up, and what SplitEntry should make of it.
struct SplitCase {
  const char* name;
  TestEntry entry;
  int slots;         // the layout the case is about
  std::string text;  // the copied definition
  int16_t split;
};

// "ab" is a headword of two bytes: the definition starts at offset 3.
const SplitCase kSplits[] = {
    {"one slot", {.headword = "cat", .definition = "a feline"}, 1, "a feline", 0},
    {"one slot, tilde",
     {.headword = "cat", .definition = "a feline", .tilde = true},
     1,
     "a feline",
     0},
    {"one slot, zero byte last", {.headword = "ab", .definition = Letters(26)}, 1, Letters(26), 0},
    {"two slots, zero byte last in the head slot",
     {.headword = "ab", .definition = Letters(26), .markers = Bytes({0xE1, 0x00, 0xFF})},
     2,
     Letters(26),
     0},
    {"two slots, text runs into the second slot",
     {.headword = "ab", .definition = Letters(40)},
     2,
     Letters(40),
     0},
    {"two slots, head slot filled, zero byte third in the second slot",
     {.headword = "ab", .definition = Letters(27), .markers = Bytes({0xE1, 0x00, 0xFF})},
     2,
     Letters(27),
     0},
    {"two slots, text fills both",
     {.headword = "ab", .definition = Letters(27 + 27)},
     2,
     Letters(54),
     0},
    {"two slots, a headword that fills the head slot",
     {.headword = Letters(29), .definition = "late text", .coded = true},
     2,
     "late text",
     0},
    {"three slots, digits 3 and 5",
     {.headword = "ab", .definition = Letters(70), .split = 35},
     3,
     Letters(70),
     35},
    {"three slots, digits 0 and 7",
     {.headword = "ab", .definition = Letters(70), .split = 7},
     3,
     Letters(70),
     7},
    {"three slots, digits 9 and 4",
     {.headword = "ab", .definition = Letters(70), .digit1 = '9', .digit2 = '4'},
     3,
     Letters(70),
     0},
    {"three slots, digits 8 and 9",
     {.headword = "ab", .definition = Letters(80), .split = 89},
     3,
     Letters(80),
     89},
    {"three slots, text ends in the second slot",
     {.headword = "ab", .definition = Letters(40), .split = 22},
     3,
     Letters(40),
     22},
    {"three slots, text ends in the head slot",
     {.headword = "ab", .definition = Letters(10), .split = 5},
     3,
     Letters(10),
     5},
    {"three slots, second slot filled, zero byte third in the third",
     {.headword = "ab", .definition = Letters(55), .markers = Bytes({0xFF}), .split = 30},
     3,
     Letters(55),
     30},
    {"three slots, text fills all three",
     {.headword = "ab", .definition = Letters(27 + 28 + 27), .split = 40},
     3,
     Letters(82),
     40},
    {"text codes are copied as stored",
     {.headword = "ab",
      .definition = "\x7D"
                    "cat"
                    "\x5F"
                    "a hat"},
     1,
     "\x7D"
     "cat"
     "\x5F"
     "a hat",
     0},
};

// After "ab" and its zero byte the head slot has 27 bytes for text; a continuation slot has 28
// after its digit and zero byte. So 54 letters take exactly two slots, 27 in the first and 27 plus
// the closing zero in the second, while 82 letters fill three in the same way.
TEST(SplitEntry, CopiesTheDefinitionOutOfItsSlots) {
  for (const SplitCase& c : kSplits) {
    const std::string slots = EntryBytes(c.entry);
    // Guards the table itself: if an entry were laid out in another number of slots, the case
    // would no longer test the path it is named for.
    ASSERT_EQ(slots.size(), 30u * c.slots) << c.name;
    // Followed by the next entry, as in a bucket.
    std::vector<char> buffer =
        Exactly(slots + EntryBytes({.headword = "zz", .definition = "z"}), c.slots + 1);
    DefinitionBuffer def;
    // Values that SplitEntry must overwrite; a split or a closing zero that it failed to store
    // would show in the checks below.
    def.split = -1;
    std::memset(def.text, 'x', sizeof(def.text));
    // One slot more than the entry has is offered, so SplitEntry must find the entry's end by
    // itself and leave the following "zz" out.
    SplitEntry(buffer.data(), static_cast<int16_t>(c.slots + 1), def);
    EXPECT_EQ(std::string(def.text), c.text) << c.name;
    EXPECT_EQ(def.split, c.split) << c.name;
  }
}

// A three-slot entry whose last slot did not fit the buffer: the stored zero
// byte after the second slot must not be taken for a digit, and nothing past
// the slots read is looked at.
TEST(SplitEntry, EntryCutShortByTheRoom) {
  // The 75 letters are spread as 27, 28 and 20 over the three slots.
  const std::string slots = EntryBytes({.headword = "ab", .definition = Letters(75), .split = 35});
  ASSERT_EQ(slots.size(), 90u);
  for (int read = 1; read <= 2; ++read) {
    std::vector<char> buffer = Exactly(slots, read);
    DefinitionBuffer def;
    SplitEntry(buffer.data(), static_cast<int16_t>(read), def);
    EXPECT_EQ(def.split, 0) << read;
    // With two slots read, the first copy takes 27 letters and the digit, and stops at the
    // header's zero byte at offset 31. DropLast removes the digit, and the second copy adds the 28
    // bytes from offset 32 to 59. With one slot the copy simply ends at offset 30.
    EXPECT_EQ(std::string(def.text), Letters(read == 1 ? 27 : 27 + 28)) << read;
  }
  // As ReadBucket leaves it: two slots and the zero byte.
  std::vector<char> buffer = Exactly(slots, 2);
  // This puts a zero at offset 60, just where the third slot's digit would stand.
  buffer.push_back(0);
  DefinitionBuffer def;
  SplitEntry(buffer.data(), 2, def);
  EXPECT_EQ(def.split, 0);
}

TEST(SplitEntry, ThirdSlotWithoutDigitGivesNoSplit) {
  // The 40 letters end in the second slot, 27 + 13, so the text stays the same whatever the third
  // slot begins with.
  std::string slots = EntryBytes({.headword = "ab", .definition = Letters(40), .split = 35});
  // '/' and ':' are the neighbours of '0' and '9' in ASCII, and 0xB5 is negative where char is
  // signed, so the edges of the digit test are covered.
  for (char third : {'\0', 'x', '/', ':', '\xB5'}) {
    slots[60] = third;
    std::vector<char> buffer = Exactly(slots, 3);
    DefinitionBuffer def;
    SplitEntry(buffer.data(), 3, def);
    EXPECT_EQ(def.split, 0) << static_cast<int>(third);
    EXPECT_EQ(std::string(def.text), Letters(40));
  }
}

// A buffer may be used again for the next entry, so the old split and text must be cleared even
// when there is no slot to read.
TEST(SplitEntry, NoEntryGivesAnEmptyText) {
  DefinitionBuffer def;
  def.split = 12;
  def.text[0] = 'x';
  SplitEntry("", 0, def);
  EXPECT_EQ(def.text[0], 0);
  EXPECT_EQ(def.split, 0);
}

// Strings without their zero bytes: the copy ends at the entry's last slot.
TEST(SplitEntry, UnterminatedTextsStayInsideTheEntry) {
  struct {
    const char* name;
    std::string slots;
    int16_t available;
    std::string text;
  } cases[] = {
      {"headword without zero", std::string(30, 'h'), 1, ""},
      {"one-slot definition without zero", std::string("ab\0", 3) + Letters(27), 1, Letters(27)},
      {"two slots without any zero",
       std::string("ab\0", 3) + Letters(27) + "1" + std::string(29, 'q'), 2,
       // The copy runs through the header; the dropped last character makes
       // room for the second slot's text once more.
       Letters(27) + "1" + std::string(28, 'q') + std::string(28, 'q')},
  };
  // In the last case the first copy finds no zero and takes all 57 bytes from offset 3 on.
  // Dropping one leaves 56, and copying offsets 32 to 59 again adds 28, which makes the 84
  // characters expected.
  for (const auto& c : cases) {
    std::vector<char> buffer = Exactly(c.slots, c.available);
    DefinitionBuffer def;
    SplitEntry(buffer.data(), c.available, def);
    EXPECT_EQ(std::string(def.text), c.text) << c.name;
    EXPECT_EQ(def.split, 0) << c.name;
  }
}

// Arbitrary slot bytes, every number of slots read: the copy stays in the
// slots and the buffer, and the split is never negative.
TEST(SplitEntry, RandomSlotsStayInBounds) {
  // The fixed seed gives the same slots on every run, so a failure can be repeated.
  std::mt19937 rng(99);
  // Twelve choices: ten digits, 'x' and the zero byte written out. The literal's own closing zero
  // is not among them.
  const char digits[] = "0123456789x\0";
  for (int round = 0; round < 5000; ++round) {
    const int available = 1 + static_cast<int>(rng() % 3);
    std::vector<char> buffer(static_cast<size_t>(30 * available));
    for (char& b : buffer) {
      const unsigned r = rng() % 4;
      // About a quarter zero bytes, a quarter lowercase letters and the rest arbitrary bytes, so
      // texts end at varying places and codes occur too.
      b = r == 0 ? 0 : static_cast<char>(r == 1 ? 'a' + rng() % 26 : rng());
    }
    // An arbitrary byte is seldom a digit, so the places of the continuation digits are set
    // separately; otherwise few rounds would reach the code for two and three slots.
    if (available > 1) buffer[30] = digits[rng() % 12];
    if (available > 2) buffer[60] = digits[rng() % 12];
    DefinitionBuffer def;
    SplitEntry(buffer.data(), static_cast<int16_t>(available), def);
    EXPECT_LE(std::strlen(def.text), 101u);
    EXPECT_GE(def.split, 0);
    // The largest split is 10 * 8 + 9 = 89, because a first digit of 9 means no split.
    EXPECT_LE(def.split, 89);
    // Expansion can lengthen the text, so the limit is checked once more after it.
    ExpandDefinition(def);
    EXPECT_LE(std::strlen(def.text), 101u);
  }
}

// A text as stored in the file and the same text with its codes replaced.
struct ExpandCase {
  const char* name;
  std::string stored;
  std::string expanded;
};

// Some literals are written in pieces because a hex escape takes in every hex digit after it:
// joined to "cat", the escape would swallow the c and the a.
const ExpandCase kExpansions[] = {
    {"no code", "a feline", "a feline"},
    {"empty", "", ""},
    {"the",
     "\x7D"
     "cat",
     "the cat"},
    {"with",
     "a\x5F"
     "b",
     "a with b"},
    {"code first and last",
     "\x0C"
     "\x13",
     "great tion"},
    {"adjacent codes", "\x01\x02", "to  in "},
    {"American",
     "an\x10\x07"
     "bird",
     "an a American bird"},
    {"bytes that are no codes",
     "\x03\x08\x12"
     "~",
     "\x03\x08\x12"
     "~"},
    {"codes 1 to 11 in table order", "\x5F\x7B\x7D\x3C\x3E\x0E\x5B\x5D\x40\x01\x02",
     " with without the small large from  and relating to  of to  in "},
    {"codes 12 to 22 in table order", "\x04\x0F\x13\x5C\x05\x06\x0B\x10\x11\x0C\x07",
     "as  is tion or  for  by  on  a inggreat American "},
};

TEST(ExpandDefinition, ReplacesEachCodeByItsText) {
  for (const ExpandCase& c : kExpansions) {
    DefinitionBuffer def;
    // The extra byte is the closing zero, at which ExpandDefinition stops.
    std::memcpy(def.text, c.stored.c_str(), c.stored.size() + 1);
    ExpandDefinition(def);
    EXPECT_EQ(std::string(def.text), c.expanded) << c.name;
    // These texts all expand to fewer than 101 characters, so the uncut length equals the size of
    // the result.
    EXPECT_EQ(ExpandedLength(c.stored.c_str()), static_cast<int16_t>(c.expanded.size())) << c.name;
  }
}

TEST(ExpandDefinition, StopsAtTheBufferCapacity) {
  struct {
    const char* name;
    std::string stored;
  } cases[] = {
      {"codes only", std::string(20, '\x07')},
      {"text pushed out", std::string(95, 'a') + "\x5D" + "end"},
      {"exactly 101", std::string(91, 'a') + "\x5D"},
      {"a code that expands over the edge", std::string(97, 'a') + "\x07" + "b"},
  };
  for (const auto& c : cases) {
    // The full expansion is built here without a limit, from the same code table that
    // ExpandDefinition uses. The test therefore checks the cutting and not the table's contents.
    std::string full;
    for (char ch : c.stored) {
      const char* e = TextCodeExpansion(static_cast<uint8_t>(ch));
      full += e != nullptr ? std::string(e) : std::string(1, ch);
    }
    DefinitionBuffer def;
    std::memcpy(def.text, c.stored.c_str(), c.stored.size() + 1);
    ExpandDefinition(def);
    // In the last case 97 letters leave room for 4 characters, so the expansion "American " is cut
    // to "Amer" and the 'b' is lost.
    EXPECT_EQ(std::string(def.text), full.substr(0, 101)) << c.name;
    // ExpandedLength goes on counting past the capacity: the same case gives 97 + 9 + 1 = 107.
    EXPECT_EQ(ExpandedLength(c.stored.c_str()), static_cast<int16_t>(full.size())) << c.name;
  }
}

TEST(ExpandDefinition, UnterminatedBufferIsCut) {
  DefinitionBuffer def;
  // Every byte is filled, the last one included, so no zero ends the text. ExpandDefinition must
  // stop by its own count and store the closing zero, without which strlen below would run on.
  std::memset(def.text, 'a', sizeof(def.text));
  ExpandDefinition(def);
  EXPECT_EQ(std::strlen(def.text), 101u);
}

}  // namespace
}  // namespace pelu
