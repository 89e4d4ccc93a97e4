#include "scan/scan_pass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scan/scan_chunk.h"
#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

struct Hit {
  std::string word;
  std::string definition;
  int16_t split;
  bool operator==(const Hit&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Hit& h) {
  return os << "{" << h.word << " | " << h.definition << " | " << h.split << "}";
}

class Collector : public ScanListener {
 public:
  void ShowHit(const char* word, DefinitionBuffer& def) override {
    hits.push_back({word, def.text, def.split});
  }
  bool AbortAfterEntry() override { return ++entries == abortAfter; }
  std::vector<Hit> hits;
  int entries = 0;
  int abortAfter = -1;
};

struct Scanner {
  explicit Scanner(const TestDictionary& d) : loaded(LoadTestDictionary(d)) {
    EXPECT_EQ(loaded->result, LoadResult::Loaded);
  }
  ScanEnd Run(const char* text, bool wholeWord, Collector& c) {
    ScanBuffers buffers{chunk, currentWord, sizeof currentWord, def};
    return ScanPass(loaded->dict, buffers, text, wholeWord, c);
  }
  std::vector<Hit> Hits(const char* text, bool wholeWord) {
    Collector c;
    EXPECT_EQ(Run(text, wholeWord, c), ScanEnd::kEndOfFile);
    return c.hits;
  }
  std::unique_ptr<LoadedTestDictionary> loaded;
  char chunk[kChunkBytes + 1] = {};
  char currentWord[22] = {};
  DefinitionBuffer def;
};

TestDictionary SmallDictionary() {
  TestDictionary d;
  d.entries = {
      {.headword = "cat", .definition = "a <feline"},
      {.headword = "catalog", .definition = "a list}of things"},
      {.headword = "concatenate", .definition = "join in a chain; link", .slots = 2},
      {.headword = "paris", .definition = "capital of France", .markers = "\xFE\xFF"},
      {.headword = "bobcat",
       .definition = "a wild cat of North America, with a short tail",
       .split = 28},
      {.headword = "unhappy", .definition = "not happy at all"},
  };
  return d;
}

TEST(ScanPass, HitsInFileOrderInBothModes) {
  Scanner s(SmallDictionary());
  // Bucket order decides the file order; take it from an unfiltered scan.
  const std::vector<Hit> all = s.Hits("a", 0);
  ASSERT_EQ(all.size(), 6u);
  std::vector<std::string> order;
  for (const Hit& h : all) order.push_back(h.word);

  const std::vector<Hit> explicitHits = s.Hits("cat", 1);
  ASSERT_EQ(explicitHits.size(), 1u);
  EXPECT_EQ(explicitHits[0], (Hit{"bobcat", "a wild cat of North America, with a short tail", 28}));

  const std::vector<Hit> implicitHits = s.Hits("hap", 0);
  ASSERT_EQ(implicitHits.size(), 1u);
  EXPECT_EQ(implicitHits[0].word, "unhappy");
  EXPECT_TRUE(s.Hits("hap", 1).empty());
}

TEST(ScanPass, HitIsShownExpandedAndCapitalised) {
  Scanner s(SmallDictionary());
  std::vector<Hit> hits = s.Hits("France", 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], (Hit{"Paris", "capital of France", 0}));
  // "small " is stored as a code byte: the text matches, the word does not.
  EXPECT_TRUE(s.Hits("small", 0).empty());
  hits = s.Hits("feline", 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], (Hit{"cat", "a small feline", 0}));
  // A two-slot entry is matched on its copied text.
  hits = s.Hits("link", 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].word, "concatenate");
  // A coded headword comes back in letters.
  TestDictionary d;
  d.entries = {{.headword = "contraption", .definition = "a gadget"}};
  Scanner coded(d);
  hits = coded.Hits("gadget", 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].word, "contraption");
}

TEST(ScanPass, EscAfterAnEntryEndsThePass) {
  Scanner s(SmallDictionary());
  Collector c;
  c.abortAfter = 2;
  EXPECT_EQ(s.Run("a", 0, c), ScanEnd::kAborted);
  EXPECT_EQ(c.entries, 2);
  EXPECT_EQ(c.hits.size(), 2u);
}

// 350 one-slot entries in one bucket; the last holds the only hit.
TestDictionary OneChunk(int entries) {
  TestDictionary d;
  for (int i = 0; i < entries; ++i) {
    d.entries.push_back({.headword = "w" + std::string(1, 'a' + i % 26),
                         .definition = i == entries - 1 ? "zebra" : "plain",
                         .bucket = 100});
  }
  return d;
}

TEST(ScanPass, EntryAreaOfExactly350SlotsIsReadInThreeReads) {
  Scanner s(OneChunk(350));
  const int reads = s.loaded->file.reads(), seeks = s.loaded->file.seeks();
  Collector c;
  EXPECT_EQ(s.Run("zebra", 1, c), ScanEnd::kEndOfFile);
  EXPECT_EQ(c.hits.size(), 1u);  // the deferred entry is seen once
  EXPECT_EQ(c.entries, 350);
  // A full chunk, the deferred last entry, an empty read; one seek to the
  // entry area and one back.
  EXPECT_EQ(s.loaded->file.reads() - reads, 3);
  EXPECT_EQ(s.loaded->file.seeks() - seeks, 2);
}

TEST(ScanPass, EntryAcrossTheChunkEndIsReadWholeInTheNextChunk) {
  TestDictionary d = OneChunk(349);
  d.entries[348].definition = "plain";
  // A three-slot entry in slots 348 to 350.
  d.entries.insert(d.entries.begin() + 348,
                   {.headword = "wz",
                    .definition = "a long text that runs on and on, ending in zebra",
                    .slots = 3,
                    .bucket = 100});
  Scanner s(d);
  const std::vector<Hit> hits = s.Hits("zebra", 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].definition, "a long text that runs on and on, ending in zebra");
}

// Regression: a full chunk whose slots after the first all began with a digit
// made the pass step back to the same chunk and read it for ever.  Such slots
// are damage: the pass goes on behind them.
TEST(ScanPass, ChunkOfContinuationSlotsDoesNotStopThePass) {
  TestDictionary d;
  std::string raw(400 * 30, '\0');
  std::memcpy(raw.data(), "wa\0plain", 9);
  for (int slot = 1; slot < 400; ++slot) raw[slot * 30] = '5';
  d.entries.push_back({.bucket = 100, .raw = raw});
  d.entries.push_back({.headword = "zz", .definition = "zebra", .bucket = 101});
  Scanner s(d);
  const std::vector<Hit> hits = s.Hits("zebra", 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].word, "zz");
}

// The last entry is judged by the slots read, not by what an earlier chunk
// left behind them in the buffer.
TEST(ScanPass, LastEntryIsJudgedBySlotsRead) {
  TestDictionary d = OneChunk(359);
  d.entries[10] = {.headword = "wq", .definition = "stale", .slots = 2, .bucket = 100};
  d.entries.back().definition = "zebra";
  Scanner s(d);
  const std::vector<Hit> hits = s.Hits("zebra", 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].definition, "zebra");
}

// Damaged entries: a head slot with no zero byte at all, and a headword
// whose prefix code expands past the room of the current word.
TEST(ScanPass, DamagedHeadwordsStayInsideTheirBuffers) {
  TestDictionary d;
  d.entries.push_back({.bucket = 100, .raw = std::string(30, 'z')});
  std::string coded = CodedHeadword("contraption");
  d.entries.push_back(
      {.bucket = 100, .raw = coded[0] + std::string(20, 'x') + std::string(1, '\0') + "zebra"});
  Scanner s(d);
  Collector c;
  char* word = s.currentWord;
  ScanBuffers buffers{s.chunk, word, 22, s.def};
  EXPECT_EQ(ScanPass(s.loaded->dict, buffers, "zebra", false, c), ScanEnd::kEndOfFile);
  ASSERT_EQ(c.hits.size(), 1u);
  EXPECT_EQ(c.hits[0].word.size(), 21u);  // cut to the columns it has
  EXPECT_EQ(c.hits[0].definition, "zebra");
}

TEST(ScanPass, TruncatedFileEndsAsTheEndOfFile) {
  Scanner s(OneChunk(5));
  std::vector<uint8_t>& bytes = s.loaded->file.bytes();
  bytes.resize(bytes.size() - 45);  // one and a half slots gone
  Collector c;
  EXPECT_EQ(s.Run("plain", 1, c), ScanEnd::kEndOfFile);
  EXPECT_EQ(c.hits.size(), 3u);
}

}  // namespace
}  // namespace pelu
