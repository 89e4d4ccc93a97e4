#include "scan/scan_pass.h"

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
    // The copy holds only bytes of the entry's slots: without the search
    // text's first character among them there is no hit, and no copy needed.
    const size_t extent = static_cast<size_t>(kSlotSize * slots - start);
    if (std::memchr(head + start, searchText[0], extent) == nullptr) return false;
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
    for (int16_t i = 0; i < usable;) {
      const char* head = buffers.chunk + i * kScanSlotBytes;
      if (IsContinuationSlot(head)) {  // damage: a continuation with no head
        ++i;
        continue;
      }
      // The entry's slots are judged by what was read of this chunk.
      const int16_t slotsAvailable = static_cast<int16_t>(n - i);
      const int16_t slots = EntrySlots(head, slotsAvailable);
      if (MatchEntry(head, slotsAvailable, slots, searchText, scanWholeWord, buffers)) {
        listener.ShowHit(buffers.currentWord, buffers.def);
      }
      if (listener.AbortAfterEntry()) return ScanEnd::kAborted;
      i = static_cast<int16_t>(i + slots);
    }
  }
}

}  // namespace pelu
