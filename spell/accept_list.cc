/*
 * Builds and reads a hash table that leads from the folded form of a word to the listed spellings
 * with that fold. BuildAcceptList makes the bytes; Open and OpenBytes hand such bytes to Read,
 * which checks them and points table_ and text_ into them without copying. Spellings probes the
 * table in the way the builder filled it, so hash, folding and slot step have to agree on both
 * sides. Until a Read succeeds, slots_ is 0 and lookups find nothing.
 */
#include "spell/accept_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace pelu::spell {
namespace {

// The file (all numbers little-endian 32-bit):
//   magic "PELUSPL1", count of spellings, slots (a power of two), text bytes,
//   a zero word; then slots numbers, each 0 for an empty slot or 1 + the
//   offset in the text of a group's first spelling; then the text: every
//   spelling and a newline, sorted by fold and then by bytes.
uint32_t Hash(std::string_view fold) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : fold) h = (h ^ c) * 16777619u;
  return h;
}

void PutWord(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

uint32_t GetWord(const unsigned char* p) {
  // The top byte is widened first, since p[3] << 24 as an int would reach the sign bit for bytes
  // from 0x80 up.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Whether spelling folds to fold (FoldCase), without making the fold.
bool FoldsTo(std::string_view spelling, std::string_view fold) {
  if (spelling.size() != fold.size()) return false;
  for (size_t i = 0; i < spelling.size(); ++i) {
    unsigned char c = spelling[i];
    if (c >= 'A' && c <= 'Z') {
      c += 32;
    } else if (c == 0xC3 && i + 1 < spelling.size()) {
      // The lead byte C3 is compared here and its second byte below, so i moves over both. C3 89
      // folds to C3 A9, as 0x89 + 32 is 0xA9; 97 is the multiplication sign, which has no lower
      // case.
      if (fold[i] != static_cast<char>(c)) return false;
      unsigned char next = spelling[++i];
      if (next >= 0x80 && next <= 0x9E && next != 0x97) next += 32;
      if (static_cast<unsigned char>(fold[i]) != next) return false;
      continue;
    }
    if (static_cast<unsigned char>(fold[i]) != c) return false;
  }
  return true;
}

}  // namespace

// Folding rewrites bytes in place and keeps the length, on which Spellings relies when it steps
// through a group. FoldsTo and Speller::Look repeat these rules and have to change along with
// them.
std::string FoldCase(std::string_view word) {
  std::string out(word);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = out[i];
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      const unsigned char next = out[i + 1];
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 32);
      ++i;
    }
  }
  return out;
}

std::string AcceptListPathBeside(const std::string& lexiconPath) {
  const size_t slash = lexiconPath.rfind('/');
  return (slash == std::string::npos ? std::string() : lexiconPath.substr(0, slash + 1)) +
         kAcceptListFileName;
}

std::string BuildAcceptList(std::vector<std::string> spellings) {
  std::erase_if(spellings, [](const std::string& s) {
    return s.empty() || s.size() > kMaxListedWord || s.find('\n') != std::string::npos;
  });
  std::vector<std::pair<std::string, std::string>> sorted;
  sorted.reserve(spellings.size());
  for (std::string& s : spellings) sorted.emplace_back(FoldCase(s), std::move(s));
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

  // Sized by spellings, though only a distinct fold takes a slot: 9 spellings ask for 18, so 16
  // doubles to 32. The free slots are what ends a probe for an unlisted word.
  uint32_t slots = 16;
  while (slots < sorted.size() * 2) slots *= 2;  // at most half full
  std::vector<uint32_t> table(slots, 0);
  std::string text;
  for (size_t i = 0; i < sorted.size(); ++i) {
    // Sorting has put equal folds side by side, so a change of fold marks the first spelling of a
    // group, the one that gets a slot. The 1 added to its offset keeps offset 0 apart from an
    // empty slot.
    if (i == 0 || sorted[i].first != sorted[i - 1].first) {
      uint32_t slot = Hash(sorted[i].first) & (slots - 1);
      while (table[slot] != 0) slot = (slot + 1) & (slots - 1);
      table[slot] = static_cast<uint32_t>(text.size()) + 1;
    }
    text += sorted[i].second;
    text += '\n';
  }
  std::string out(kAcceptListMagic, sizeof kAcceptListMagic);
  PutWord(out, static_cast<uint32_t>(sorted.size()));
  PutWord(out, slots);
  PutWord(out, static_cast<uint32_t>(text.size()));
  PutWord(out, 0);
  for (uint32_t value : table) PutWord(out, value);
  return out + text;
}

// Views that Spellings returned from a mapped file end with the mapping.
AcceptList::~AcceptList() { UnmapGuarded(mapping_); }

bool AcceptList::Open(const std::string& path, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st;
  const bool mapped = fstat(fd, &st) == 0 && st.st_size > 0 &&
                      MapGuarded(fd, static_cast<size_t>(st.st_size), mapping_);
  close(fd);
  if (!mapped) {
    error = path + ": cannot be read as an accept list";
    return false;
  }
  bytes_ = std::string_view(static_cast<const char*>(mapping_.data), mapping_.size);
  if (!Read(error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool AcceptList::OpenBytes(std::string_view bytes, std::string& error) {
  bytes_ = bytes;
  return Read(error);
}

bool AcceptList::Read(std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
  if (bytes_.size() < kAcceptListHeaderSize ||
      std::memcmp(p, kAcceptListMagic, sizeof kAcceptListMagic) != 0) {
    error = "not a Pelu accept list";
    return false;
  }
  const uint32_t count = GetWord(p + 8), slots = GetWord(p + 12), textSize = GetWord(p + 16);
  // In 64 bits, because 2^30 slots times 4 would wrap to 0 in 32 bits and spoil the size check
  // below.
  const uint64_t tableSize = static_cast<uint64_t>(slots) * 4;
  if (slots == 0 || (slots & (slots - 1)) != 0 || count > slots ||
      kAcceptListHeaderSize + tableSize + textSize != bytes_.size() ||
      (textSize > 0 && bytes_.back() != '\n')) {
    error = "accept list damaged";
    return false;
  }
  // Set only after the checks have passed. With 32 slots the table takes 128 bytes and the text
  // starts at byte 152.
  count_ = count;
  slots_ = slots;
  table_ = p + kAcceptListHeaderSize;
  text_ = bytes_.substr(kAcceptListHeaderSize + tableSize);
  return true;
}

std::string_view AcceptList::Spellings(std::string_view fold) const {
  if (slots_ == 0 || fold.empty() || fold.size() > kMaxListedWord) return {};
  const size_t step = fold.size() + 1;
  uint32_t slot = Hash(fold) & (slots_ - 1);
  // A damaged table might have no empty slot: never look at more than all.
  for (uint32_t probes = 0; probes < slots_; ++probes, slot = (slot + 1) & (slots_ - 1)) {
    const uint32_t value = GetWord(table_ + 4 * static_cast<size_t>(slot));
    if (value == 0) return {};
    const size_t first = value - 1;
    // A spelling of the fold has its length: the newline after it tells.
    size_t at = first;
    while (at + fold.size() < text_.size() && text_[at + fold.size()] == '\n' &&
           FoldsTo(text_.substr(at, fold.size()), fold))
      at += step;
    // No match at first means that the slot holds another fold, so the probe goes on. For the fold
    // "polish", Polish and polish take 7 bytes each with their newlines, which makes a view of 14
    // bytes.
    if (at > first) return text_.substr(first, at - first);
  }
  return {};
}

void AcceptList::ForEachSpelling(std::string_view fold,
                                 const std::function<bool(std::string_view)>& take) const {
  const std::string_view group = Spellings(fold);
  for (size_t at = 0; at < group.size(); at += fold.size() + 1)
    if (take(group.substr(at, fold.size()))) return;
}

}  // namespace pelu::spell
