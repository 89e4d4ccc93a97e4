// The index behind the suggestions: every word form of every entry, in
// letters, and two tables that lead from a typed word to the forms near it.
//
// Each form is filed under a hash of itself and of each string that deleting
// one or two of its letters leaves (one, for a word too rare for the
// familiarity list, suggest/familiarity.h).  Looking up the same strings of a
// typed word finds every form within two deletions, insertions, substitutions
// or swaps of neighbours of it, in a few dozen probes.  A second table files
// each form under its sound key and the keys one symbol shorter, which finds
// words spelt by ear, many letters away.  Collisions only add forms that the
// ranking then scores as far.
//
// The index is one block of bytes (suggest/index_file.h writes it to a file
// and reads it back), which the views below point into.
#ifndef PELU_SUGGEST_FORM_INDEX_H_
#define PELU_SUGGEST_FORM_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dictfile/dictionary.h"
#include "soundkey/sound_key.h"
#include "suggest/guarded_mapping.h"

namespace pelu {

// The longest form indexed; forms are at most 28 letters.
inline constexpr int kMaxIndexedForm = 31;

// One stored word form: its letters in the text pool, and its entry.
struct IndexedForm {
  uint32_t text;       // offset of the zero-terminated letters in the text pool
  uint16_t entrySlot;  // head slot of the entry, 0-based
  uint8_t formIndex;   // 0 the headword
  uint8_t length;      // letters in the form
  uint16_t rank;       // RankOf: how familiar the form is, then its entry's place
  // The form's sound key and reduced form (soundkey/sound_key.h) follow its
  // letters in the pool, each zero-terminated.
  uint8_t keyLength;
  uint8_t reducedLength;
};
static_assert(sizeof(IndexedForm) == 12);

// The entrySlot of a form that stands for itself, with no entry behind it (an
// index built from a word list).
inline constexpr uint16_t kNoEntry = UINT16_MAX;

// A form's rank, lower for commoner: its familiarity class
// (suggest/familiarity.h) in the high byte, its entry's place among the
// entries of its bucket (0 the commonest, at most 255) in the low one.
inline uint16_t RankOf(uint8_t familiarity, int placeInBucket) {
  return static_cast<uint16_t>(familiarity << 8 | (placeInBucket < 255 ? placeInBucket : 255));
}
inline uint8_t FamiliarityOfRank(uint16_t rank) { return static_cast<uint8_t>(rank >> 8); }
inline uint8_t PlaceOfRank(uint16_t rank) { return static_cast<uint8_t>(rank & 0xFF); }

template <typename T>
struct View {
  const T* data = nullptr;
  uint32_t size = 0;
  const T& operator[](size_t i) const { return data[i]; }
  const T* begin() const { return data; }
  const T* end() const { return data + size; }
};

// Form numbers filed under 32-bit hashes: the forms under hash h are among
// postings[start[h & mask]] to postings[start[(h & mask) + 1] - 1].  A
// posting holds the form number and the hash's top bits, which tell most
// other hashes of the same row apart without looking at the form.
inline constexpr int kPostingTagBits = 12;
inline constexpr uint32_t kMaxIndexedForms = uint32_t{1} << (32 - kPostingTagBits);

inline uint32_t PostingOf(uint32_t form, uint32_t h) {
  return form << kPostingTagBits | h >> (32 - kPostingTagBits);
}
inline bool PostingMatches(uint32_t posting, uint32_t h) {
  return (posting & ((uint32_t{1} << kPostingTagBits) - 1)) == h >> (32 - kPostingTagBits);
}
inline uint32_t PostingForm(uint32_t posting) { return posting >> kPostingTagBits; }

struct HashTable {
  View<uint32_t> postings;
  View<uint32_t> start;  // mask + 2 entries
  uint32_t mask = 0;
};

struct SuggestIndex {
  SuggestIndex() = default;
  SuggestIndex(const SuggestIndex&) = delete;
  SuggestIndex& operator=(const SuggestIndex&) = delete;
  ~SuggestIndex();

  EndingTable endings{};
  View<char> slots;  // the whole entry area, and one zero byte
  int32_t slotCount = 0;
  uint64_t fingerprint = 0;  // DictionaryFingerprint of the dictionary indexed
  uint64_t vocabulary = 0;   // VocabularyFingerprint of the words added, 0 for none
  View<char> text;           // the forms' letters, each zero-terminated
  View<IndexedForm> forms;   // in file order, the forms of an entry in list order
  uint32_t entryForms = 0;   // the entries' forms come first, the added words after
  HashTable deletions;       // each form and each of its one-letter deletions
  HashTable sounds;          // each form's sound key

  // Where the views point: a block built in memory, or a saved index file
  // mapped (suggest/index_file.h).
  std::vector<uint64_t> block;
  GuardedMapping mapping;
};

// The longest string NeighbourHashes takes; longer ones count this much.
inline constexpr int kMaxNeighbourLength = kMaxIndexedForm + 9;
// Two deletions are taken from strings of at least this many bytes: from
// shorter ones they leave too little to tell words apart.
inline constexpr int kMinLengthForTwoDeletions = 5;
inline constexpr int kMaxNeighbourHashes =
    1 + kMaxNeighbourLength + kMaxNeighbourLength * (kMaxNeighbourLength - 1) / 2;

// Hash of s[0, length) leaving out the byte at skip (-1: none).
uint32_t DeletionHash(const char* s, int length, int skip);
// The distinct hashes of the strings that deleting `deletions` (0, 1 or 2) of
// its bytes leaves of s: s itself, its one-byte deletions, or (for s of at
// least kMinLengthForTwoDeletions bytes) its two-byte deletions; the same
// hashes as DeletionHash gives for the strings.  out holds
// kMaxNeighbourHashes; returns how many were written, in increasing order.
int NeighbourHashes(const char* s, int length, int deletions, uint32_t* out);

// The most hashes InsertionHashes gives, and the longest string it takes.
inline constexpr int kMaxInsertionLength = 24;
inline constexpr int kInsertableLetters = 6;
inline constexpr int kMaxInsertionHashes = kInsertableLetters * (kMaxInsertionLength + 1);
// The distinct hashes of the strings that putting one vowel (a, e, i, o, u
// or y) into s leaves, at any place: looked up among the strings
// NeighbourHashes files, they find forms up to three letters longer than s
// that have lost a syllable ("indepently").  out holds kMaxInsertionHashes;
// 0 for s longer than kMaxInsertionLength.
int InsertionHashes(const char* s, int length, uint32_t* out);

// The sound key and reduced form of a word in letters (lower case, cut at
// kMaxKeyWord): key and reduced hold kMaxKeyWord + 1 bytes each.
void SoundKeyOfLetters(const char* letters, char* key, char* reduced);

// Hash of the sound key of a word in letters (lower case), and of a key.
uint32_t SoundHash(const char* letters);
uint32_t KeyHash(const char* key);
// Symbols are left out of keys of at least this many: shorter keys lose too
// much (the key of "paris" is two symbols, its prefix code and s).
inline constexpr int kMinKeyLengthForDeletion = 4;
inline constexpr int kMinKeyLengthForTwoDeletions = 6;
// The hashes of a sound key and (deletions 1 or 2, keys of at least
// kMinKeyLengthForDeletion symbols, kMinKeyLengthForTwoDeletions for two) of
// what leaving out that many
// of its symbols leaves, as NeighbourHashes gives them; the first equals
// KeyHash.
int KeyNeighbourHashes(const char* key, int deletions, uint32_t* out);

// The postings of the row of hash h: [*begin, *end).  Empty for an empty
// table; a damaged table gives no more than its postings.
void FormsUnderHash(const HashTable& table, uint32_t h, const uint32_t** begin,
                    const uint32_t** end);

// Form number `number`, or nullptr when it is out of range or its letters or
// entry lie outside the index (a damaged file).
const IndexedForm* UsableForm(const SuggestIndex& index, uint32_t number);

inline const char* FormText(const SuggestIndex& index, const IndexedForm& form) {
  return index.text.data + form.text;
}
inline const char* FormKeyAt(const char* pool, const IndexedForm& form) {
  return pool + form.text + form.length + 1;
}
inline const char* FormKey(const SuggestIndex& index, const IndexedForm& form) {
  return FormKeyAt(index.text.data, form);
}
inline const char* FormReduced(const SuggestIndex& index, const IndexedForm& form) {
  return FormKey(index, form) + form.keyLength + 1;
}

// Fills index from dict: reads the entry area, builds every entry's forms and
// files them, and with them each of words (as BuildWordIndex takes them) that
// is not one of those forms, with entrySlot kNoEntry: a larger vocabulary
// than the entries'.  False, index left empty, when the entry area cannot be
// read.
bool BuildFormIndex(const Dictionary& dict, SuggestIndex& index,
                    const std::vector<std::string>& words = {});

// Fills index from a list of words (lower-case letters, at most
// kMaxIndexedForm bytes; others, and repeats, are passed over), each a form of
// its own with entrySlot kNoEntry, for a vocabulary that has no data file
// behind it.  False, index left empty, when there are too many words or none.
bool BuildWordIndex(const std::vector<std::string>& words, SuggestIndex& index);

// Points index's views into a block laid out as BuildFormIndex lays it out
// (the block stays the caller's).  False, views left empty, when the block is
// not such a layout or breaks its own bounds.
bool AttachBlock(const void* block, size_t size, SuggestIndex& index);

// A hash of every byte of the dictionary's data file, which a saved index
// records to know its file.  False, fingerprint 0, when the file cannot be
// read; the file offset afterwards is unspecified.
bool DictionaryFingerprint(const Dictionary& dict, uint64_t& fingerprint);

// A hash of a word list, in its order, which an index records of the words
// added to it (0 for none), so that a reader can tell an index made from
// another list.
uint64_t VocabularyFingerprint(const std::vector<std::string>& words);

// Empties index.
void ClearIndex(SuggestIndex& index);

}  // namespace pelu

#endif  // PELU_SUGGEST_FORM_INDEX_H_
