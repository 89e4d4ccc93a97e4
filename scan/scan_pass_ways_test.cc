// The pass has three ways through an entry area: chunk by chunk into a buffer
// of one chunk, several chunks to a read into a larger buffer, and, for a
// listener that polls no keyboard, jumps from one occurrence of the search
// text to the next.  On any entry area, damaged ones above all, the three
// must give the same hits.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "dictfile/layout.h"
#include "scan/scan_chunk.h"
#include "scan/scan_pass.h"
#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

class Collector : public ScanListener {
 public:
  explicit Collector(bool polls) : polls_(polls) {}
  void ShowHit(const char* word, DefinitionBuffer& def) override {
    hits.push_back(std::string(word) + "|" + def.text + "|" + std::to_string(def.split));
  }
  bool AbortAfterEntry() override { return false; }
  bool PollsAfterEveryEntry() const override { return polls_; }
  std::vector<std::string> hits;

 private:
  bool polls_;
};

// Up to 4 chunks, so that the larger buffer holds part of one at its end.
constexpr int32_t kLargeRoom = 3 * kChunkBytes + 7 * kSlotSize + 11;

struct Ways {
  std::vector<std::string> chunkByChunk, readAhead, jumping;
  int32_t readsChunkByChunk = 0, readsAhead = 0;
};

Ways ScanAllWays(const TestDictionary& d, const char* text, bool wholeWord) {
  Ways w;
  std::unique_ptr<LoadedTestDictionary> t = LoadTestDictionary(d);
  EXPECT_EQ(t->result, LoadResult::Loaded);
  static char chunk[kLargeRoom + 1];
  char currentWord[22] = {};
  DefinitionBuffer def;
  struct Way {
    int32_t room;
    bool polls;
    std::vector<std::string>* hits;
    int32_t* reads;
  };
  int32_t unused = 0;
  for (const Way& way : {Way{kChunkBytes, true, &w.chunkByChunk, &w.readsChunkByChunk},
                         Way{kLargeRoom, true, &w.readAhead, &w.readsAhead},
                         Way{kLargeRoom, false, &w.jumping, &unused}}) {
    ScanBuffers buffers{chunk, currentWord, sizeof currentWord, def, way.room};
    Collector c(way.polls);
    const int reads = t->file.reads();
    EXPECT_EQ(ScanPass(t->dict, buffers, text, wholeWord, c), ScanEnd::kEndOfFile);
    *way.hits = c.hits;
    *way.reads = t->file.reads() - reads;
  }
  return w;
}

// An entry area of random slots: heads with a short headword and text that
// often holds "water", continuation slots with any digit, and damage (no
// zero byte, digits where heads belong, long runs of continuation slots).
std::string RandomArea(std::mt19937& rng, int slots) {
  static const char* const kPieces[] = {"water", "wat", "er", " ", "w", "a", "x", "1", "\x01"};
  std::string area;
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  while (static_cast<int>(area.size()) < slots * kSlotSize) {
    std::string slot;
    const int kind = pick(10);
    if (kind < 5) {
      slot = std::string(1, static_cast<char>('a' + pick(26))) + "b";
      slot += '\0';
    } else if (kind < 9) {
      slot = std::string(1, static_cast<char>('0' + pick(10)));
      slot += '\0';
    } else {
      const int run = pick(400);
      for (int i = 0; i < run; ++i) {
        std::string cont(kSlotSize, 'w');
        cont[0] = '5';
        area += cont;
      }
      continue;
    }
    while (slot.size() < kSlotSize) {
      slot += kPieces[pick(9)];
      if (pick(8) == 0) slot += '\0';
    }
    slot.resize(kSlotSize);
    if (pick(20) != 0) slot[kSlotSize - 1 - pick(3)] = '\0';
    area += slot;
  }
  area.resize(static_cast<size_t>(slots) * kSlotSize);
  return area;
}

TEST(ScanPassWays, SameHitsOnRandomDamagedAreas) {
  std::mt19937 rng(20240611);
  const char* const texts[] = {"water", "wa", "Wa", "er", "ater", "w", "x1", "a\x01", "r w"};
  for (int round = 0; round < 40; ++round) {
    TestDictionary d;
    const int slots = 200 + static_cast<int>(rng() % 1500);
    d.entries.push_back({.bucket = 100, .raw = RandomArea(rng, slots)});
    for (const char* text : texts) {
      for (bool wholeWord : {false, true}) {
        SCOPED_TRACE("round " + std::to_string(round) + ", " + text);
        const Ways w = ScanAllWays(d, text, wholeWord);
        EXPECT_EQ(w.readAhead, w.chunkByChunk);
        EXPECT_EQ(w.jumping, w.chunkByChunk);
      }
    }
  }
}

TEST(ScanPassWays, LargerBufferNeedsFewerReads) {
  TestDictionary d;
  for (int i = 0; i < 2000; ++i) {
    d.entries.push_back({.headword = "w" + std::string(1, static_cast<char>('a' + i % 26)),
                         .definition = i % 97 == 0 ? "water in the sea" : "plain",
                         .bucket = 100});
  }
  const Ways w = ScanAllWays(d, "water", 1);
  EXPECT_EQ(w.chunkByChunk.size(), 21u);
  EXPECT_EQ(w.readAhead, w.chunkByChunk);
  EXPECT_EQ(w.jumping, w.chunkByChunk);
  // 2000 slots: six chunks, each but the last read on its own, and the empty
  // read at the end; a buffer of three chunks and a bit brings them in three.
  EXPECT_EQ(w.readsChunkByChunk, 7);
  EXPECT_LE(w.readsAhead, 4);
}

}  // namespace
}  // namespace pelu
