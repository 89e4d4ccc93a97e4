/*
 * Picks the head slot after the current entry in the candidate buffer, wrapping to the first, and
 * expands and capitalises its headword; with fewer than two entries the text stays empty.
 */
#include "lookup/preview.h"

#include <cstring>

#include "dictfile/entry.h"
#include "lookup/capitalise.h"
#include "soundkey/prefix_code.h"

namespace pelu {
namespace {

// A headword of up to 20 coded characters and the four letters its prefix
// code can add.
constexpr int kExpandRoom = kMaxHeadwordLength + 4 + 1;

}  // namespace

void BuildPreview(LookUpState& s) {
  s.PreviewText[0] = 0;
  const int total = CandidateSlots(s);
  int entries = 0;
  int firstEntry = -1;
  int lastEntry = -1;
  int next = -1;
  for (int i = 0; i < total; ++i) {
    if (IsContinuationSlot(s.CandidateBuffer + i * kSlotSize)) continue;
    ++entries;
    if (firstEntry < 0) firstEntry = i;
    if (next < 0 && i > s.CurrentEntry) next = i;
    lastEntry = i;
  }
  if (entries < 2) return;
  // Head slots 0, 2 and 3 with current entry 3 wrap to 0; below lastEntry, the loop has already
  // set next.
  if (s.CurrentEntry >= lastEntry) next = firstEntry;

  const char* head = s.CandidateBuffer + next * kSlotSize;
  const int16_t available = static_cast<int16_t>(total - next);
  char word[kExpandRoom] = {};
  const int limit = SlotExtent(head, available);
  // A full-length headword may have no zero byte; the limits stop the copy and the zeroed array
  // terminates it.
  for (int n = 0; n < limit && n < kMaxHeadwordLength && head[n] != 0; ++n) word[n] = head[n];
  ExpandPrefix(word);
  std::memcpy(s.PreviewText, word, kPreviewTextSize - 1);
  s.PreviewText[kPreviewTextSize - 1] = 0;

  const int16_t type = EntryCapitalisation(head, available, DefinitionStart(head, available),
                                           SlotExtent(head, available));
  if (type != 0) Capitalise(s.PreviewText, type, 1);
}

}  // namespace pelu
