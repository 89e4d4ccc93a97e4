/*
 * Turns descriptions of test entries into the bytes of a dictionary file and loads them from
 * memory. Each entry is first laid out in whole slots, then joined to the others of its bucket;
 * once the buckets are sorted and counted, the header, endings, index and slots are written in
 * that order. The vector-returning BuildDictFile and EntryBytes abort on an impossible
 * description, while the overload with an error string returns false, so a test can check the
 * refusal.
 */
#include "testsupport/dict_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dictfile/file_writer.h"
#include "dictfile/layout.h"
#include "dictfile/slot_writer.h"
#include "soundkey/key_distance.h"
#include "soundkey/prefix_code.h"
#include "soundkey/sound_key.h"

namespace pelu {
namespace {

constexpr char kLeadingText[] = "Pelu test dictionary";

bool LayOut(const TestEntry& e, std::string& out, std::string& error) {
  if (!e.raw.empty()) {
    out = e.raw;
    // Rounds up to whole slots: 31 raw bytes give (31 + 29) / 30 * 30 = 60.
    out.resize((out.size() + kSlotSize - 1) / kSlotSize * kSlotSize, '\0');
    return true;
  }
  const std::string head = e.coded ? e.headword : CodedHeadword(e.headword);
  // The extra 1 is the headword's zero byte, which must lie in the first slot too.
  if (head.size() + 1 > static_cast<size_t>(kSlotSize)) {
    error = "headword '" + e.headword + "' does not fit its slot";
    return false;
  }
  // The stream holds no continuation digits; EntryByteOffset turns an index in it into a position
  // in the slots.
  std::string stream = head;
  stream += '\0';
  if (e.tilde) stream += '~';
  stream += e.definition;
  stream += '\0';
  stream += e.markers;

  // With markers, the last one must lie before the content end (30k - 2);
  // without, the definition's zero byte must lie in the last slot.
  const int last = EntryByteOffset(static_cast<int>(stream.size()) - 1);
  int slots = 0;
  // Takes the smallest k that fits. A last byte at offset 28 needs one slot without markers (28 <
  // 30) but two with them (28 is not below 28, but is below 58).
  for (int k = 1; k <= kMaxEntrySlots && slots == 0; ++k) {
    const int end = e.markers.empty() ? kSlotSize * k : kSlotSize * k - 2;
    if (last < end) slots = k;
  }
  if (slots == 0) {
    error = "entry '" + e.headword + "' does not fit three slots";
    return false;
  }
  if (e.split != 0) slots = 3;
  // A request can only lengthen the entry. With a split the minimum is already three, so asking
  // for two fails.
  if (e.slots != 0) {
    if (e.slots < slots || e.slots > kMaxEntrySlots) {
      error = "entry '" + e.headword + "' does not fit the slots asked for";
      return false;
    }
    slots = e.slots;
  }

  if (slots == 3 && !SplitStorable(e.split)) {
    error = "entry '" + e.headword + "': no continuation digits give that split";
    return false;
  }
  // A one-slot entry ends before out[kSlotSize], so writing a digit there would run past its
  // bytes.
  if (slots == 1 && (e.digit1 != 0 || e.digit2 != 0)) {
    error = "entry '" + e.headword + "' has one slot and no continuation digits";
    return false;
  }
  if (!WriteEntrySlots(stream, slots, e.split, out)) {
    error = "entry '" + e.headword + "' cannot be written in its slots";
    return false;
  }
  // Damaged entries: the digits asked for over those the layout gives.
  if (e.digit1 != 0) out[kSlotSize] = e.digit1;
  if (e.digit2 != 0 && slots == 3) out[2 * kSlotSize] = e.digit2;
  return true;
}

struct Bucket {
  uint16_t number;
  std::string slots;
};

}  // namespace

// EncodePrefix works in place on a zero-terminated buffer, and the result is read back up to its
// zero byte, so it may be shorter than the letters.
std::string CodedHeadword(const std::string& letters) {
  std::vector<char> word(letters.begin(), letters.end());
  word.push_back('\0');
  EncodePrefix(word.data());
  return std::string(word.data());
}

uint16_t HeadwordBucket(const std::string& codedHeadword) {
  // The zero-filled array keeps the word terminated when strncpy stops at kMaxKeyWord bytes; a
  // longer headword is keyed by its beginning alone.
  char word[kMaxKeyWord + 1] = {};
  std::strncpy(word, codedHeadword.c_str(), kMaxKeyWord);
  char key[kMaxKeyWord + 1] = {};
  char reduced[kMaxKeyWord + 1] = {};
  BuildSoundKey(word, key, reduced);
  return BucketNumber(key);
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(static_cast<uint8_t>(v));
  return s;
}

std::string EntryBytes(const TestEntry& e) {
  std::string out;
  std::string error;
  if (!LayOut(e, out, error)) {
    std::fprintf(stderr, "test dictionary: %s\n", error.c_str());
    std::abort();
  }
  return out;
}

// Low byte first: 0x1234 is stored as 34 12. An offset past the end grows the vector with zeros.
void PutWord(std::vector<uint8_t>& bytes, uint32_t offset, uint16_t value) {
  if (bytes.size() < offset + 2) bytes.resize(offset + 2, 0);
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

bool BuildDictFile(const TestDictionary& d, std::vector<uint8_t>& out, std::string& error) {
  // Endings.
  int m = 0;
  for (const auto& [record, text] : d.endings) {
    if (record < 0 || record >= kMaxEndingRecords || text.size() >= kEndingRecordSize) {
      error = "ending record " + std::to_string(record) + " is out of range or too long";
      return false;
    }
    // M must reach the highest record given: record kStoredEndingRecords alone makes it 1.
    if (record >= kStoredEndingRecords) m = std::max(m, record - kStoredEndingRecords + 1);
  }
  if (d.extraEndings >= 0) m = d.extraEndings;

  // Buckets, in ascending order; entries keep their order within one.
  std::vector<Bucket> buckets;
  // The reference returned lasts only until the next new bucket, since push_back may move the
  // vector; callers use it at once.
  auto bucketFor = [&buckets](uint16_t number) -> Bucket& {
    for (Bucket& b : buckets) {
      if (b.number == number) return b;
    }
    buckets.push_back({number, {}});
    return buckets.back();
  };
  for (const TestEntry& e : d.entries) {
    std::string slots;
    if (!LayOut(e, slots, error)) return false;
    if (e.bucket < 0 && !e.raw.empty()) {
      error = "a raw entry needs a bucket";
      return false;
    }
    if (e.bucket > 0xFFFF) {
      error = "bucket number out of range";
      return false;
    }
    const uint16_t number = e.bucket >= 0
                                ? static_cast<uint16_t>(e.bucket)
                                : HeadwordBucket(e.coded ? e.headword : CodedHeadword(e.headword));
    bucketFor(number).slots += slots;
  }
  // A number that already has entries keeps its slots; a new one joins the index with none.
  for (uint16_t number : d.emptyBuckets) bucketFor(number);
  std::stable_sort(buckets.begin(), buckets.end(),
                   [](const Bucket& a, const Bucket& b) { return a.number < b.number; });

  const int n = static_cast<int>(buckets.size());
  size_t totalSlots = 0;
  for (const Bucket& b : buckets) totalSlots += b.slots.size() / kSlotSize;
  // Slot numbers in the index are 16-bit, so a larger total would make first wrap around.
  if (totalSlots > 0xFFFF) {
    error = "more than 65535 slots";
    return false;
  }

  // Zero-fills everything before slot 0, so the copies below land inside the vector and unset
  // records stay empty. It uses the true n, even when the header is given another count.
  out.assign(SlotOffset(m, n, 0), 0);
  std::memcpy(out.data(), kLeadingText, sizeof(kLeadingText) - 1);
  // The tests' files leave the header's entry count 0: the loader does not
  // read it.
  FileHeaderWords header;
  header.bucketCount = static_cast<uint16_t>(d.bucketCount >= 0 ? d.bucketCount : n);
  header.slotCount =
      static_cast<uint16_t>(d.slotCount >= 0 ? d.slotCount : static_cast<int>(totalSlots));
  header.extraEndings = static_cast<uint16_t>(m);
  std::string fixed;
  AppendHeader(header, fixed);
  std::memcpy(out.data() + kHeaderOffset, fixed.data(), fixed.size());
  for (const auto& [record, text] : d.endings) {
    if (record >= kStoredEndingRecords + m) continue;  // not stored: M is too small
    std::memcpy(out.data() + kEndingTableOffset + kEndingRecordSize * record, text.data(),
                text.size());
  }
  // Running number of each bucket's first slot. Buckets of 2, 0 and 3 slots get 0, 2 and 2, which
  // holds only because the slots are appended in this same order.
  uint16_t first = 0;
  for (int i = 0; i < n; ++i) {
    std::string entry;
    AppendBucketEntry(buckets[i].number, first, entry);
    std::memcpy(out.data() + BucketEntryOffset(m, i), entry.data(), entry.size());
    first = static_cast<uint16_t>(first + buckets[i].slots.size() / kSlotSize);
    out.insert(out.end(), buckets[i].slots.begin(), buckets[i].slots.end());
  }
  out.insert(out.end(), d.trailing.begin(), d.trailing.end());
  return true;
}

std::vector<uint8_t> BuildDictFile(const TestDictionary& d) {
  std::vector<uint8_t> out;
  std::string error;
  if (!BuildDictFile(d, out, error)) {
    std::fprintf(stderr, "test dictionary: %s\n", error.c_str());
    std::abort();
  }
  return out;
}

std::unique_ptr<LoadedTestDictionary> LoadTestBytes(std::vector<uint8_t> bytes) {
  auto t = std::make_unique<LoadedTestDictionary>();
  t->file.bytes() = std::move(bytes);
  // The bytes must be in t->file before this call. A failed load does not abort; it is left in
  // result for the test to examine.
  t->result = LoadDictionary(t->file, t->dict);
  return t;
}

std::unique_ptr<LoadedTestDictionary> LoadTestDictionary(const TestDictionary& d) {
  return LoadTestBytes(BuildDictFile(d));
}

}  // namespace pelu
