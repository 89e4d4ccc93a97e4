#include "lookup/word_forms.h"

#include <cstring>

#include "dictfile/entry.h"
#include "dictfile/layout.h"
#include "dictfile/suffix_lists.h"
#include "lookup/capitalise.h"
#include "soundkey/prefix_code.h"
#include "soundkey/string_primitives.h"

namespace pelu {
namespace {

// Room for a coded word of 20 characters and the four letters that expanding
// its prefix code adds.
constexpr int kExpandRoom = kMaxHeadwordLength + 4 + 1;

bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

// Copies the zero-terminated headword at head into out (kBaseWordSize bytes),
// expanded when expand is set.  Never reads past the entry's own slots; a
// headword longer than 20 characters is cut there.
void CopyHeadword(const char* head, int16_t slotsAvailable, bool expand, char* out) {
  char word[kExpandRoom] = {};
  const int limit = SlotExtent(head, slotsAvailable);
  int n = 0;
  while (n < limit && n < kMaxHeadwordLength && head[n] != 0) {
    word[n] = head[n];
    ++n;
  }
  if (expand) ExpandPrefix(word);
  word[kMaxHeadwordLength] = 0;
  std::memcpy(out, word, kBaseWordSize);
}

// Appends len bytes at out.position; false (nothing written) when they do not
// fit the FormList.
bool Put(FormOutput& out, const char* bytes, int len) {
  if (out.position + len > kFormListSize) return false;
  std::memcpy(out.state->FormList + out.position, bytes, len);
  out.position = static_cast<int16_t>(out.position + len);
  return true;
}

// Ends the form in hand: suffix (len bytes), WordTail when the headword was
// split, and the zero byte.  On failure position goes back to formStart and
// the output is full.
bool FinishForm(FormOutput& out, int16_t formStart, const char* suffix, int len) {
  const LookUpState& s = *out.state;
  const char* tail = s.TailPos != 0 ? s.WordTail : "";
  if (Put(out, suffix, len) && Put(out, tail, static_cast<int>(std::strlen(tail))) &&
      Put(out, "", 1)) {
    return true;
  }
  out.position = formStart;
  out.full = true;
  return false;
}

// The record's ending, at most 7 characters (a record without a zero byte is
// cut there).
int EndingLength(const char* record) {
  int n = 0;
  while (n < kEndingRecordSize - 1 && record[n] != 0) ++n;
  return n;
}

// Writes the stem of the forms of one data byte: BaseWord less its last k
// letters, or with its last letter doubled for k 5.  False when it does not
// fit.
bool WriteStem(FormOutput& out, int k) {
  const char* base = out.state->BaseWord;
  const int wlen = static_cast<int>(std::strlen(base));
  out.stemStart = out.position;
  if (k != 5) {
    const int drop = k < wlen ? k : wlen;
    if (Put(out, base, wlen - drop)) return true;
  } else {
    // A last byte that is no letter is a prefix code (a headword that is only
    // a code, kept coded): the prefix's last letter is doubled.
    char doubled[2] = {};
    if (wlen > 0) {
      doubled[0] = base[wlen - 1];
      if (!IsLowerLetter(doubled[0])) {
        char expanded[kExpandRoom] = {};
        std::memcpy(expanded, base, wlen);
        ExpandPrefix(expanded);
        doubled[0] = expanded[std::strlen(expanded) - 1];
      }
    }
    if (Put(out, base, wlen) && Put(out, doubled, doubled[0] != 0 ? 1 : 0)) return true;
  }
  out.position = out.stemStart;
  out.full = true;
  return false;
}

// Adds the forms of data byte d after a group marker (group, k).  Returns the
// number of forms added.
int16_t AddEndingForms(const EndingTable& endings, FormOutput& out, int group, int k, int d) {
  if (!WriteStem(out, k)) return 0;
  // Groups beyond the table (only the markers that are no group markers give
  // one) read as empty endings, as records the file does not hold do.
  const int r = group * kEndingGroupSize + d;
  static constexpr char kEmptyRecord[kEndingRecordSize] = {};
  const char* record = r < kMaxEndingRecords ? endings.records[r] : kEmptyRecord;
  if (record[0] == '.') return AddSuffixList(out, record[1]);
  return FinishForm(out, out.stemStart, record, EndingLength(record)) ? 1 : 0;
}

// Moves p to the next byte of the entry's stream, over a continuation header.
void Advance(int& p, int& boundary) {
  ++p;
  if (p == boundary) {
    p += 2;
    boundary += kSlotSize;
  }
}

int16_t CapitalisationOf(uint8_t marker) {
  switch (marker) {
    case 0xFD:
      return kCapitaliseWords;
    case 0xFE:
      return kCapitaliseParts;
    case 0xFC:
      return kCapitaliseName;
    default:
      return 0;
  }
}

}  // namespace

int16_t AddSuffixList(FormOutput& out, char selector) {
  if (selector >= '1' && selector <= '6') return WriteSuffixForms(out, SuffixLists[selector - '1']);
  LookUpState& s = *out.state;
  if (s.BadSelectorCount < INT32_MAX) ++s.BadSelectorCount;
  out.position = out.stemStart;
  return 0;
}

int16_t WriteSuffixForms(FormOutput& out, const char* list) {
  const int16_t stemStart = out.stemStart;
  const int stemLen = out.position - stemStart;
  int16_t written = 0;
  const char* suffix = list;
  for (;;) {
    const int len = static_cast<int>(std::strcspn(suffix, " "));
    int16_t formStart = out.position - stemLen;
    if (written > 0) {
      formStart = out.position;
      // The stem of the first form stays in place and is copied for the rest.
      if (!Put(out, out.state->FormList + stemStart, stemLen)) {
        out.full = true;
        return written;
      }
    }
    if (!FinishForm(out, formStart, suffix, len)) return written;
    ++written;
    if (suffix[len] == 0) return written;
    suffix += len + 1;
  }
}

int16_t BuildForms(const EndingTable& endings, LookUpState& state, const char* head,
                   int16_t slotsAvailable, FormsFor use) {
  CopyHeadword(head, slotsAvailable, use == FormsFor::Display, state.BaseWord);
  FormOutput out{&state, 0, 0, false};
  Put(out, state.BaseWord, static_cast<int>(std::strlen(state.BaseWord)) + 1);
  int16_t count = 1;

  const int first = FirstMarker(head, slotsAvailable);
  if (first == 0) return count;
  const int limit = EntryExtent(head, slotsAvailable);
  int p = first;
  int boundary = p > kSlotSize ? 2 * kSlotSize : kSlotSize;
  state.TailPos = 0;

  for (;;) {
    const uint8_t g = static_cast<uint8_t>(head[p]);
    if (g < kFirstMarker || p >= limit) return count;
    Advance(p, boundary);
    if (g == kEndOfMarkers) return count;
    if (use == FormsFor::Display && CapitalisationOf(g) != 0) {
      Capitalise(state.FormList, CapitalisationOf(g), count);
      return count;
    }
    if (g == kSplitMarker) {
      state.TailPos = CharPos(' ', state.BaseWord);
      if (state.TailPos == 0) state.TailPos = CharPos('-', state.BaseWord);
      if (state.TailPos == 0) return count;
      std::strcpy(state.WordTail, state.BaseWord + state.TailPos - 1);
      state.BaseWord[state.TailPos - 1] = 0;
    }
    const int k = (g - kFirstMarker) % 6;
    const int group = (g - kFirstMarker) / 6;
    while (static_cast<uint8_t>(head[p]) < kFirstMarker && p < limit) {
      if (!out.full) {
        count = static_cast<int16_t>(
            count + AddEndingForms(endings, out, group, k, static_cast<uint8_t>(head[p])));
      }
      Advance(p, boundary);
    }
  }
}

}  // namespace pelu
