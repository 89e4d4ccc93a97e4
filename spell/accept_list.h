// The accept list: every spelling the checker takes as a word, in a file
// built beside the lexicon (PELU.spl, doc/spelling.md) and mapped, so that
// a check starts without reading any word list.  Spellings are grouped by
// their folded form (FoldCase) and found by an open-addressing hash table
// over the folds.
#ifndef PELU_SPELL_ACCEPT_LIST_H_
#define PELU_SPELL_ACCEPT_LIST_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "suggest/guarded_mapping.h"

namespace pelu::spell {

inline constexpr char kAcceptListFileName[] = "PELU.spl";
inline constexpr char kAcceptListMagic[8] = {'P', 'E', 'L', 'U', 'S', 'P', 'L', '1'};
inline constexpr size_t kAcceptListHeaderSize = 24;
// The longest spelling the list holds, in bytes.
inline constexpr size_t kMaxListedWord = 64;

// Lower case for A to Z and for the capitals of Latin-1 (UTF-8 C3 80 to
// C3 9E); every other byte as it is.
std::string FoldCase(std::string_view word);

// The accept list beside the lexicon at lexiconPath.
std::string AcceptListPathBeside(const std::string& lexiconPath);

// The file's bytes for spellings (any order, duplicates allowed; spellings
// that are empty, longer than kMaxListedWord or hold a newline are left out).
// The same spellings give the same bytes.
std::string BuildAcceptList(std::vector<std::string> spellings);

class AcceptList {
 public:
  AcceptList() = default;
  AcceptList(const AcceptList&) = delete;
  AcceptList& operator=(const AcceptList&) = delete;
  ~AcceptList();

  // Maps the file at path; false with error when it is not an accept list.
  bool Open(const std::string& path, std::string& error);
  // Reads the list from bytes the caller keeps (for tests).
  bool OpenBytes(std::string_view bytes, std::string& error);

  // The listed spellings whose fold is fold (FoldCase): each followed by a
  // newline, all of fold's length; empty when there is none.
  std::string_view Spellings(std::string_view fold) const;
  // Calls take for each of them until it returns true.
  void ForEachSpelling(std::string_view fold,
                       const std::function<bool(std::string_view)>& take) const;
  uint32_t size() const { return count_; }

 private:
  bool Read(std::string& error);

  GuardedMapping mapping_;
  std::string_view bytes_;
  uint32_t count_ = 0, slots_ = 0;
  const unsigned char* table_ = nullptr;
  std::string_view text_;
};

}  // namespace pelu::spell

#endif  // PELU_SPELL_ACCEPT_LIST_H_
