#include "suggest/form_index.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "dictfile/bucket_read.h"
#include "dictfile/entry.h"
#include "lookup/look_up_state.h"
#include "lookup/word_forms.h"
#include "soundkey/prefix_code.h"
#include "soundkey/sound_key.h"
#include "suggest/familiarity.h"

namespace pelu {
namespace {

constexpr int kMaxHashed = kMaxNeighbourLength;
constexpr uint32_t kBase = 0x01000193u;

// The polynomial hash is strong in its high bits; rows take the low ones.
uint32_t Mix(uint32_t h, int length) {
  // The length is that of the string left after deletions, not of the word it came from: "cart"
  // without its r must mix with 3 to meet "cat".
  h ^= static_cast<uint32_t>(length) * 0x9E3779B9u;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

// Adding 1 keeps a zero byte from vanishing at the front of the polynomial. The cast makes the
// value independent of whether char is signed: byte 0xFF counts as 256.
uint32_t Byte(char c) { return static_cast<uint8_t>(c) + 1u; }

// The block: a header, then the sections, each at a multiple of 8 bytes.
constexpr char kMagic[8] = {'P', 'E', 'L', 'U', 'S', 'U', 'G', '3'};
// Written as a number, so a machine of the opposite byte order reads 0x04030201 and AttachBlock
// refuses the block.
constexpr uint32_t kByteOrderMark = 0x01020304u;

// These values index the header's section list and so belong to the saved layout: reordering them
// would make old blocks be read wrongly, with the magic unchanged.
enum Section {
  kSlots,
  kText,
  kForms,
  kDeletionPostings,
  kDeletionStart,
  kSoundPostings,
  kSoundStart,
  kSections
};

struct SectionPlace {
  uint64_t offset;  // bytes from the block's start
  uint64_t count;   // elements
};

struct BlockHeader {
  char magic[8];
  uint32_t byteOrder;
  int32_t slotCount;
  uint32_t deletionMask;
  uint32_t soundMask;
  uint64_t size;         // of the whole block
  uint64_t fingerprint;  // DictionaryFingerprint of the dictionary indexed
  uint64_t vocabulary;   // VocabularyFingerprint of the words added
  SectionPlace sections[kSections];
};
// The layout of doc/datafile.md, "The suggestion index".
static_assert(sizeof(BlockHeader) == 160);

// 13 gives 16, and 16 stays 16.
size_t RoundUp(size_t n) { return (n + 7) & ~size_t{7}; }

// A hash and the form filed under it.
struct Filing {
  uint32_t hash;
  uint32_t form;
};

// Counts the rows' postings, then files the forms in their rows.
void FillTable(std::vector<uint32_t>& postings, std::vector<uint32_t>& start, uint32_t& mask,
               size_t expected, const std::vector<Filing>& filings) {
  uint32_t rows = 1;
  while (rows * 2 <= expected) rows <<= 1;
  mask = rows - 1;
  start.assign(rows + 1, 0);
  for (const Filing& f : filings) ++start[(f.hash & mask) + 1];
  for (uint32_t r = 0; r < rows; ++r) start[r + 1] += start[r];
  postings.resize(start[rows]);
  std::vector<uint32_t> next(start.begin(), start.end() - 1);
  for (const Filing& f : filings) postings[next[f.hash & mask]++] = PostingOf(f.form, f.hash);
}

// Each slot's place in its bucket among the bucket's entries: 0 the first.
std::vector<uint16_t> RanksInBuckets(const Dictionary& dict, const std::vector<char>& slots,
                                     int32_t slotCount) {
  std::vector<uint16_t> rank(static_cast<size_t>(slotCount), 0);
  const int n = dict.header.bucketCount;
  for (int16_t b = 0; b < n; ++b) {
    const int32_t first = dict.index.entries[b].firstSlot;
    const int32_t count = BucketSlotCount(dict, b);
    uint16_t place = 0;
    for (int32_t i = first; i < first + count && i < slotCount; ++i) {
      if (IsContinuationSlot(slots.data() + static_cast<size_t>(i) * kSlotSize)) continue;
      rank[i] = place;
      // The rank stops at 65535 instead of wrapping round to 0, which would make a late entry look
      // like the commonest.
      if (place < UINT16_MAX) ++place;
    }
  }
  return rank;
}

// Files one form: its letters, sound key and reduced form in the pool.
void AddForm(const char* letters, size_t length, uint16_t entrySlot, uint8_t formIndex,
             int placeInBucket, std::vector<char>& text, std::vector<IndexedForm>& forms) {
  char key[kMaxKeyWord + 1];
  char reduced[kMaxKeyWord + 1];
  SoundKeyOfLetters(letters, key, reduced);
  const size_t keyLength = std::strlen(key);
  const size_t reducedLength = std::strlen(reduced);
  const uint8_t familiarity = FamiliarityOf(letters, static_cast<int>(length));
  forms.push_back({static_cast<uint32_t>(text.size()), entrySlot, formIndex,
                   static_cast<uint8_t>(length), RankOf(familiarity, placeInBucket),
                   static_cast<uint8_t>(keyLength), static_cast<uint8_t>(reducedLength)});
  text.insert(text.end(), letters, letters + length);
  text.push_back(0);
  text.insert(text.end(), key, key + keyLength + 1);
  text.insert(text.end(), reduced, reduced + reducedLength + 1);
}

// Each usable word of the list that is not a form yet, as a form of its own,
// ranked as an entry placeInBucket behind its bucket's commonest.
void AddWords(const std::vector<std::string>& words, int placeInBucket, std::vector<char>& text,
              std::vector<IndexedForm>& forms) {
  if (words.empty()) return;
  std::unordered_set<std::string> known;
  for (const IndexedForm& f : forms) known.emplace(text.data() + f.text, f.length);
  for (const std::string& w : words) {
    if (w.empty() || w.size() > kMaxIndexedForm || w.find('\0') != std::string::npos) continue;
    if (!known.insert(w).second) continue;
    AddForm(w.c_str(), w.size(), kNoEntry, 0, placeInBucket, text, forms);
  }
}

// Every form of every entry, in letters.
void CollectForms(const Dictionary& dict, const std::vector<char>& slots, int32_t slotCount,
                  std::vector<char>& text, std::vector<IndexedForm>& forms) {
  const std::vector<uint16_t> rank = RanksInBuckets(dict, slots, slotCount);
  auto state = std::make_unique<LookUpState>();
  for (int32_t i = 0; i < slotCount; ++i) {
    const char* head = slots.data() + static_cast<size_t>(i) * kSlotSize;
    if (IsContinuationSlot(head)) continue;
    const int16_t available =
        static_cast<int16_t>(slotCount - i < kMaxEntrySlots ? slotCount - i : kMaxEntrySlots);
    const int16_t n = BuildForms(dict.endings, *state, head, available, FormsFor::Comparing);
    const char* form = state->FormList;
    for (int16_t j = 0; j < n; ++j) {
      const size_t coded = std::strlen(form);
      char letters[kMaxIndexedForm + 1 + 4] = {};
      std::memcpy(letters, form, coded < kMaxIndexedForm ? coded : kMaxIndexedForm);
      ExpandPrefix(letters);
      letters[kMaxIndexedForm] = 0;
      const size_t length = std::strlen(letters);
      if (length > 0 && j <= UINT8_MAX) {
        AddForm(letters, length, static_cast<uint16_t>(i), static_cast<uint8_t>(j), rank[i], text,
                forms);
      }
      form += coded + 1;
    }
  }
}

// Appends a section at the block's end, which is a multiple of 8 because the block is made of
// 64-bit words; the padding is zero. Only the caller's header is updated, so it has to be copied
// into the block afterwards.
template <typename T>
void PutSection(std::vector<uint64_t>& block, BlockHeader& header, Section s,
                const std::vector<T>& items) {
  const size_t offset = block.size() * 8;
  const size_t bytes = items.size() * sizeof(T);
  block.resize(block.size() + RoundUp(bytes) / 8, 0);
  if (bytes > 0) std::memcpy(reinterpret_cast<char*>(block.data()) + offset, items.data(), bytes);
  header.sections[s] = {offset, items.size()};
}

template <typename T>
bool Place(const char* base, size_t size, const SectionPlace& place, View<T>& view) {
  // The offset is compared with size before being subtracted from it, and the count is checked by
  // division, so neither a wrapped difference nor an overflowing product can let a bad section
  // through.
  if (place.offset % 8 != 0 || place.offset > size || place.count > UINT32_MAX ||
      place.count > (size - place.offset) / sizeof(T)) {
    return false;
  }
  view.data = reinterpret_cast<const T*>(base + place.offset);
  view.size = static_cast<uint32_t>(place.count);
  return true;
}

// The shape of the sections.  Their contents are checked where they are used
// (FormsUnderHash, UsableForm), so that a look-up pays only for what it reads.
bool Sound(const SuggestIndex& index) {
  if (index.slots.size != static_cast<size_t>(index.slotCount) * kSlotSize + 1) return false;
  // With a zero as the pool's last byte, a string read from any offset inside the pool ends inside
  // it. A block without any text is refused.
  if (index.text.size == 0 || index.text[index.text.size - 1] != 0) return false;
  for (const HashTable* t : {&index.deletions, &index.sounds}) {
    // The first test keeps mask + 2 from wrapping. The last accepts only a power of two less one:
    // 127 & 128 is 0, while 100 & 101 is not.
    if (t->mask >= UINT32_MAX - 1 || t->start.size != t->mask + 2 ||
        (t->mask & (t->mask + 1)) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

SuggestIndex::~SuggestIndex() { ClearIndex(*this); }

void ClearIndex(SuggestIndex& index) {
  UnmapGuarded(index.mapping);
  index.block.clear();
  index.block.shrink_to_fit();
  index.endings = EndingTable{};
  index.slots = {};
  index.slotCount = 0;
  index.fingerprint = 0;
  index.vocabulary = 0;
  index.entryForms = 0;
  index.text = {};
  index.forms = {};
  index.deletions = {};
  index.sounds = {};
}

// Gets each hash from the hashes of the pieces around the deleted bytes, without rehashing the
// string. Arithmetic wraps modulo 2^32 throughout, which the differences below rely on. Two
// deletions from a string under five bytes give no hashes and a result of 0.
int NeighbourHashes(const char* s, int length, int deletions, uint32_t* out) {
  if (length > kMaxHashed) length = kMaxHashed;
  uint32_t power[kMaxHashed + 1];
  uint32_t prefix[kMaxHashed + 1];  // prefix[k]: the hash of s[0, k)
  uint32_t suffix[kMaxHashed + 1];  // suffix[k]: s[k, length) at their places in s
  power[0] = 1;
  prefix[0] = 0;
  for (int i = 1; i <= length; ++i) {
    power[i] = power[i - 1] * kBase;
    prefix[i] = prefix[i - 1] * kBase + Byte(s[i - 1]);
  }
  suffix[length] = 0;
  for (int k = length - 1; k >= 0; --k) {
    suffix[k] = Byte(s[k]) * power[length - 1 - k] + suffix[k + 1];
  }
  int n = 0;
  if (deletions == 0) {
    out[n++] = Mix(suffix[0], length);
  } else if (deletions == 1) {
    for (int k = 0; k < length; ++k) {
      // For "cart" and k = 2 this is the hash of "ca" moved up one place plus that of "t", which
      // is the hash of "cat".
      out[n++] = Mix(prefix[k] * power[length - 1 - k] + suffix[k + 1], length - 1);
    }
  } else if (deletions == 2 && length >= kMinLengthForTwoDeletions) {
    for (int i = 0; i < length; ++i) {
      for (int j = i + 1; j < length; ++j) {
        // The hash of the bytes between the two deleted ones, got by taking the part up to i out
        // of the prefix up to j. For "hello" with i = 1 and j = 3 it is "l", and the whole becomes
        // "hlo".
        const uint32_t middle = prefix[j] - prefix[i + 1] * power[j - i - 1];
        out[n++] =
            Mix(prefix[i] * power[length - 2 - i] + middle * power[length - 1 - j] + suffix[j + 1],
                length - 2);
      }
    }
  }
  // Deleting either of two equal neighbours leaves the same string.
  std::sort(out, out + n);
  return static_cast<int>(std::unique(out, out + n) - out);
}

// A syllable holds a vowel, and any letter of three left out in a row,
// put back, leaves the form two deletions away: the vowels suffice.
constexpr char kInsertedLetters[] = "aeiouy";
static_assert(sizeof kInsertedLetters - 1 <= kInsertableLetters);

int InsertionHashes(const char* s, int length, uint32_t* out) {
  if (length > kMaxInsertionLength) return 0;
  uint32_t power[kMaxInsertionLength + 2];
  uint32_t prefix[kMaxInsertionLength + 1];  // prefix[k]: the hash of s[0, k)
  uint32_t suffix[kMaxInsertionLength + 1];  // suffix[k]: s[k, length) at their places in s
  power[0] = 1;
  prefix[0] = 0;
  for (int i = 1; i <= length + 1; ++i) power[i] = power[i - 1] * kBase;
  for (int i = 1; i <= length; ++i) prefix[i] = prefix[i - 1] * kBase + Byte(s[i - 1]);
  suffix[length] = 0;
  for (int k = length - 1; k >= 0; --k) {
    suffix[k] = Byte(s[k]) * power[length - 1 - k] + suffix[k + 1];
  }
  int n = 0;
  for (int k = 0; k <= length; ++k) {
    for (const char* v = kInsertedLetters; *v != 0; ++v) {
      const char c = *v;
      // Putting c before a c that is there already gives the same string as
      // putting it after.
      if (k < length && s[k] == c) continue;
      out[n++] = Mix(prefix[k] * power[length + 1 - k] + Byte(c) * power[length - k] + suffix[k],
                     length + 1);
    }
  }
  std::sort(out, out + n);
  return static_cast<int>(std::unique(out, out + n) - out);
}

// Must stay the same polynomial as in NeighbourHashes. A skip outside the string, after the cut to
// 40 bytes, removes nothing and leaves the full length in the mix.
uint32_t DeletionHash(const char* s, int length, int skip) {
  if (length > kMaxHashed) length = kMaxHashed;
  uint32_t h = 0;
  for (int i = 0; i < length; ++i) {
    if (i != skip) h = h * kBase + Byte(s[i]);
  }
  return Mix(h, skip >= 0 && skip < length ? length - 1 : length);
}

constexpr uint32_t kKeyHashMark = 0x5A5A5A5Au;

uint32_t KeyHash(const char* key) {
  return DeletionHash(key, static_cast<int>(strnlen(key, kMaxHashed)), -1) ^ kKeyHashMark;
}

int KeyNeighbourHashes(const char* key, int deletions, uint32_t* out) {
  const int length = static_cast<int>(strnlen(key, kMaxHashed));
  if (deletions > 0 && length < kMinKeyLengthForDeletion) return 0;
  if (deletions > 1 && length < kMinKeyLengthForTwoDeletions) return 0;
  const int n = NeighbourHashes(key, length, deletions, out);
  for (int k = 0; k < n; ++k) out[k] ^= kKeyHashMark;
  return n;
}

void SoundKeyOfLetters(const char* letters, char* key, char* reduced) {
  char coded[kMaxKeyWord + 1] = {};
  // The buffer starts as zeros and has one byte more than is copied, so the word stays terminated.
  std::memcpy(coded, letters, strnlen(letters, kMaxKeyWord));
  EncodePrefix(coded);
  BuildSoundKey(coded, key, reduced);
}

// Takes the same steps as the build does for a stored form, so words with equal keys reach the
// same row.
uint32_t SoundHash(const char* letters) {
  char key[kMaxKeyWord + 1];
  char reduced[kMaxKeyWord + 1];
  SoundKeyOfLetters(letters, key, reduced);
  return KeyHash(key);
}

void FormsUnderHash(const HashTable& table, uint32_t h, const uint32_t** begin,
                    const uint32_t** end) {
  *begin = *end = table.postings.data;
  if (table.start.size < 2) return;
  // Hashes that share their low bits share a row, so a caller still has to test each posting with
  // PostingMatches.
  const uint32_t row = h & table.mask;
  if (row + 1 >= table.start.size) return;
  const uint32_t first = table.start[row];
  const uint32_t last = table.start[row + 1];
  // Sound checks the size of start but not its values, so a row that runs backwards or past the
  // postings is treated as empty here.
  if (first > last || last > table.postings.size) return;
  *begin = table.postings.data + first;
  *end = table.postings.data + last;
}

const IndexedForm* UsableForm(const SuggestIndex& index, uint32_t number) {
  if (number >= index.forms.size) return nullptr;
  const IndexedForm& f = index.forms[number];
  if (f.length > kMaxIndexedForm || f.text >= index.text.size ||
      index.text.size - f.text <= f.length ||
      (static_cast<int32_t>(f.entrySlot) >= index.slotCount && f.entrySlot != kNoEntry)) {
    return nullptr;
  }
  return &f;
}

bool DictionaryFingerprint(const Dictionary& dict, uint64_t& fingerprint) {
  fingerprint = 0;
  if (dict.file == nullptr || !dict.file->Seek(0)) return false;
  // FNV-1a over 64-bit words, in four lanes whose multiplications overlap:
  // a process that suggests for one word hashes the whole file first, and a
  // byte at a time that would cost it milliseconds.  The bytes after the
  // last whole 32 go into the first lane one by one.
  constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t lane[4] = {14695981039346656037ull, 1, 2, 3};
  uint64_t total = 0;
  alignas(8) unsigned char chunk[1 << 16];
  for (;;) {
    size_t filled = 0;
    int32_t got = 0;
    while (filled < sizeof chunk &&
           (got = dict.file->Read(chunk + filled, static_cast<int32_t>(sizeof chunk - filled))) > 0)
      filled += static_cast<size_t>(got);
    if (got < 0) return false;
    const size_t whole = filled / 32 * 32;
    for (size_t i = 0; i < whole; i += 32) {
      for (int k = 0; k < 4; ++k) {
        uint64_t w;
        std::memcpy(&w, chunk + i + 8 * k, 8);
        lane[k] = (lane[k] ^ w) * kPrime;
      }
    }
    for (size_t i = whole; i < filled; ++i) lane[0] = (lane[0] ^ chunk[i]) * kPrime;
    total += filled;
    if (filled < sizeof chunk) break;
  }
  uint64_t h = total;
  for (const uint64_t l : lane) h = (h ^ l ^ (l >> 29)) * 0x9E3779B97F4A7C15ull;
  fingerprint = h ^ (h >> 32);
  return true;
}

namespace {

// Postings per row of a table, on average: a probe reads a row's postings
// and tells its own by their tags, so a few per row cost little and save
// most of the row table.
constexpr size_t kPostingsPerRow = 4;

// Strings of two deletions are many (a 9-letter form has 36); they are filed
// for the words people write often (those of the familiarity list), while a
// rare word is found within one slip of its own and two of the typed word, or
// by its sound.  That halves the index.  A phrase counts as familiar when its
// words are (suggest/familiarity.h), but is filed as a rare word: phrases
// are many, and most are written whole.
bool FilesTwoDeletions(const IndexedForm& f, const char* letters) {
  return FamiliarityOfRank(f.rank) != kUnfamiliar && std::memchr(letters, ' ', f.length) == nullptr;
}

// Files the forms in the tables and lays the block out; slots is the entry
// area with its zero byte.
bool Assemble(std::vector<char> slots, int32_t slotCount, uint64_t fingerprint, uint64_t vocabulary,
              const std::vector<char>& text, const std::vector<IndexedForm>& forms,
              SuggestIndex& index) {
  if (forms.empty() || forms.size() >= kMaxIndexedForms || text.size() > UINT32_MAX) return false;
  BlockHeader header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.byteOrder = kByteOrderMark;
  header.slotCount = slotCount;
  header.fingerprint = fingerprint;
  header.vocabulary = vocabulary;
  std::vector<uint32_t> postings[2];
  std::vector<uint32_t> start[2];
  const char* pool = text.data();
  std::vector<Filing> filings;
  filings.reserve(forms.size() * 60);
  uint32_t hashes[kMaxNeighbourHashes];
  for (uint32_t f = 0; f < forms.size(); ++f) {
    const int most = FilesTwoDeletions(forms[f], pool + forms[f].text) ? 2 : 1;
    for (int deletions = 0; deletions <= most; ++deletions) {
      const int n = NeighbourHashes(pool + forms[f].text, forms[f].length, deletions, hashes);
      for (int k = 0; k < n; ++k) filings.push_back({hashes[k], f});
    }
  }
  FillTable(postings[0], start[0], header.deletionMask, filings.size() / kPostingsPerRow, filings);
  filings.clear();
  for (uint32_t f = 0; f < forms.size(); ++f) {
    const char* key = FormKeyAt(pool, forms[f]);
    for (int deletions = 0; deletions <= 1; ++deletions) {
      const int n = KeyNeighbourHashes(key, deletions, hashes);
      for (int k = 0; k < n; ++k) filings.push_back({hashes[k], f});
    }
  }
  FillTable(postings[1], start[1], header.soundMask, filings.size() / kPostingsPerRow, filings);

  std::vector<uint64_t> block(RoundUp(sizeof(BlockHeader)) / 8, 0);
  PutSection(block, header, kSlots, slots);
  PutSection(block, header, kText, text);
  PutSection(block, header, kForms, forms);
  PutSection(block, header, kDeletionPostings, postings[0]);
  PutSection(block, header, kDeletionStart, start[0]);
  PutSection(block, header, kSoundPostings, postings[1]);
  PutSection(block, header, kSoundStart, start[1]);
  header.size = block.size() * 8;
  std::memcpy(block.data(), &header, sizeof header);

  index.block = std::move(block);
  return AttachBlock(index.block.data(), index.block.size() * 8, index);
}

// The forms before the first added word: they come first, so a binary
// search finds where the added words begin.
uint32_t EntryFormCount(const View<IndexedForm>& forms) {
  uint32_t lo = 0, hi = forms.size;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (forms[mid].entrySlot != kNoEntry) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

}  // namespace

uint64_t VocabularyFingerprint(const std::vector<std::string>& words) {
  if (words.empty()) return 0;
  // FNV-1a, 64 bits, over the words, each with its zero byte.
  uint64_t h = 14695981039346656037ull;
  for (const std::string& w : words) {
    for (const char c : w) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    h *= 1099511628211ull;
  }
  return h == 0 ? 1 : h;
}

bool BuildFormIndex(const Dictionary& dict, SuggestIndex& index,
                    const std::vector<std::string>& words) {
  ClearIndex(index);
  const int32_t slotCount = dict.header.slotCount;
  std::vector<char> slots(static_cast<size_t>(slotCount) * kSlotSize + 1, 0);
  if (ReadSlots(dict, 0, slotCount, slots.data()) != slotCount) return false;
  uint64_t fingerprint;
  if (!DictionaryFingerprint(dict, fingerprint)) return false;
  std::vector<char> text;
  std::vector<IndexedForm> forms;
  CollectForms(dict, slots, slotCount, text, forms);
  // Beside the entries, a word without one is as the rarest of a bucket:
  // the data file holds the words people look up most.
  AddWords(words, 255, text, forms);
  if (!Assemble(std::move(slots), slotCount, fingerprint, VocabularyFingerprint(words), text, forms,
                index)) {
    ClearIndex(index);
    return false;
  }
  index.endings = dict.endings;
  return true;
}

bool BuildWordIndex(const std::vector<std::string>& words, SuggestIndex& index) {
  ClearIndex(index);
  std::vector<char> text;
  std::vector<IndexedForm> forms;
  AddWords(words, 0, text, forms);
  if (!Assemble(std::vector<char>(1, 0), 0, 0, VocabularyFingerprint(words), text, forms, index)) {
    ClearIndex(index);
    return false;
  }
  return true;
}

bool AttachBlock(const void* block, size_t size, SuggestIndex& index) {
  const char* base = static_cast<const char*>(block);
  BlockHeader header;
  if (size < sizeof header) return false;
  std::memcpy(&header, base, sizeof header);
  bool ok = std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
            header.byteOrder == kByteOrderMark && header.size == size && header.slotCount >= 0 &&
            header.slotCount <= UINT16_MAX;
  ok = ok && Place(base, size, header.sections[kSlots], index.slots) &&
       Place(base, size, header.sections[kText], index.text) &&
       Place(base, size, header.sections[kForms], index.forms) &&
       Place(base, size, header.sections[kDeletionPostings], index.deletions.postings) &&
       Place(base, size, header.sections[kDeletionStart], index.deletions.start) &&
       Place(base, size, header.sections[kSoundPostings], index.sounds.postings) &&
       Place(base, size, header.sections[kSoundStart], index.sounds.start);
  index.slotCount = header.slotCount;
  index.fingerprint = header.fingerprint;
  index.vocabulary = header.vocabulary;
  index.deletions.mask = header.deletionMask;
  index.sounds.mask = header.soundMask;
  if (ok && Sound(index)) {
    index.entryForms = EntryFormCount(index.forms);
    return true;
  }
  index.slots = {};
  index.slotCount = 0;
  index.fingerprint = 0;
  index.vocabulary = 0;
  index.entryForms = 0;
  index.text = {};
  index.forms = {};
  index.deletions = {};
  index.sounds = {};
  return false;
}

}  // namespace pelu
