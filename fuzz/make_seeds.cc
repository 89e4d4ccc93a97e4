// Writes the seed data files of the datafile fuzz target into a directory:
//   make_fuzz_seeds fuzz/corpus/datafile
// Each seed is a sound file made by the test dictionary builder (some with
// the damage a shared file may carry), its leading bytes holding the words to
// look up and the search text (see datafile_fuzz.cc).
#include <cstdio>
#include <string>
#include <vector>

#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// Three zero-terminated fields in the 70 leading bytes; byte 69 stays zero.
void SetLeading(std::vector<uint8_t>& bytes, const std::string& first, const std::string& second,
                const std::string& search) {
  const std::string fields = first + '\0' + second + '\0' + search + '\0';
  for (size_t i = 0; i < 70; ++i) bytes[i] = i < fields.size() ? fields[i] : 0;
}

TestDictionary Small() {
  TestDictionary d;
  d.endings[0] = "s";
  d.endings[1] = "ren";
  d.endings[225] = ".4";
  d.endings[226] = ".1";
  d.endings[450] = "ly";
  d.endings[675] = "ness";
  d.entries.push_back(
      {.headword = "cat", .definition = "a <feline", .markers = Bytes({0xE1, 0x00, 0xFF})});
  d.entries.push_back({.headword = "kit", .definition = "a set\x05 the job", .bucket = 3480});
  d.entries.push_back({.headword = "child",
                       .definition = "a young person\x02 the family",
                       .markers = Bytes({0xE1, 0x01, 0xFF})});
  d.entries.push_back({.headword = "christen",
                       .definition = "\x01 give a name\x01 at baptism, or\x01 use\x10 first time",
                       .markers = Bytes({0xE7, 0x01, 0xFF}),
                       .split = 23});
  d.entries.push_back({.headword = "walk",
                       .definition = "go on foot",
                       .markers = Bytes({0xE7, 0x00, 0xFF}),
                       .tilde = true});
  d.entries.push_back(
      {.headword = "paris", .definition = "capital\x40 France", .markers = Bytes({0xFD, 0xFF})});
  d.entries.push_back({.headword = "take off",
                       .definition = "leave the ground",
                       .markers = Bytes({0xF9, 0xE7, 0x00, 0xFE, 0xFF})});
  d.entries.push_back(
      {.headword = "inside", .definition = "}inner part", .markers = Bytes({0xED, 0x00, 0xFF})});
  d.entries.push_back({.headword = "glad",
                       .definition = "happy",
                       .markers = Bytes({0xF3, 0x00, 0xF8, 0x00, 0xFF})});
  d.entries.push_back(
      {.headword = "van gogh", .definition = "Dutch painter", .markers = Bytes({0xFC, 0xFF})});
  return d;
}

// One bucket holding more entries than the candidate buffer's 350 slots.
TestDictionary Overflow() {
  TestDictionary d;
  d.endings[0] = "s";
  for (int i = 0; i < 360; ++i) {
    std::string word = "tab";
    word += static_cast<char>('a' + i % 26);
    word += static_cast<char>('a' + i / 26);
    d.entries.push_back({.headword = word, .definition = "a word", .bucket = 23620});
  }
  return d;
}

// An entry area longer than one scan chunk, with long entries across its end.
TestDictionary LongArea() {
  TestDictionary d;
  for (int i = 0; i < 200; ++i) {
    std::string word = "mo";
    word += static_cast<char>('a' + i % 26);
    word += static_cast<char>('a' + i / 26);
    static const char* const definitions[] = {
        "short",
        "a definition that runs into a second slot",
        "a long definition that runs through a second slot into a third",
    };
    d.entries.push_back({.headword = word, .definition = definitions[i % 3]});
  }
  return d;
}

// No extra endings, an empty bucket, and irregular verbs with their bases.
TestDictionary Irregular() {
  TestDictionary d;
  d.extraEndings = 0;
  d.emptyBuckets = {400, 28378};
  d.entries.push_back({.headword = "go", .definition = "move"});
  d.entries.push_back({.headword = "eat", .definition = "take food"});
  d.entries.push_back({.headword = "come", .definition = "arrive"});
  d.entries.push_back({.headword = "sing", .definition = "make music"});
  d.entries.push_back({.headword = "sink", .definition = "go under"});
  d.entries.push_back({.headword = "leaf", .definition = "part\x40 a plant"});
  return d;
}

// Damage: a bucket whose slots all continue nothing, and wrong digits.
TestDictionary Damaged() {
  TestDictionary d;
  d.entries.push_back({.headword = "dog", .definition = "an animal"});
  d.entries.push_back({.bucket = 5680, .raw = std::string("1\0abc", 5)});
  d.entries.push_back({.bucket = 5680, .raw = std::string("2\0def", 5)});
  d.entries.push_back(
      {.headword = "door", .definition = "a way in", .slots = 3, .digit1 = '7', .digit2 = 'x'});
  return d;
}

// A scan chunk in which every slot after the first continues an entry: the
// whole entry area is one head slot and 400 continuation slots.
TestDictionary ChunkOfContinuations() {
  TestDictionary d;
  d.entries.push_back({.headword = "cat", .definition = "a feline"});
  for (int i = 0; i < 400; ++i) {
    d.entries.push_back({.bucket = 5680, .raw = std::string(i % 2 ? "1" : "5") + '\0' + "text"});
  }
  return d;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

struct Seed {
  const char* name;
  TestDictionary dict;
  const char* first;
  const char* second;
  const char* search;
};

}  // namespace
}  // namespace pelu

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  using pelu::Seed;
  const Seed seeds[] = {
      {"small", pelu::Small(), "cats", "kristen", "feline"},
      {"small-near", pelu::Small(), "chyld", "walking", "the"},
      {"overflow", pelu::Overflow(), "tabzz", "tabaa", "word"},
      {"long-area", pelu::LongArea(), "moaa", "mozz", "third"},
      {"irregular", pelu::Irregular(), "went", "leaves", "Go"},
      {"damaged", pelu::Damaged(), "dogs", "door", "way"},
      {"continuations", pelu::ChunkOfContinuations(), "cat", "kat", "text"},
  };
  for (const Seed& seed : seeds) {
    std::vector<uint8_t> bytes = pelu::BuildDictFile(seed.dict);
    pelu::SetLeading(bytes, seed.first, seed.second, seed.search);
    const std::string path = std::string(argv[1]) + "/" + seed.name;
    if (!pelu::Write(path, bytes)) {
      std::perror(path.c_str());
      return 1;
    }
  }
  return 0;
}
