#include "lookup/preview.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// A candidate buffer holding the given entries one after the other.
std::unique_ptr<LookUpState> Buffer(const std::vector<TestEntry>& entries) {
  auto s = std::make_unique<LookUpState>();
  std::string slots;
  for (const TestEntry& e : entries) slots += EntryBytes(e);
  std::memcpy(s->CandidateBuffer, slots.data(), slots.size());
  s->FirstPassCount = static_cast<int16_t>(slots.size() / kSlotSize);
  return s;
}

TestEntry Coded(const std::string& headword, int slots = 1, const std::string& markers = "") {
  return {.headword = headword,
          .definition = "text",
          .markers = markers,
          .coded = true,
          .slots = slots};
}

TEST(BuildPreview, NextEntryWithWrapAround) {
  // Entries of one, three and two slots, at slots 0, 1 and 4.
  auto s = Buffer({Coded("alpha"), Coded("beta", 3), Coded("gamma", 2)});
  const struct {
    int16_t current;
    const char* preview;
  } cases[] = {{0, "beta"}, {1, "gamma"}, {4, "alpha"}};
  for (const auto& c : cases) {
    s->CurrentEntry = c.current;
    BuildPreview(*s);
    EXPECT_STREQ(s->PreviewText, c.preview) << c.current;
  }
}

TEST(BuildPreview, BlankWithFewerThanTwoEntries) {
  auto s = Buffer({Coded("alpha", 3)});
  std::strcpy(s->PreviewText, "stale");
  BuildPreview(*s);
  EXPECT_STREQ(s->PreviewText, "");

  s->FirstPassCount = 0;  // nothing found: nothing to preview
  BuildPreview(*s);
  EXPECT_STREQ(s->PreviewText, "");
}

TEST(BuildPreview, ExpandedCapitalisedAndCut) {
  // 0x21 is the code of "ch", 0x3C that of "trans".
  auto s = Buffer({Coded("x"), Coded("\x21ina", 1, Bytes({0xFD, 0xFF})),
                   Coded("\x3C"
                         "atlantic flights",
                         2, Bytes({0xE1, 0, 0xFE}))});
  s->CurrentEntry = 0;
  BuildPreview(*s);
  EXPECT_STREQ(s->PreviewText, "CHINA");
  s->CurrentEntry = 1;
  BuildPreview(*s);
  EXPECT_STREQ(s->PreviewText, "Transatlantic Flight");
}

TEST(BuildPreview, CapitalisationMarkerInASlotNotRead) {
  // The second entry's marker lies in its second slot, which the buffer does
  // not hold: no capitals.
  auto s = Buffer({Coded("x"), Coded("rome", 2, std::string(30, '\0') + "\xFD")});
  s->FirstPassCount = 2;
  s->CurrentEntry = 0;
  BuildPreview(*s);
  EXPECT_STREQ(s->PreviewText, "rome");
  s->FirstPassCount = 3;
  BuildPreview(*s);
  EXPECT_STREQ(s->PreviewText, "ROME");
}

}  // namespace
}  // namespace pelu
