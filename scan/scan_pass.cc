#include "scan/scan_pass.h"

#include <cstddef>
#include <cstring>

#include "dictfile/entry.h"
#include "lookup/capitalise.h"
#include "scan/find_in_text.h"
#include "scan/scan_chunk.h"
#include "soundkey/prefix_code.h"

namespace pelu {
namespace {

bool IsLowerLetter(char c) {
  const uint8_t b = static_cast<uint8_t>(c);
  return b >= 'a' && b <= 'z';
}

// The headword as displayed, into currentWord.  The headword lies in the head
// slot; ExpandPrefix needs room for four more characters.
void DisplayHeadword(const char* head, int16_t slotsAvailable, int16_t definitionStart,
                     ScanBuffers& buffers) {
  char word[kSlotSize + 8] = {};
  std::memcpy(word, head, strnlen(head, kSlotSize));
  if (!IsLowerLetter(word[0])) ExpandPrefix(word);
  const size_t length = strnlen(word, static_cast<size_t>(buffers.currentWordCapacity - 1));
  std::memcpy(buffers.currentWord, word, length);
  buffers.currentWord[length] = '\0';
  const int16_t type =
      EntryCapitalisation(head, slotsAvailable, definitionStart, SlotExtent(head, slotsAvailable));
  if (type != 0) Capitalise(buffers.currentWord, type, 1);
}

// The search text, with the bytes that stand after its first one.
struct SearchBytes {
  const char* text;
  size_t length;
  bool later[256];
};

SearchBytes MakeSearchBytes(const char* text) {
  SearchBytes b{text, std::strlen(text), {}};
  for (size_t k = 1; k < b.length; ++k) b.later[static_cast<uint8_t>(text[k])] = true;
  return b;
}

// A definition, matched in place or copied out, is the bytes of its entry's
// slots without the two-byte header of each continuation slot.  So the
// search text can only be in it where the text stands in the entry's bytes as
// stored, or where it runs across the end of a slot into the next slot's
// text; an entry with neither needs no matching, and that is most entries.
// A search text is shorter than a slot's text, so it crosses one slot end at
// most.

// The first place at or after from where the text stands as stored, or stop.
const char* FindStored(const char* from, const char* stop, const SearchBytes& search) {
  if (stop - from < static_cast<ptrdiff_t>(search.length)) return stop;
  const char* const last = stop - search.length;  // the last place the text fits
  for (const char* p = from; p <= last; ++p) {
    p = static_cast<const char*>(std::memchr(p, search.text[0], static_cast<size_t>(last - p + 1)));
    if (p == nullptr) break;
    if (std::memcmp(p, search.text, search.length) == 0) return p;
  }
  return stop;
}

bool CrossesSlotEnd(const char* head, int16_t slots, const SearchBytes& search) {
  const char* const text = search.text;
  const size_t length = search.length;
  const size_t extent = static_cast<size_t>(slots * kSlotSize);
  for (int16_t s = 1; s < slots; ++s) {
    const char* end = head + s * kSlotSize;
    const char* next = end + 2;
    if (!search.later[static_cast<uint8_t>(next[0])]) continue;
    const size_t after = extent - static_cast<size_t>(s * kSlotSize + 2);
    // k bytes before the slot's end, the rest at the next slot's text.
    for (size_t k = 1; k < length; ++k) {
      if (*(end - k) != text[0] || next[0] != text[k] || length - k > after) continue;
      if (std::memcmp(end - k, text, k) == 0 && std::memcmp(next, text + k, length - k) == 0) {
        return true;
      }
    }
  }
  return false;
}

// Matches one entry; on a hit fills the current word and the expanded
// definition.  A one-slot entry whose text ends in its slot is matched where
// it lies; any other is copied out first.
bool MatchEntry(const char* head, int16_t slotsAvailable, int16_t slots, const char* searchText,
                int16_t scanWholeWord, ScanBuffers& buffers) {
  const int16_t start = DefinitionStart(head, slotsAvailable);
  const bool inPlace =
      slots == 1 && std::memchr(head + start, '\0', static_cast<size_t>(kSlotSize - start));
  if (inPlace) {
    if (!FindInText(searchText, head + start, scanWholeWord)) return false;
    SplitEntry(head, slotsAvailable, buffers.def);
  } else {
    SplitEntry(head, slotsAvailable, buffers.def);
    if (!FindInText(searchText, buffers.def.text, scanWholeWord)) return false;
  }
  DisplayHeadword(head, slotsAvailable, start, buffers);
  ExpandDefinition(buffers.def);
  return true;
}

}  // namespace

ScanEnd ScanPass(const Dictionary& dict, ScanBuffers& buffers, const char* searchText,
                 int16_t scanWholeWord, ScanListener& listener) {
  if (dict.file == nullptr) return ScanEnd::kEndOfFile;
  // File offsets are 32-bit, so the pass ends at 4 GiB however long the file:
  // beyond it, the step back after a full chunk would wrap round to the
  // file's start and the pass would never end.
  constexpr uint64_t kOffsetLimit = uint64_t{1} << 32;
  const SearchBytes search = MakeSearchBytes(searchText);
  uint64_t position = EntryAreaOffset(dict.header);
  if (!dict.file->Seek(static_cast<uint32_t>(position))) return ScanEnd::kEndOfFile;
  for (;;) {
    const uint64_t room = kOffsetLimit - position;
    const int32_t want = room < kChunkBytes ? static_cast<int32_t>(room) : kChunkBytes;
    const int32_t bytes = dict.file->Read(buffers.chunk, want);
    const int16_t n = static_cast<int16_t>(bytes > 0 ? bytes / kScanSlotBytes : 0);
    buffers.chunk[n * kScanSlotBytes] = '\0';
    if (n == 0) return ScanEnd::kEndOfFile;
    position += static_cast<uint64_t>(bytes);
    int16_t stepBack = 0;
    const int16_t usable = ChunkSlotsToScan(buffers.chunk, n, stepBack);
    if (stepBack != 0) {
      position -= static_cast<uint64_t>(stepBack * kScanSlotBytes);
      if (!dict.file->Seek(static_cast<uint32_t>(position))) return ScanEnd::kEndOfFile;
    }
    const char* const stop = buffers.chunk + n * kScanSlotBytes;
    const char* stored = buffers.chunk - 1;  // not yet searched
    for (int16_t i = 0; i < usable;) {
      const char* head = buffers.chunk + i * kScanSlotBytes;
      if (IsContinuationSlot(head)) {  // damage: a continuation with no head
        ++i;
        continue;
      }
      // The entry's slots are judged by what was read of this chunk.
      const int16_t slotsAvailable = static_cast<int16_t>(n - i);
      const int16_t slots = EntrySlots(head, slotsAvailable);
      if (search.length != 0 && stored < head) stored = FindStored(head, stop, search);
      const bool candidate = search.length == 0 ||
                             stored + search.length <= head + slots * kScanSlotBytes ||
                             CrossesSlotEnd(head, slots, search);
      if (candidate &&
          MatchEntry(head, slotsAvailable, slots, searchText, scanWholeWord, buffers)) {
        listener.ShowHit(buffers.currentWord, buffers.def);
      }
      if (listener.AbortAfterEntry()) return ScanEnd::kAborted;
      i = static_cast<int16_t>(i + slots);
    }
  }
}

}  // namespace pelu
