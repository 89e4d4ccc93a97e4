// A data file of arbitrary bytes: loaded, then looked up in and browsed, then
// scanned, as the window does with a file someone handed over.
//
// The 70 leading bytes of a data file are not read by the program, so they
// carry what is done with the file: up to three zero-terminated fields, the
// first two looked up, the third the scan's search text; byte 69, when not
// zero, cuts the file to that many 256ths of its length after loading (a file
// that shrinks while it is open).  The headwords of the first entries are
// looked up too, so that exact matches and their word forms are reached.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "dictfile/definition.h"
#include "dictfile/dictionary.h"
#include "dictfile/entry.h"
#include "dictfile/layout.h"
#include "dictfile/memory_data_file.h"
#include "fuzz/check.h"
#include "lookup/browse.h"
#include "lookup/look_up.h"
#include "lookup/look_up_state.h"
#include "lookup/preview.h"
#include "lookup/word_forms.h"
#include "scan/scan_pass.h"
#include "scan/search_text.h"
#include "soundkey/prefix_code.h"

namespace pelu {
namespace {

constexpr int kCutByte = 69;
constexpr int kHeadwordsTried = 3;

bool Terminated(const char* text, size_t capacity) { return strnlen(text, capacity) < capacity; }

void CheckDefinition(const DefinitionBuffer& def) {
  Check(Terminated(def.text, sizeof def.text), "definition not terminated");
  Check(def.split >= 0 && def.split < kDefinitionBufferSize, "definition split out of range");
}

// The zero-separated fields of the leading bytes, each cut to capacity - 1.
void LeadingField(const uint8_t* data, size_t size, int field, char* out, size_t capacity) {
  out[0] = '\0';
  const size_t end = size < kCutByte ? size : kCutByte;
  size_t at = 0;
  for (int f = 0; f < field && at < end; ++f) {
    while (at < end && data[at] != 0) ++at;
    ++at;
  }
  size_t n = 0;
  while (at < end && data[at] != 0 && n + 1 < capacity) out[n++] = static_cast<char>(data[at++]);
  out[n] = '\0';
}

// The look-up's result and its display forms, checked.
void CheckResult(const LookUpState& s) {
  const int16_t slots = CandidateSlots(s);
  Check(slots >= 0 && slots <= kCandidateSlots, "candidate count out of range");
  Check(Terminated(s.TypedWord, sizeof s.TypedWord), "typed word not terminated");
  if (s.MatchGrade == kGradeNone) {
    Check(slots == 0, "nothing found but candidates to browse");
    return;
  }
  Check(s.MatchGrade > kGradeNone && s.MatchGrade <= kGradeOverflow, "grade out of range");
  Check(s.CurrentEntry >= 0 && s.CurrentEntry < slots, "current entry outside the candidates");
  Check(!IsContinuationSlot(s.CandidateBuffer + s.CurrentEntry * kSlotSize),
        "current entry is a continuation slot");
  Check(s.FormCount >= 1, "no word forms");
  Check(Terminated(s.CurrentWord, sizeof s.CurrentWord), "current word not terminated");
  CheckDefinition(s.Definition);
}

// What a browse step does: the next or previous entry, its forms, its
// definition and the preview.
void Browse(const Dictionary& dict, LookUpState& s, BrowseDirection direction) {
  const int16_t slots = CandidateSlots(s);
  const int16_t next = StepEntry(s.CandidateBuffer, slots, s.CurrentEntry, direction);
  if (next < 0) return;
  Check(next < slots, "browse step outside the candidates");
  const char* head = s.CandidateBuffer + next * kSlotSize;
  Check(!IsContinuationSlot(head), "browse step onto a continuation slot");
  s.CurrentEntry = next;
  const int16_t available = static_cast<int16_t>(slots - next);
  s.FormCount = BuildForms(dict.endings, s, head, available, FormsFor::Display);
  SplitEntry(head, available, s.Definition);
  ExpandDefinition(s.Definition);
  CheckDefinition(s.Definition);
  BuildPreview(s);
  Check(Terminated(s.PreviewText, sizeof s.PreviewText), "preview not terminated");
  s.EntryCount = CountEntries(s.CandidateBuffer, slots);
}

void LookUpWord(const Dictionary& dict, LookUpState& s, const char* word) {
  std::memset(s.TypedWord, 0, sizeof s.TypedWord);
  std::strncpy(s.TypedWord, word, kTypedWordLength);
  LookUp(dict, s);
  CheckResult(s);
  if (CandidateSlots(s) == 0) return;
  BuildPreview(s);
  for (BrowseDirection direction :
       {BrowseDirection::Forward, BrowseDirection::Forward, BrowseDirection::Back,
        BrowseDirection::Back, BrowseDirection::Back}) {
    Browse(dict, s, direction);
  }
}

class CheckingListener : public ScanListener {
 public:
  explicit CheckingListener(int16_t capacity) : capacity_(capacity) {}
  void ShowHit(const char* currentWord, DefinitionBuffer& def) override {
    Check(Terminated(currentWord, static_cast<size_t>(capacity_)), "hit headword not terminated");
    CheckDefinition(def);
    // The page cuts a two-line hit at its split, as the window does.
    if (def.split != 0) def.text[def.split] = '\0';
    ++hits;
  }
  bool AbortAfterEntry() override { return false; }
  int hits = 0;

 private:
  int16_t capacity_;
};

void Scan(const Dictionary& dict, LookUpState& s, const char* text, bool wholeWord) {
  char searchText[kSearchTextCapacity] = {};
  std::strncpy(searchText, text, kSearchTextCapacity - 1);
  bool tookCurrentWord = false;
  CheckSearchText(searchText, s.CurrentWord, tookCurrentWord);
  Check(Terminated(searchText, sizeof searchText), "search text not terminated");
  if (searchText[0] == '\0') return;
  ScanBuffers buffers{s.CandidateBuffer, s.CurrentWord, kCurrentWordSize, s.Definition};
  CheckingListener listener(kCurrentWordSize);
  ScanPass(dict, buffers, searchText, wholeWord, listener);
  ClearLookUpState(s);
}

int FuzzDataFile(const uint8_t* data, size_t size) {
  auto file = std::make_unique<MemoryDataFile>(std::vector<uint8_t>(data, data + size));
  auto dict = std::make_unique<Dictionary>();
  int32_t badEntry = 0;
  const LoadResult result = LoadDictionary(*file, *dict, &badEntry);
  Check(LoadResultMessage(result) != nullptr, "no message for a load result");
  if (result != LoadResult::Loaded) {
    Check(dict->file == nullptr && dict->header.bucketCount == 0, "refused file left loaded");
    return 0;
  }

  // The headwords of the first entries, expanded, as a user would type them.
  std::vector<std::vector<char>> words;
  const uint32_t area = EntryAreaOffset(dict->header);
  for (int slot = 0, tried = 0; tried < kHeadwordsTried && slot < dict->header.slotCount; ++slot) {
    const size_t at = area + static_cast<size_t>(slot) * kSlotSize;
    if (at + kSlotSize > size) break;
    const char* head = reinterpret_cast<const char*>(data + at);
    if (IsContinuationSlot(head)) continue;
    std::vector<char> word(kSlotSize + 8, '\0');
    std::memcpy(word.data(), head, strnlen(head, kSlotSize - 1));
    ExpandPrefix(word.data());
    words.push_back(std::move(word));
    ++tried;
  }
  char typed[2][kTypedWordSize];
  char search[kSearchTextCapacity];
  LeadingField(data, size, 0, typed[0], sizeof typed[0]);
  LeadingField(data, size, 1, typed[1], sizeof typed[1]);
  LeadingField(data, size, 2, search, sizeof search);

  auto state = std::make_unique<LookUpState>();
  LookUpWord(*dict, *state, typed[0]);
  if (size > kCutByte && data[kCutByte] != 0) {
    file->bytes().resize(size * data[kCutByte] / 256);
  }
  for (const std::vector<char>& word : words) LookUpWord(*dict, *state, word.data());
  Scan(*dict, *state, search, false);
  LookUpWord(*dict, *state, typed[1]);
  Scan(*dict, *state, search, true);
  // An empty search line takes the last hit's headword.
  Scan(*dict, *state, "", true);
  return 0;
}

}  // namespace
}  // namespace pelu

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pelu::FuzzDataFile(data, size);
}
