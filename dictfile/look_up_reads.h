// Which buckets a look-up reads.  A pass reads the bucket of the typed word's
// sound key and then, so that forms filed under a shorter or another key are
// found too, up to two more; the look-up, the file check's largest read and
// the builder's read limit all take them from here.
#ifndef PELU_DICTFILE_LOOK_UP_READS_H_
#define PELU_DICTFILE_LOOK_UP_READS_H_

#include <cstdint>

namespace pelu {

inline constexpr int kMaxBucketsRead = 3;

// What the buckets after the key's own are.
enum class ExtraBuckets : uint8_t {
  None,        // a key of one symbol reads its own bucket only
  BaseForm,    // an irregular form (IrregularForms): its base form's bucket
  Lvs,         // the key "lvs" (leaves, lives, loaves): "lv" and "lf"
  Beginnings,  // the buckets of the key's first two symbols (for a key of
               // three or more) and of its first symbol
};

struct LookUpReads {
  uint16_t buckets[kMaxBucketsRead] = {};  // in the order read; [0] the key's own
  int16_t count = 0;
  ExtraBuckets extra = ExtraBuckets::None;
};

// The buckets one pass reads for word (lower-cased, its opening prefix coded,
// as the look-up holds TypedWord) whose sound key is key.  The second pass of
// a look-up leaves out what the first has read already (see ExtraReads).
LookUpReads LookUpReadsFor(const char* word, const char* key);

// Calls visit once for each set of buckets a pass can read: for the key of
// every bucket number (one lead symbol, then up to two key consonants), in
// ascending bucket order, then for "leaves" and the irregular forms.
void ForEachLookUpRead(void (*visit)(const LookUpReads& read, void* context), void* context);

// The most slots one pass can read, where slotsIn(bucket) gives a bucket's
// slots; largest receives the first read of that size.  0, and largest
// untouched, when every read is empty.
template <typename SlotsIn>
int32_t LargestLookUpRead(const SlotsIn& slotsIn, LookUpReads& largest) {
  struct Search {
    const SlotsIn& slotsIn;
    LookUpReads& largest;
    int32_t best = 0;
  } search{slotsIn, largest};
  ForEachLookUpRead(
      [](const LookUpReads& read, void* context) {
        Search& s = *static_cast<Search*>(context);
        int32_t total = 0;
        for (int i = 0; i < read.count; ++i) total += s.slotsIn(read.buckets[i]);
        if (total > s.best) {
          s.best = total;
          s.largest = read;
        }
      },
      &search);
  return search.best;
}

}  // namespace pelu

#endif  // PELU_DICTFILE_LOOK_UP_READS_H_
