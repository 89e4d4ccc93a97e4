/*
 * Turns a data file's bytes into a searchable database and reads single entries back out of it.
 * OpenDatabase reads the file and hands its bytes to DatabaseFromBytes, which loads the
 * dictionary, points entrySlots into those bytes, builds the headword index and then obtains the
 * suggestions index. ReadEntryAt later goes from a slot number straight into the same bytes, so
 * they must stay in place as long as the database is used.
 */
#include "dictserver/database.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dictfile/code_page.h"
#include "dictfile/data_file.h"
#include "dictfile/definition.h"
#include "dictfile/entry.h"
#include "lookup/capitalise.h"
#include "lookup/word_forms.h"
#include "soundkey/prefix_code.h"
#include "suggest/index_file.h"

namespace pelu {
namespace {

// An entry takes at most three slots.
constexpr int16_t kMaxEntrySlots = 3;

// slot must not exceed slotCount, or the unsigned subtraction wraps and the result is 3. With 10
// slots, slot 5 gives 3 and slot 9 gives 1.
int16_t SlotsFrom(const Database& db, uint32_t slot) {
  const uint32_t left = db.dict.header.slotCount - slot;
  return static_cast<int16_t>(left < kMaxEntrySlots ? left : kMaxEntrySlots);
}

const char* HeadAt(const Database& db, uint32_t slot) { return db.entrySlots + slot * kSlotSize; }

// The headword as the results panel shows it, as the preview line builds it.
std::string ShownHeadword(const char* head, int16_t slots) {
  // A head that fills its whole slot has no terminator, so the copy is bounded by strnlen and the
  // zeroed tail ends the string.
  char word[kSlotSize + 8] = {};
  std::memcpy(word, head, strnlen(head, kSlotSize));
  ExpandPrefix(word);
  const int16_t type =
      EntryCapitalisation(head, slots, DefinitionStart(head, slots), SlotExtent(head, slots));
  if (type != 0) Capitalise(word, type, 1);
  return word;
}

void BuildIndex(Database& db) {
  const uint32_t total = db.dict.header.slotCount;
  for (uint32_t slot = 0; slot < total; ++slot) {
    const char* head = HeadAt(db, slot);
    if (IsContinuationSlot(head)) continue;
    std::string shown = ShownHeadword(head, SlotsFrom(db, slot));
    std::string lower = Lowered(shown);
    db.headwords.push_back({slot, std::move(shown), std::move(lower)});
  }
  // sorted holds positions in headwords, not slot numbers. Stable sorting keeps file order among
  // headwords that differ only in ASCII case.
  db.sorted.resize(db.headwords.size());
  for (uint32_t i = 0; i < db.sorted.size(); ++i) db.sorted[i] = i;
  std::stable_sort(db.sorted.begin(), db.sorted.end(), [&db](uint32_t a, uint32_t b) {
    return db.headwords[a].lower < db.headwords[b].lower;
  });
}

}  // namespace

bool BytesFile::Seek(uint32_t offset) {
  offset_ = offset;
  return true;
}

int32_t BytesFile::Read(void* dest, int32_t size) {
  // Reading at or past the end gives 0, which is why Seek can accept any offset. With 10 bytes
  // held and the offset at 8, a request for 4 copies 2 and the next one returns 0.
  if (size <= 0 || offset_ >= bytes_.size()) return 0;
  const size_t n = std::min(static_cast<size_t>(size), bytes_.size() - offset_);
  std::memcpy(dest, bytes_.data() + offset_, n);
  offset_ += n;
  return static_cast<int32_t>(n);
}

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::unique_ptr<Database> DatabaseFromBytes(std::string_view name, std::string_view fileName,
                                            std::vector<uint8_t> bytes, std::string& error,
                                            const char* indexPath) {
  auto db = std::make_unique<Database>();
  db->name = name;
  db->fileName = fileName;
  // file refers to this member, so the bytes must be in place before LoadDictionary reads through
  // it.
  db->bytes = std::move(bytes);
  const LoadResult loaded = LoadDictionary(db->file, db->dict);
  if (loaded != LoadResult::Loaded) {
    error = LoadResultMessage(loaded);
    return nullptr;
  }
  // Set before BuildIndex, which finds each head through this pointer.
  db->entrySlots =
      reinterpret_cast<const char*>(db->bytes.data()) + EntryAreaOffset(db->dict.header);
  BuildIndex(*db);
  // Any result other than Loaded, like a null indexPath, falls through to building the index in
  // memory, so an unusable index file costs time but does not fail the load.
  const bool mapped = indexPath != nullptr &&
                      LoadIndexFile(db->dict, indexPath, *db->suggestions, kAnyVocabulary) ==
                          IndexFileResult::Loaded;
  if (!mapped && BuildSuggestIndex(db->dict, *db->suggestions) != SuggestIndexResult::Built) {
    error = "the entry area cannot be read";
    return nullptr;
  }
  return db;
}

std::unique_ptr<Database> OpenDatabase(std::string_view name, const char* path,
                                       std::string& error) {
  PosixDataFile file;
  if (!file.Open(path)) {
    error = "cannot open";
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) {
    error = "cannot read";
    return nullptr;
  }
  const char* slash = std::strrchr(path, '/');
  return DatabaseFromBytes(name, slash != nullptr ? slash + 1 : path, std::move(bytes), error,
                           IndexFilePath(path).c_str());
}

std::string DatabaseDescription(const Database& db) {
  if (db.ownDictionary || std::strcmp(db.dict.sourceName, kWordNetSource) == 0) {
    return kDictionaryTitle;
  }
  if (db.dict.sourceName[0] != '\0') {
    return std::string("Custom dictionary from ") + db.dict.sourceName;
  }
  return "Custom dictionary " + db.fileName;
}

EntryText ReadEntry(const Dictionary& dict, LookUpState& state, const char* head,
                    int16_t slotsAvailable) {
  EntryText e;
  const int16_t count = BuildForms(dict.endings, state, head, slotsAvailable, FormsFor::Display);
  const char* p = state.FormList;
  // FormList holds count strings end to end, each with its own terminator. For "cat\0cats\0" and a
  // count of 2, the first pass takes "cat" as the headword and moves p on by 4, and the second
  // adds "cats" to forms. The strings are copied, so the result does not depend on state
  // afterwards.
  for (int16_t i = 0; i < count; ++i) {
    if (i == 0) {
      e.headword = p;
    } else {
      e.forms.emplace_back(p);
    }
    p += std::strlen(p) + 1;
  }
  DefinitionBuffer def;
  SplitEntry(head, slotsAvailable, def);
  ExpandDefinition(def);
  // Stored in the window's character set; DICT speaks UTF-8.
  e.definition = CodePageToUtf8(def.text);
  return e;
}

EntryText ReadEntryAt(const Database& db, LookUpState& state, uint32_t slot) {
  return ReadEntry(db.dict, state, HeadAt(db, slot), SlotsFrom(db, slot));
}

}  // namespace pelu
