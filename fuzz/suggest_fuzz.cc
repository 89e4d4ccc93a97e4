// The suggestions on arbitrary words, and on an index whose saved block has
// been damaged.  The first byte chooses: even, the rest (after a capacity
// byte) is a word for the index of a small dictionary; odd, the rest is
// groups of four bytes, a 24-bit offset into that index's block and the byte
// to put there, and the damaged block is attached and asked for a few words.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "suggest/form_index.h"
#include "suggest/suggest.h"
#include "testsupport/dict_builder.h"

namespace {

using pelu::Check;

// Once built, the fixture is only read: the index is handed out through a const reference, and a
// damaged block is made from a copy. The loaded dictionary stays alive beside the index built from
// it.
struct Fixture {
  std::unique_ptr<pelu::LoadedTestDictionary> loaded;
  pelu::SuggestIndex index;
};

const Fixture& TheFixture() {
  static Fixture* fixture = [] {
    pelu::TestDictionary d;
    d.endings[0] = "s";
    d.endings[1] = "ren";
    d.endings[225] = ".4";
    using pelu::Bytes;
    const char* plain[] = {"kit",      "walk",        "house",    "mouse",     "receive",
                           "separate", "accommodate", "definite", "ice cream", "well-known"};
    d.entries.push_back(
        {.headword = "cat", .definition = "a feline", .markers = Bytes({0xE1, 0x00, 0xFF})});
    d.entries.push_back({.headword = "child",
                         .definition = "a young person",
                         .markers = Bytes({0xE1, 0x01, 0xFF})});
    d.entries.push_back(
        {.headword = "paris", .definition = "capital", .markers = Bytes({0xFD, 0xFF})});
    d.entries.push_back({.headword = "take off",
                         .definition = "leave the ground",
                         .markers = Bytes({0xF9, 0xE7, 0x00, 0xFE, 0xFF})});
    for (const char* h : plain) {
      d.entries.push_back({.headword = h, .definition = "x", .markers = Bytes({0xE7, 0x00, 0xFF})});
    }
    auto* f = new Fixture;
    f->loaded = pelu::LoadTestDictionary(d);
    Check(f->loaded->result == pelu::LoadResult::Loaded, "fixture does not load");
    // With words beyond the entries, as the lexicon's vocabulary is added.
    Check(pelu::BuildSuggestIndex(f->loaded->dict, f->index,
                                  {"hippopotamus", "subpoena", "cats", "kitten"}) ==
              pelu::SuggestIndexResult::Built,
          "fixture index not built");
    return f;
  }();
  return *fixture;
}

// Folds A to Z only, without the locale; bytes from 80h up pass through unchanged.
std::string Lower(const std::string& word) {
  std::string out = word;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// What every list must be, whatever the index holds.
void CheckList(const pelu::SuggestIndex& index, const char* word, int capacity, bool sound,
               pelu::SuggestFrom from = pelu::SuggestFrom::Words) {
  pelu::Suggestion out[pelu::kMaxSuggestions];
  const int n = pelu::Suggest(index, word, out, capacity, from);
  const int room = capacity < 0                       ? 0
                   : capacity > pelu::kMaxSuggestions ? pelu::kMaxSuggestions
                                                      : capacity;
  Check(n >= 0 && n <= room, "more candidates than room");
  for (int i = 0; i < n; ++i) {
    const pelu::Suggestion& s = out[i];
    Check(strnlen(s.form, pelu::kSuggestTextSize) < pelu::kSuggestTextSize, "form unterminated");
    Check(strnlen(s.headword, pelu::kSuggestTextSize) < pelu::kSuggestTextSize,
          "headword unterminated");
    Check(s.score >= 1 && s.score <= pelu::kExactScore, "score out of range");
    Check(i == 0 || s.score <= out[i - 1].score, "list not best first");
    Check(static_cast<int32_t>(s.entrySlot) < index.slotCount ||
              (s.entrySlot == pelu::kNoEntry && from == pelu::SuggestFrom::Words),
          "entry outside the file");
    if (sound) {
      Check((s.score == pelu::kExactScore) == (Lower(word) == s.form), "exact score not exact");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const Fixture& f = TheFixture();
  if (data[0] % 2 == 0) {
    const int capacity = static_cast<int8_t>(data[1]);
    const std::string word(reinterpret_cast<const char*>(data + 2), size - 2);
    const bool sound = word.find('\0') == std::string::npos;
    CheckList(f.index, word.c_str(), capacity, sound);
    CheckList(f.index, word.c_str(), capacity, false, pelu::SuggestFrom::Entries);
    return 0;
  }
  const size_t blockSize = f.index.block.size() * 8;
  std::vector<uint64_t> damaged(f.index.block);
  char* bytes = reinterpret_cast<char*>(damaged.data());
  for (size_t i = 1; i + 4 <= size; i += 4) {
    const size_t at = (size_t{data[i]} << 16 | size_t{data[i + 1]} << 8 | data[i + 2]) % blockSize;
    bytes[at] = static_cast<char>(data[i + 3]);
  }
  pelu::SuggestIndex index;
  if (!pelu::AttachBlock(damaged.data(), blockSize, index)) return 0;
  for (const char* word : {"cat", "cats", "hous", "recieve", "seperate", "acomodate", "paaris",
                           "take offs", "icecream", "x"}) {
    CheckList(index, word, 10, false);
    CheckList(index, word, 10, false, pelu::SuggestFrom::Entries);
  }
  return 0;
}
