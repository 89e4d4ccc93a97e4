// The scan passes over entries whose bytes cannot hold the search text; a
// text that runs across the end of a slot into the next slot's text (over
// the continuation header) must still be found, at every place it can cross.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan/scan_chunk.h"
#include "scan/scan_pass.h"
#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

class Collector : public ScanListener {
 public:
  void ShowHit(const char* word, DefinitionBuffer&) override { hits.emplace_back(word); }
  bool AbortAfterEntry() override { return false; }
  std::vector<std::string> hits;
};

std::vector<std::string> Hits(const TestDictionary& d, const char* text, bool wholeWord) {
  std::unique_ptr<LoadedTestDictionary> t = LoadTestDictionary(d);
  EXPECT_EQ(t->result, LoadResult::Loaded);
  static char chunk[kChunkBytes + 1];
  char currentWord[22] = {};
  DefinitionBuffer def;
  ScanBuffers buffers{chunk, currentWord, sizeof currentWord, def};
  Collector c;
  EXPECT_EQ(ScanPass(t->dict, buffers, text, wholeWord, c), ScanEnd::kEndOfFile);
  return c.hits;
}

TEST(ScanPassSlotEnd, TextAcrossASlotEndIsFound) {
  // Headword "ab" and its zero byte take three bytes: the definition's first
  // 27 characters fill the head slot, the next 28 the second slot.
  for (int slotEnd : {27, 55}) {
    // " water" with 0 to 6 of its characters before the slot end.
    for (int before = 0; before <= 6; ++before) {
      TestDictionary d;
      std::string definition = std::string(slotEnd - before, 'x') + " water ";
      definition += std::string(80 - definition.size(), 'y');
      d.entries.push_back({.headword = "ab", .definition = definition});
      d.entries.push_back({.headword = "cd", .definition = "no such word here"});
      SCOPED_TRACE("slot end after " + std::to_string(slotEnd) + ", " + std::to_string(before) +
                   " characters before it");
      EXPECT_EQ(Hits(d, "water", 0), std::vector<std::string>{"ab"});
      EXPECT_EQ(Hits(d, "water", 1), std::vector<std::string>{"ab"});
      EXPECT_EQ(Hits(d, " water", 0), std::vector<std::string>{"ab"});
      EXPECT_TRUE(Hits(d, "waters", 0).empty());
    }
  }
}

TEST(ScanPassSlotEnd, BytesOfTheContinuationHeaderAreNoText) {
  // "wa" ends the head slot and "ter" follows the second slot's header: a
  // search for the header's digit inside the word finds nothing.
  TestDictionary d;
  d.entries.push_back({.headword = "ab", .definition = std::string(24, 'x') + " water and more"});
  EXPECT_EQ(Hits(d, "water", 1), std::vector<std::string>{"ab"});
  EXPECT_TRUE(Hits(d, "wa1", 0).empty());
  EXPECT_TRUE(Hits(d, "wa1\x01", 0).empty());
}

}  // namespace
}  // namespace pelu
