// One database the server offers: a data file read whole into memory, the
// dictionary loaded from it, and an index of its headwords for the match
// strategies that compare spellings.
#ifndef PELU_DICTSERVER_DATABASE_H_
#define PELU_DICTSERVER_DATABASE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictfile/data_file.h"
#include "dictfile/dictionary.h"
#include "lexicon/lexicon.h"
#include "lookup/look_up_state.h"
#include "suggest/suggest.h"

namespace pelu {

// The description of the program's own dictionary, as its window is titled.
inline constexpr char kDictionaryTitle[] = "Pelu Dictionary - Alpha Edition";
// The source that pelu-mkdict's WordNet build names in the file.
inline constexpr char kWordNetSource[] = "WordNet 3.0";

struct IndexedHeadword {
  uint32_t slot;      // its entry's head slot in the entry area
  std::string shown;  // as displayed: prefix expanded, capitals put in
  std::string lower;  // shown in lower case, for comparing with what clients send
};

// A read-only view of bytes held elsewhere: a database's file, and a scan's
// own reader of it (whose offset moves independently).
class BytesFile : public DataFile {
 public:
  explicit BytesFile(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool Seek(uint32_t offset) override;
  int32_t Read(void* dest, int32_t size) override;
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
  void Close() override {}

 private:
  const std::vector<uint8_t>& bytes_;
  size_t offset_ = 0;
};

struct Database {
  std::string name;            // what clients name it by
  std::string description;     // one line for SHOW DB
  std::string fileName;        // the data file's name without its directory
  bool ownDictionary = false;  // the program's own PELU.dat
  std::vector<uint8_t> bytes;  // the whole data file
  BytesFile file{bytes};
  Dictionary dict;
  const char* entrySlots = nullptr;        // slot 0, inside bytes
  std::vector<IndexedHeadword> headwords;  // in file order
  std::vector<uint32_t> sorted;            // headwords' indexes by lower, then file order
  std::unique_ptr<SuggestIndex> suggestions = std::make_unique<SuggestIndex>();
  // Set for the lexicon, which DEFINE and MATCH read instead
  // (dictserver/lexicon_database.h); the data file and indexes stay empty.
  std::unique_ptr<Lexicon> lexicon;
};

// Reads the data file at path whole and loads it, with the suggestions index
// saved beside it when there is one.  On failure returns null
// and sets error to a few words on why ("cannot open", or why the file was
// refused).
std::unique_ptr<Database> OpenDatabase(std::string_view name, const char* path, std::string& error);

// The same over bytes already in memory; fileName is what SHOW INFO names.
// The suggestions index is mapped from indexPath when that file was made
// from this dictionary (suggest/index_file.h), else built here.
std::unique_ptr<Database> DatabaseFromBytes(std::string_view name, std::string_view fileName,
                                            std::vector<uint8_t> bytes, std::string& error,
                                            const char* indexPath = nullptr);

// SHOW DB's line for a database: the dictionary's title for the program's
// own and for any data file built from WordNet; for a dictionary of one's
// own, "Custom dictionary from" the source the file names, else
// "Custom dictionary" and its file name.
std::string DatabaseDescription(const Database& db);

// An entry as a reader wants it.
struct EntryText {
  std::string headword;            // as displayed
  std::string definition;          // expanded, on one line
  std::vector<std::string> forms;  // the further word forms, as displayed
};

// The entry whose head slot is at head, with slotsAvailable whole slots from
// it on (dictfile/entry.h); state is working room for the word forms.
EntryText ReadEntry(const Dictionary& dict, LookUpState& state, const char* head,
                    int16_t slotsAvailable);

// The same for the entry at a head slot of the database's entry area.
EntryText ReadEntryAt(const Database& db, LookUpState& state, uint32_t slot);

// ASCII letters lowered; every other byte unchanged.
std::string Lowered(std::string_view text);

}  // namespace pelu

#endif  // PELU_DICTSERVER_DATABASE_H_
