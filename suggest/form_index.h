// The index behind the suggestions: every word form of every entry, in
// letters, and a table that finds the forms one deletion away from a word.
//
// Each form is filed under a hash of itself and of each string that deleting
// one of its letters leaves.  Looking up the same strings of a typed word
// finds every form within one deletion, insertion, substitution or swap of
// neighbours of it (and some forms two edits away), in a few probes.
// Collisions only add forms that the ranking then scores as far.
#ifndef PELU_SUGGEST_FORM_INDEX_H_
#define PELU_SUGGEST_FORM_INDEX_H_

#include <cstdint>
#include <vector>

#include "dictfile/dictionary.h"

namespace pelu {

// The longest form indexed; forms are at most 28 letters.
inline constexpr int kMaxIndexedForm = 31;

// One stored word form: its letters in the index's text pool, and its entry.
struct IndexedForm {
  uint32_t text;       // offset of the zero-terminated letters in SuggestIndex::text
  uint16_t entrySlot;  // head slot of the entry, 0-based
  uint8_t formIndex;   // 0 the headword
  uint8_t length;      // letters in the form
  uint16_t rank;       // the entry's place in its bucket: 0 the commonest
};

// Form numbers filed under 32-bit hashes: the forms under hash h are
// postings[start[h & mask]] to postings[start[(h & mask) + 1] - 1].  Several
// hashes share a row; the ranking sorts out the forms that do not belong.
struct HashTable {
  std::vector<uint32_t> postings;
  std::vector<uint32_t> start;
  uint32_t mask = 0;
};

struct SuggestIndex {
  EndingTable endings{};
  std::vector<char> slots;         // the whole entry area, and one zero byte
  int32_t slotCount = 0;           // S
  std::vector<char> text;          // the forms' letters, each zero-terminated
  std::vector<IndexedForm> forms;  // in file order, forms of an entry in list order
  HashTable deletions;             // each form and each of its one-letter deletions
  HashTable sounds;                // each form's sound key
};

// FNV-1a over s[0, length) leaving out the byte at skip (-1: none).
uint32_t DeletionHash(const char* s, int length, int skip);

// Hash of the sound key of a form or word (letters), for HashTable sounds.
uint32_t SoundHash(const char* letters);

// The form numbers filed under hash h: [*begin, *end).
void FormsUnderHash(const HashTable& table, uint32_t h, const uint32_t** begin,
                    const uint32_t** end);

// Fills index from dict: reads the entry area, builds every entry's forms and
// files them.  False, index left empty, when the entry area cannot be read.
bool BuildFormIndex(const Dictionary& dict, SuggestIndex& index);

inline const char* FormText(const SuggestIndex& index, const IndexedForm& form) {
  return index.text.data() + form.text;
}

}  // namespace pelu

#endif  // PELU_SUGGEST_FORM_INDEX_H_
