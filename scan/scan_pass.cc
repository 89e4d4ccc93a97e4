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

// A definition, matched in place or copied out, is the bytes of its entry's
// slots without the two-byte header of each continuation slot.  So the
// search text can only be in it where the text stands in the entry's bytes as
// stored, or where it runs across the end of a slot into the next slot's
// text; an entry with neither needs no matching, and that is most entries.
// A search text is shorter than a slot's text, so it crosses one slot end at
// most.

// A place in a chunk where the search text begins: as stored, or with its
// last bytes behind the two-byte header of the next slot.  An entry holds it
// when the entry begins at or before at and reaches end.
struct Occurrence {
  const char* at;
  const char* end;
};

bool SameBytes(const char* a, const char* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The first occurrence at or after from, or {stop, stop}.  Slots are counted
// from chunk; nothing at or past stop is read.  Where the text stands both
// ways at one place, the stored one ends first and is the one given.
Occurrence NextOccurrence(const char* from, const char* chunk, const char* stop, const char* text,
                          size_t length) {
  const Occurrence none{stop, stop};
  if (length == 0) return none;
  for (const char* p = from; p < stop; ++p) {
    p = static_cast<const char*>(std::memchr(p, text[0], static_cast<size_t>(stop - p)));
    if (p == nullptr) return none;
    const size_t left = static_cast<size_t>(stop - p);
    if (left < length) return none;  // no room here or further on
    if (length == 1) return {p, p + 1};
    // Across a slot end, k bytes before it and the rest at the next slot's
    // text: the second byte of the text stands right after p, or, when k is
    // 1, behind the header.
    if (p[1] == text[1]) {
      if (SameBytes(p + 2, text + 2, length - 2)) return {p, p + length};
    } else if (left < length + 2 || p[3] != text[1]) {
      continue;
    }
    const size_t k = kSlotSize - static_cast<size_t>(p - chunk) % kSlotSize;
    if (k < length && left >= length + 2 && SameBytes(p + 1, text + 1, k - 1) &&
        SameBytes(p + k + 2, text + k, length - k)) {
      return {p, p + length + 2};
    }
  }
  return none;
}

// A slot that the walk over a chunk is sure to reach, at or before slot q and
// after slot after, or -1.  The walk moves from a head slot by one slot, or
// by two when a "1" follows it, or by three when another digit does, and from
// a continuation slot (damage) by one.  So it can pass over a head slot h
// only by three slots from h - 2, when h - 2 is a head slot and h - 1 holds a
// digit other than "1".  In a sound file no head slot is passed over.
int16_t SureSlot(const char* chunk, int16_t q, int16_t after) {
  for (int16_t h = q; h > after; --h) {
    const char* slot = chunk + h * kSlotSize;
    if (IsContinuationSlot(slot)) continue;
    if (h < 2 || !IsContinuationSlot(slot - kSlotSize) || slot[-kSlotSize] == '1' ||
        IsContinuationSlot(slot - 2 * kSlotSize)) {
      return h;
    }
  }
  return -1;
}

// Matches one entry; on a hit fills the current word and the expanded
// definition.  A one-slot entry whose text ends in its slot is matched where
// it lies; any other is copied out first.
bool MatchEntry(const char* head, int16_t slotsAvailable, int16_t slots, const char* searchText,
                bool scanWholeWord, ScanBuffers& buffers) {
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

// Works through the entries that begin in slots 0 to usable - 1 of a chunk of
// n slots.  True when the listener ended the pass.
bool ScanChunk(const char* chunk, int16_t n, int16_t usable, const char* searchText, size_t length,
               bool scanWholeWord, ScanBuffers& buffers, ScanListener& listener) {
  const bool polls = listener.PollsAfterEveryEntry();
  const char* const stop = chunk + n * kSlotSize;
  Occurrence next = NextOccurrence(chunk, chunk, stop, searchText, length);
  for (int16_t i = 0; i < usable;) {
    const char* head = chunk + i * kSlotSize;
    if (IsContinuationSlot(head)) {  // damage: a continuation with no head
      ++i;
      continue;
    }
    // The entry's slots are judged by what was read of this chunk.
    const int16_t slotsAvailable = static_cast<int16_t>(n - i);
    const int16_t slots = EntrySlots(head, slotsAvailable);
    const char* const end = head + slots * kSlotSize;
    if (next.at < head) next = NextOccurrence(head, chunk, stop, searchText, length);
    bool candidate = false;
    while (next.at < end && !candidate) {
      candidate = next.end <= end;
      if (!candidate) next = NextOccurrence(next.at + 1, chunk, stop, searchText, length);
    }
    if (candidate && MatchEntry(head, slotsAvailable, slots, searchText, scanWholeWord, buffers)) {
      listener.ShowHit(buffers.currentWord, buffers.def);
    }
    i = static_cast<int16_t>(i + slots);
    if (polls) {
      if (listener.AbortAfterEntry()) return true;
      continue;
    }
    // Nobody to ask: the entries before the next occurrence cannot hold the
    // text, so go to a slot near it that the walk would reach.
    if (next.at == stop) return false;
    const int16_t sure = SureSlot(chunk, static_cast<int16_t>((next.at - chunk) / kSlotSize), i);
    if (sure >= 0) i = sure;
  }
  return false;
}

}  // namespace

ScanEnd ScanPass(const Dictionary& dict, ScanBuffers& buffers, const char* searchText,
                 bool scanWholeWord, ScanListener& listener) {
  if (dict.file == nullptr) return ScanEnd::kEndOfFile;
  // File offsets are 32-bit, so the pass ends at 4 GiB however long the file:
  // beyond it, the step back after a full chunk would wrap round to the
  // file's start and the pass would never end.
  constexpr uint64_t kOffsetLimit = uint64_t{1} << 32;
  const size_t length = std::strlen(searchText);
  ChunkReader reader{dict.file, buffers.chunk,
                     buffers.chunkRoom < kChunkBytes ? kChunkBytes : buffers.chunkRoom};
  uint64_t position = EntryAreaOffset(dict.header);
  for (;;) {
    char* chunk = nullptr;
    const int32_t bytes = ReadChunk(reader, position, kOffsetLimit, chunk);
    const int16_t n = static_cast<int16_t>(bytes > 0 ? bytes / kScanSlotBytes : 0);
    if (n == 0) return ScanEnd::kEndOfFile;
    position += static_cast<uint64_t>(bytes);
    int16_t stepBack = 0;
    const int16_t usable = ChunkSlotsToScan(chunk, n, stepBack);
    position -= static_cast<uint64_t>(stepBack * kScanSlotBytes);
    if (ScanChunk(chunk, n, usable, searchText, length, scanWholeWord, buffers, listener)) {
      return ScanEnd::kAborted;
    }
  }
}

}  // namespace pelu
