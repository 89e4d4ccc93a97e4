#include "suggest/form_index.h"

#include <cstring>
#include <memory>

#include "dictfile/bucket_read.h"
#include "dictfile/entry.h"
#include "lookup/look_up_state.h"
#include "lookup/word_forms.h"
#include "soundkey/prefix_code.h"
#include "soundkey/sound_key.h"

namespace pelu {
namespace {

constexpr uint32_t kFnvOffset = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;

// Fills table with (hash, form) pairs given by each(emit): two passes over
// the same pairs, one to count the rows, one to file the forms.
template <typename Each>
void FillTable(HashTable& table, size_t expected, Each each) {
  uint32_t rows = 1;
  while (rows < expected) rows <<= 1;
  table.mask = rows - 1;
  table.start.assign(rows + 1, 0);
  each([&table](uint32_t h, uint32_t) { ++table.start[(h & table.mask) + 1]; });
  for (uint32_t r = 0; r < rows; ++r) table.start[r + 1] += table.start[r];
  table.postings.resize(table.start[rows]);
  std::vector<uint32_t> next(table.start.begin(), table.start.end() - 1);
  each([&table, &next](uint32_t h, uint32_t form) {
    table.postings[next[h & table.mask]++] = form;
  });
}

// The bucket of every slot's entry, as its place in the bucket: 0 for the
// bucket's first entry.
std::vector<uint16_t> RanksInBuckets(const Dictionary& dict, const std::vector<char>& slots,
                                     int32_t slotCount) {
  std::vector<uint16_t> rank(static_cast<size_t>(slotCount), 0);
  const int n = dict.header.bucketCount;
  for (int16_t b = 0; b < n; ++b) {
    const int32_t first = dict.index.entries[b].firstSlot;
    const int32_t count = BucketSlotCount(dict, b);
    uint16_t place = 0;
    for (int32_t i = first; i < first + count && i < slotCount; ++i) {
      if (IsContinuationSlot(slots.data() + i * kSlotSize)) continue;
      rank[i] = place < UINT16_MAX ? place++ : place;
    }
  }
  return rank;
}

}  // namespace

uint32_t DeletionHash(const char* s, int length, int skip) {
  uint32_t h = kFnvOffset;
  for (int i = 0; i < length; ++i) {
    if (i == skip) continue;
    h = (h ^ static_cast<uint8_t>(s[i])) * kFnvPrime;
  }
  return h;
}

uint32_t SoundHash(const char* letters) {
  char coded[kMaxKeyWord + 1] = {};
  std::memcpy(coded, letters, strnlen(letters, kMaxKeyWord));
  EncodePrefix(coded);
  char key[kMaxKeyWord + 1];
  char reduced[kMaxKeyWord + 1];
  BuildSoundKey(coded, key, reduced);
  return DeletionHash(key, static_cast<int>(std::strlen(key)), -1);
}

void FormsUnderHash(const HashTable& table, uint32_t h, const uint32_t** begin,
                    const uint32_t** end) {
  if (table.start.empty()) {
    *begin = *end = nullptr;
    return;
  }
  const uint32_t row = h & table.mask;
  *begin = table.postings.data() + table.start[row];
  *end = table.postings.data() + table.start[row + 1];
}

bool BuildFormIndex(const Dictionary& dict, SuggestIndex& index) {
  index = SuggestIndex{};
  const int32_t slotCount = dict.header.slotCount;
  std::vector<char> slots(static_cast<size_t>(slotCount) * kSlotSize + 1, 0);
  if (ReadSlots(dict, 0, slotCount, slots.data()) != slotCount) return false;

  const std::vector<uint16_t> rank = RanksInBuckets(dict, slots, slotCount);
  auto state = std::make_unique<LookUpState>();
  std::vector<char> text;
  std::vector<IndexedForm> forms;
  for (int32_t i = 0; i < slotCount; ++i) {
    const char* head = slots.data() + i * kSlotSize;
    if (IsContinuationSlot(head)) continue;
    const int16_t available =
        static_cast<int16_t>(slotCount - i < kMaxEntrySlots ? slotCount - i : kMaxEntrySlots);
    const int16_t n = BuildForms(dict.endings, *state, head, available, 0);
    const char* form = state->FormList;
    for (int16_t j = 0; j < n; ++j) {
      const size_t coded = std::strlen(form);
      char letters[kMaxIndexedForm + 1 + 4] = {};
      std::memcpy(letters, form, coded < kMaxIndexedForm ? coded : kMaxIndexedForm);
      ExpandPrefix(letters);
      letters[kMaxIndexedForm] = 0;
      const size_t length = std::strlen(letters);
      if (length > 0 && j <= UINT8_MAX) {
        forms.push_back({static_cast<uint32_t>(text.size()), static_cast<uint16_t>(i),
                         static_cast<uint8_t>(j), static_cast<uint8_t>(length), rank[i]});
        text.insert(text.end(), letters, letters + length + 1);
      }
      form += coded + 1;
    }
  }

  index.endings = dict.endings;
  index.slots = std::move(slots);
  index.slotCount = slotCount;
  index.text = std::move(text);
  index.forms = std::move(forms);
  const std::vector<IndexedForm>& all = index.forms;
  const char* pool = index.text.data();
  FillTable(index.deletions, all.size() * 4, [&all, pool](auto emit) {
    for (uint32_t f = 0; f < all.size(); ++f) {
      const char* s = pool + all[f].text;
      const int length = all[f].length;
      emit(DeletionHash(s, length, -1), f);
      for (int k = 0; k < length; ++k) {
        // Deleting either letter of a doubled pair leaves the same string.
        if (k > 0 && s[k] == s[k - 1]) continue;
        emit(DeletionHash(s, length, k), f);
      }
    }
  });
  std::vector<uint32_t> soundHashes(all.size());
  for (uint32_t f = 0; f < all.size(); ++f) soundHashes[f] = SoundHash(pool + all[f].text);
  FillTable(index.sounds, all.size() / 2, [&soundHashes](auto emit) {
    for (uint32_t f = 0; f < soundHashes.size(); ++f) emit(soundHashes[f], f);
  });
  return true;
}

}  // namespace pelu
