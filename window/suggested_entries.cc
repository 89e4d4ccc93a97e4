#include "window/suggested_entries.h"

#include <cstring>

#include "dictfile/bucket_read.h"
#include "dictfile/definition.h"
#include "lookup/look_up.h"
#include "lookup/preview.h"
#include "lookup/word_forms.h"
#include "suggest/suggest.h"

namespace pelu {
namespace {

// Candidates beyond the distinct entries, since several forms of one entry
// may rank side by side.
constexpr int kCandidatesRead = 40;
// An entry takes up to three slots.
constexpr int kEntrySlotsMax = 3;

bool IsHeadSlot(const char* slot) { return !(slot[0] >= '0' && slot[0] <= '9'); }

// The index entry of the bucket whose slots hold slot: the last whose first
// slot is not above it (empty buckets before it share its first slot); -1
// when slot lies before every bucket.
int16_t BucketHolding(const Dictionary& dict, uint16_t slot) {
  int lo = 0, hi = dict.header.bucketCount;  // answer in [lo - 1, hi)
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (dict.index.entries[mid].firstSlot <= slot) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return static_cast<int16_t>(lo - 1);
}

}  // namespace

void CollectSuggestedEntries(const SuggestIndex& index, const Dictionary& dict, const char* word,
                             SuggestedEntries& out) {
  out = SuggestedEntries{};
  Suggestion list[kCandidatesRead];
  const int n = Suggest(index, word, list, kCandidatesRead, SuggestFrom::Entries);
  for (int i = 0; i < n && out.count < kMaxSuggestedEntries; ++i) {
    const uint16_t slot = list[i].entrySlot;
    if (slot >= dict.header.slotCount) continue;
    bool seen = false;
    for (int j = 0; j < out.count; ++j) seen |= out.slot[j] == slot;
    if (seen) continue;
    out.slot[out.count] = slot;
    out.form[out.count] = list[i].formIndex;
    ++out.count;
  }
}

bool MakeSuggestedEntryCurrent(const Dictionary& dict, LookUpState& state, uint16_t slot,
                               int16_t form) {
  const int16_t bucket = BucketHolding(dict, slot);
  if (bucket < 0) return false;
  const int32_t first = dict.index.entries[bucket].firstSlot;
  const int32_t end = first + BucketSlotCount(dict, bucket);
  if (slot >= end) return false;
  // A bucket longer than the buffer is read from far enough on to hold the
  // entry whole.
  int32_t start = first;
  if (slot - start > kCandidateSlots - kEntrySlotsMax)
    start = slot - (kCandidateSlots - kEntrySlotsMax);
  const int32_t count = end - start < kCandidateSlots ? end - start : kCandidateSlots;
  static char buffer[kCandidateBufferSize];  // the state is left alone on failure
  const int32_t read = ReadSlots(dict, static_cast<uint16_t>(start), count, buffer);
  const int32_t entry = slot - start;
  if (read <= entry || !IsHeadSlot(buffer + entry * kSlotSize)) return false;

  std::memcpy(state.CandidateBuffer, buffer, static_cast<size_t>(read) * kSlotSize + 1);
  ClearLookUpState(state);
  state.FirstPassCount = static_cast<int16_t>(read);
  state.CurrentBucket = dict.index.entries[bucket].bucketNumber;
  state.CurrentEntry = static_cast<int16_t>(entry);
  const char* head = state.CandidateBuffer + entry * kSlotSize;
  const int16_t available = static_cast<int16_t>(read - entry);
  state.FormCount = BuildForms(dict.endings, state, head, available, FormsFor::Display);
  SplitEntry(head, available, state.Definition);
  ExpandDefinition(state.Definition);
  state.CurrentForm = form >= 0 && form < state.FormCount ? form : 0;
  const char* p = state.FormList;
  for (int i = 0; i < state.CurrentForm; ++i) p += std::strlen(p) + 1;
  std::strncpy(state.CurrentWord, p, kCurrentWordSize - 1);
  state.CurrentWord[kCurrentWordSize - 1] = 0;
  BuildPreview(state);
  return true;
}

bool MakeSuggestedFromCurrent(const Dictionary& dict, LookUpState& state,
                              SuggestedEntries& suggested, int from, int step) {
  const int n = suggested.count;
  for (int tried = 0; tried < n; ++tried) {
    const int i = ((from + step * tried) % n + n) % n;
    if (MakeSuggestedEntryCurrent(dict, state, suggested.slot[i], suggested.form[i])) {
      suggested.shown = static_cast<int16_t>(i);
      return true;
    }
  }
  return false;
}

bool LookUpOrSuggest(const Dictionary& dict, LookUpState& state, const SuggestIndex& index,
                     SuggestedEntries& suggested) {
  suggested = SuggestedEntries{};
  char typed[kTypedWordSize];
  std::memcpy(typed, state.TypedWord, sizeof typed);
  typed[kTypedWordLength] = 0;
  LookUp(dict, state);
  if (state.MatchGrade == kGradeExact) return false;
  CollectSuggestedEntries(index, dict, typed, suggested);
  return MakeSuggestedFromCurrent(dict, state, suggested, 0, 1);
}

void SuggestedMark(int index, char mark[4]) {
  mark[0] = '~';
  mark[1] = static_cast<char>('1' + (index >= 0 && index < kMaxSuggestedEntries ? index : 0));
  mark[2] = ' ';
  mark[3] = 0;
}

}  // namespace pelu
