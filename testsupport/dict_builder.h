// Builds small dictionary data files in memory, for tests.
//
// A TestDictionary lists entries (headword, definition, marker bytes), the
// ending records, and optionally buckets without entries and deliberate
// damage.  BuildDictFile lays it out as a real PELU.dat: each entry in the
// fewest slots that hold it (or as many as asked), continuation digits set,
// the entries grouped into buckets (the bucket given, or the bucket number of
// the headword's sound key), the buckets sorted, the header filled in.
//
//   TestDictionary d;
//   d.endings[0] = "s";
//   d.endings[225] = ".1";
//   d.entries.push_back({.headword = "cat", .definition = "a <feline",
//                        .markers = Bytes({0xE1, 0x00, 0xFF})});
//   d.entries.push_back({.headword = "kit", .definition = "a set", .bucket = 3480});
//   std::unique_ptr<LoadedTestDictionary> t = LoadTestDictionary(d);
//   ReadBucket(t->dict, 3480, buffer, 350);
//
// Entries keep the order given within their bucket.  Definitions and markers
// are stored bytes: text codes and marker bytes are written as they are (use
// Bytes() or "\x.." escapes; beware that "\xE1a" is one escape, write
// "\xE1" "a").  A marker list should end with FFh unless it reaches the
// content end, since the zero bytes that pad a slot are data bytes.
#ifndef PELU_TESTSUPPORT_DICT_BUILDER_H_
#define PELU_TESTSUPPORT_DICT_BUILDER_H_

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dictfile/dictionary.h"
#include "dictfile/layout.h"
#include "dictfile/memory_data_file.h"

namespace pelu {

struct TestEntry {
  // Lower-case letters as a user types them; stored coded (EncodePrefix)
  // unless coded is true, in which case these are the stored bytes.
  std::string headword = {};
  // Stored definition bytes, text codes included, without the zero byte.
  std::string definition = {};
  // Bytes after the definition's zero byte: markers and data bytes.
  std::string markers = {};
  bool coded = false;
  bool tilde = false;  // a "~" right after the headword's zero byte
  // 0: the fewest slots that hold the entry; 1 to 3: exactly that many.
  int slots = 0;
  // DefinitionSplit of a three-slot entry: 0 (none; digits "9" "0"), 0 to 9
  // or 20 to 89.  Asking for a split makes the entry three slots long.
  int split = 0;
  // Continuation digits written instead of the ones the layout gives; 0
  // keeps those.  Any byte may be given, to make damaged entries.
  char digit1 = 0;
  char digit2 = 0;
  // Bucket number; -1: the bucket number of the stored headword's key.
  int32_t bucket = -1;
  // When not empty: the entry's slots exactly as stored, padded with zero
  // bytes to whole slots; all other fields but bucket are ignored (and bucket
  // must be given).
  std::string raw = {};
};

struct TestDictionary {
  std::vector<TestEntry> entries = {};
  // Record number (225 * group + ending) -> text: an ending of up to 7
  // characters or a selector such as ".1".  Others stay zero (empty).
  std::map<int, std::string> endings = {};
  // M; -1: just enough for the group-3 records given (0 when none).
  int extraEndings = -1;
  // Bucket numbers to list in the index with no slots.
  std::vector<uint16_t> emptyBuckets = {};
  // Header words written instead of the true N and S (-1: the true ones),
  // and bytes added after the last slot: for damaged files.
  int32_t bucketCount = -1;
  int32_t slotCount = -1;
  std::string trailing = {};
};

// The bytes of a data file.  An impossible description (a headword or
// definition too long for three slots, a split that no digits give, a raw
// entry without a bucket, a record out of range) ends the program with a
// message: it is a fault of the test.
std::vector<uint8_t> BuildDictFile(const TestDictionary& d);

// As above, but reports an impossible description in *error and returns
// false.
bool BuildDictFile(const TestDictionary& d, std::vector<uint8_t>& out, std::string& error);

// The slots of one entry as BuildDictFile lays them out (30, 60 or 90 bytes).
std::string EntryBytes(const TestEntry& e);

// Byte values as a string: Bytes({0xE1, 0x00, 0xFF}).
std::string Bytes(std::initializer_list<int> values);

// The bucket number of a stored (coded) headword's key, as BuildDictFile
// files it.
uint16_t HeadwordBucket(const std::string& codedHeadword);

// The stored form of a headword: EncodePrefix of the letters.
std::string CodedHeadword(const std::string& letters);

// File offsets in a file with M extra endings and N buckets, for damaging
// files on purpose.
void PutWord(std::vector<uint8_t>& bytes, uint32_t offset, uint16_t value);

// A built file loaded into a fresh Dictionary.  Kept on the heap: the file
// must stay where the Dictionary points to.
struct LoadedTestDictionary {
  MemoryDataFile file;
  Dictionary dict;
  LoadResult result = LoadResult::Unreadable;
};
std::unique_ptr<LoadedTestDictionary> LoadTestDictionary(const TestDictionary& d);
std::unique_ptr<LoadedTestDictionary> LoadTestBytes(std::vector<uint8_t> bytes);

}  // namespace pelu

#endif  // PELU_TESTSUPPORT_DICT_BUILDER_H_
