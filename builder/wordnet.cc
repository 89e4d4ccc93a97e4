/*
 * Loads WordNet's database files from one directory into a WordNet object. The order of steps in
 * LoadWordNet matters: the data files give each synset its number, only then can pointers and
 * index lines, which name synsets by file offset, be turned into numbers, and the sense counts
 * need the lemmas that the index files create. The parsers take one line each and return false on
 * one they cannot read. The first error ends the load and leaves the object partly filled.
 */
#include "builder/wordnet.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "dictfile/data_file.h"

namespace pelu {
namespace {

// The order must match the values of PartOfSpeech: the loaders use the index here and the cast
// enum value interchangeably, as keys and as indexes into senses.
constexpr const char* kPosNames[kPartsOfSpeech] = {"noun", "verb", "adj", "adv"};

// Splits off the next space-separated field of line; empty at the end.
std::string_view NextField(std::string_view& line) {
  // Shortens the caller's view as it goes: "dog n 7" gives "dog" and leaves " n 7". A run of
  // spaces counts as one separator.
  size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  size_t end = line.find(' ');
  std::string_view field = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return field;
}

// The whole field must be a number that fits 32 bits: "12x" is refused. Since value may have been
// written even so, it must not be used after false.
bool ToNumber(std::string_view field, uint32_t& value, int base = 10) {
  if (field.empty()) return false;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value, base);
  return ec == std::errc() && end == field.data() + field.size();
}

std::string Unscore(std::string_view word) {
  std::string out(word);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

bool PosFromLetter(char letter, PartOfSpeech& pos) {
  switch (letter) {
    case 'n':
      pos = PartOfSpeech::kNoun;
      return true;
    case 'v':
      pos = PartOfSpeech::kVerb;
      return true;
    // Satellite adjectives ("s") stand in the same file as the other adjectives, so both letters
    // must give the same part of speech for offsets to be found.
    case 'a':
    case 's':
      pos = PartOfSpeech::kAdjective;
      return true;
    case 'r':
      pos = PartOfSpeech::kAdverb;
      return true;
    default:
      return false;
  }
}

// The callback cannot stop the walk, which is why the callers keep a flag and skip the rest after
// an error. The views point into text and die when it is read anew.
template <typename Fn>
void ForEachLine(const std::string& text, Fn fn) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    fn(std::string_view(text).substr(pos, end - pos));
    pos = end + 1;
  }
}

}  // namespace

int Lemma::TagCount() const {
  int total = 0;
  for (const auto& list : senses)
    for (const LemmaSense& sense : list) total += sense.tagCount;
  return total;
}

int Lemma::SenseCount() const {
  int total = 0;
  for (const auto& list : senses) total += static_cast<int>(list.size());
  return total;
}

// Takes the name with spaces, not underscores. The pointer leads into lemmas and does not outlive
// a new load.
const Lemma* WordNet::Find(std::string_view name) const {
  auto it = lemmaIndex.find(std::string(name));
  return it == lemmaIndex.end() ? nullptr : &lemmas[it->second];
}

bool ParseIndexLine(std::string_view line, IndexLine& out) {
  if (line.empty() || line[0] == ' ') return false;
  std::string_view lemma = NextField(line);
  std::string_view pos = NextField(line);
  uint32_t synset_count = 0, pointer_count = 0, value = 0;
  if (pos.size() != 1 || !PosFromLetter(pos[0], out.pos)) return false;
  if (!ToNumber(NextField(line), synset_count)) return false;
  if (!ToNumber(NextField(line), pointer_count)) return false;
  // The pointer symbols vary in number and must be skipped to reach the counts. In "dog n 2 1 @ 2
  // 1 00000010 00000020" two synsets and one pointer are announced, "@" is skipped, 2 and 1 are
  // the counts, and the two offsets follow.
  for (uint32_t i = 0; i < pointer_count; ++i) NextField(line);
  if (!ToNumber(NextField(line), value)) return false;  // sense count
  if (!ToNumber(NextField(line), value)) return false;  // tagged sense count
  out.lemma = Unscore(lemma);
  // The caller uses one IndexLine for all lines, so the offsets of the line before must go.
  out.offsets.clear();
  for (uint32_t i = 0; i < synset_count; ++i) {
    if (!ToNumber(NextField(line), value)) return false;
    out.offsets.push_back(value);
  }
  return true;
}

bool ParseDataLine(std::string_view line, DataLine& out) {
  if (line.empty() || line[0] == ' ') return false;
  size_t bar = line.find(" | ");
  std::string_view gloss =
      bar == std::string_view::npos ? std::string_view() : line.substr(bar + 3);
  // Cutting the fields at the bar keeps the parsing from running on into the gloss when a line has
  // too few of them.
  std::string_view fields = line.substr(0, bar);
  uint32_t word_count = 0;
  if (!ToNumber(NextField(fields), out.offset)) return false;
  NextField(fields);  // lexicographer file number
  std::string_view type = NextField(fields);
  if (type.size() != 1 || !PosFromLetter(type[0], out.synset.pos)) return false;
  // This count is hexadecimal, "0a" meaning ten words, while the pointer count further down is
  // decimal.
  if (!ToNumber(NextField(fields), word_count, 16) || word_count == 0) return false;
  out.synset.words.clear();
  for (uint32_t i = 0; i < word_count; ++i) {
    std::string_view word = NextField(fields);
    NextField(fields);  // lexical id
    if (word.empty()) return false;
    // Adjectives may carry a syntactic position mark: "galore(ip)".
    if (word.back() == ')') {
      size_t open = word.rfind('(');
      // The test for open > 0 keeps a word that begins with its bracket from being cut to nothing.
      if (open != std::string_view::npos && open > 0) word = word.substr(0, open);
    }
    out.synset.words.push_back(Unscore(word));
  }
  if (!ToNumber(NextField(fields), out.synset.pointerCount)) return false;
  out.synset.links.clear();
  out.pointers.clear();
  for (uint32_t i = 0; i < out.synset.pointerCount; ++i) {
    DataLine::Pointer pointer;
    std::string_view symbol = NextField(fields);
    uint32_t words = 0;
    if (symbol.empty() || !ToNumber(NextField(fields), pointer.offset)) return false;
    std::string_view pointer_pos = NextField(fields);
    std::string_view source_target = NextField(fields);
    if (pointer_pos.size() != 1 || !PosFromLetter(pointer_pos[0], pointer.pos)) return false;
    // Four hex digits hold two word numbers: "0102" is 0102h, so the source is word 1 and the
    // target word 2. "0000" gives zero for both, a link between the synsets as wholes.
    if (source_target.size() != 4 || !ToNumber(source_target, words, 16)) return false;
    pointer.symbol = std::string(symbol);
    pointer.sourceWord = static_cast<uint8_t>(words >> 8);
    pointer.targetWord = static_cast<uint8_t>(words & 0xFF);
    out.pointers.push_back(std::move(pointer));
  }
  while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r')) gloss.remove_suffix(1);
  // Whatever follows the pointers, such as the sentence frames of verbs, is left unread.
  out.synset.gloss = std::string(gloss);
  return true;
}

namespace {

// Synsets are keyed by part of speech and byte offset while loading.
using SynsetsByOffset = std::unordered_map<uint64_t, uint32_t>;

// The synsets of the data files, and the pointers of each, still by offset.
bool ReadSynsets(const std::string& dir, WordNet& wordnet, SynsetsByOffset& by_offset,
                 std::vector<std::vector<DataLine::Pointer>>& pointers, std::string& error) {
  std::string text;
  for (int p = 0; p < kPartsOfSpeech; ++p) {
    std::string path = dir + "/data." + kPosNames[p];
    if (!ReadWholeFile(path, text)) {
      error = "cannot read " + path;
      return false;
    }
    DataLine data;
    bool bad = false;
    ForEachLine(text, [&](std::string_view line) {
      if (line.empty() || line[0] == ' ' || bad) return;  // licence header
      if (!ParseDataLine(line, data)) {
        bad = true;
        error = path + ": cannot read line " + std::string(line.substr(0, 40));
        return;
      }
      // Offsets count within one file, so two files can share one; the part of speech in the upper
      // half keeps the keys apart. Index 1 with offset 5 gives 100000005h. The value is the size
      // before the push_back, which is the index the synset is about to get.
      by_offset[(static_cast<uint64_t>(p) << 32) | data.offset] =
          static_cast<uint32_t>(wordnet.synsets.size());
      wordnet.synsets.push_back(std::move(data.synset));
      // Pushed in step with synsets, so that pointers[s] belongs to synsets[s]; LinkPointers
      // relies on it.
      pointers.push_back(std::move(data.pointers));
    });
    if (bad) return false;
  }
  return true;
}

// Each synset's pointers as links to synsets.
bool LinkPointers(const SynsetsByOffset& by_offset,
                  std::vector<std::vector<DataLine::Pointer>>& pointers, WordNet& wordnet,
                  std::string& error) {
  // Runs after all data files are read, because a pointer may lead to a synset of another part of
  // speech.
  for (size_t s = 0; s < pointers.size(); ++s) {
    for (DataLine::Pointer& pointer : pointers[s]) {
      auto it = by_offset.find((static_cast<uint64_t>(pointer.pos) << 32) | pointer.offset);
      if (it == by_offset.end()) {
        error = "a pointer names a missing synset " + std::to_string(pointer.offset);
        return false;
      }
      // A usage link (";u") marks the synset as slang, obscene, an
      // ethnic slur or disparaging.
      if (pointer.symbol == ";u") wordnet.synsets[s].usages.push_back(it->second);
      // The symbol is moved away here, so the test for the usage link has to come before.
      wordnet.synsets[s].links.push_back(
          {std::move(pointer.symbol), it->second, pointer.sourceWord, pointer.targetWord});
    }
  }
  return true;
}

// The lemmas of the index files, with their senses in WordNet's order.
bool ReadIndexes(const std::string& dir, const SynsetsByOffset& by_offset,
                 std::map<std::string, Lemma>& lemmas, std::string& error) {
  std::string text;
  for (int p = 0; p < kPartsOfSpeech; ++p) {
    std::string path = dir + "/index." + kPosNames[p];
    if (!ReadWholeFile(path, text)) {
      error = "cannot read " + path;
      return false;
    }
    IndexLine index;
    bool bad = false;
    ForEachLine(text, [&](std::string_view line) {
      if (line.empty() || line[0] == ' ' || bad) return;
      if (!ParseIndexLine(line, index)) {
        bad = true;
        error = path + ": cannot read line " + std::string(line.substr(0, 40));
        return;
      }
      // A word found in several index files gets one Lemma, made at the first sight of it, with
      // its senses kept apart by part of speech.
      Lemma& lemma = lemmas[index.lemma];
      lemma.name = index.lemma;
      for (uint32_t offset : index.offsets) {
        auto it = by_offset.find((static_cast<uint64_t>(p) << 32) | offset);
        if (it == by_offset.end()) {
          bad = true;
          error = path + ": " + index.lemma + " names a missing synset";
          return;
        }
        // The order of the offsets is kept because ReadSenseCounts finds a sense by its position.
        lemma.senses[p].push_back({it->second, 0});
      }
    });
    if (bad) return false;
  }
  return true;
}

// Sense counts: "lemma%type:file:id:head:headid sense_number tagCount".
bool ReadSenseCounts(const std::string& dir, std::map<std::string, Lemma>& lemmas,
                     std::string& error) {
  std::string text;
  std::string path = dir + "/cntlist.rev";
  if (!ReadWholeFile(path, text)) {
    error = "cannot read " + path;
    return false;
  }
  ForEachLine(text, [&](std::string_view line) {
    std::string_view key = NextField(line);
    uint32_t sense = 0, count = 0;
    // Unlike the other readers, this one passes over lines it cannot use, including those for
    // words or senses that the index files lack; only an unreadable file is an error.
    if (!ToNumber(NextField(line), sense) || !ToNumber(NextField(line), count)) return;
    size_t percent = key.find('%');
    if (percent == std::string_view::npos || percent + 1 >= key.size()) return;
    PartOfSpeech pos;
    // Indexed by the digit after "%", with the first letter only filling place 0. For
    // "dog%1:05:00:: 1 42" the digit 1 picks "n", and sense 1 of the noun, at index 0, gains 42.
    const char kTypes[] = "0nvars";
    char digit = key[percent + 1];
    if (digit < '1' || digit > '5' || !PosFromLetter(kTypes[digit - '0'], pos)) return;
    // Lemmas are stored with spaces, so the underscores of the key must go before the search.
    auto it = lemmas.find(Unscore(key.substr(0, percent)));
    if (it == lemmas.end()) return;
    auto& senses = it->second.senses[static_cast<int>(pos)];
    if (sense >= 1 && sense <= senses.size()) senses[sense - 1].tagCount += static_cast<int>(count);
  });
  return true;
}

// The irregular forms of the exception lists, with their base forms.
bool ReadExceptions(const std::string& dir, WordNet& wordnet, std::string& error) {
  std::string text;
  for (int p = 0; p < kPartsOfSpeech; ++p) {
    std::string path = dir + "/" + kPosNames[p] + ".exc";
    if (!ReadWholeFile(path, text)) {
      error = "cannot read " + path;
      return false;
    }
    ForEachLine(text, [&](std::string_view line) {
      std::string_view form = NextField(line);
      if (form.empty()) return;
      // One form may have several bases: a line "axes ax axis" gives the pairs axes, ax and axes,
      // axis.
      for (std::string_view base = NextField(line); !base.empty(); base = NextField(line))
        wordnet.exceptions[p].emplace_back(Unscore(form), Unscore(base));
    });
  }
  return true;
}

}  // namespace

bool LoadWordNet(const std::string& dir, WordNet& wordnet, std::string& error) {
  // Clears what an earlier load left, since the readers below only append.
  wordnet = WordNet();
  SynsetsByOffset by_offset;
  std::vector<std::vector<DataLine::Pointer>> pointers;
  if (!ReadSynsets(dir, wordnet, by_offset, pointers, error) ||
      !LinkPointers(by_offset, pointers, wordnet, error))
    return false;
  // A sorted map, so lemmas come out in the order of their names and get the same numbers on each
  // load of the same files.
  std::map<std::string, Lemma> lemmas;
  if (!ReadIndexes(dir, by_offset, lemmas, error) || !ReadSenseCounts(dir, lemmas, error))
    return false;
  wordnet.lemmas.reserve(lemmas.size());
  for (auto& [name, lemma] : lemmas) {
    // The number is taken before the push_back, so it is the index the lemma gets.
    wordnet.lemmaIndex[name] = static_cast<uint32_t>(wordnet.lemmas.size());
    wordnet.lemmas.push_back(std::move(lemma));
  }
  return ReadExceptions(dir, wordnet, error);
}

}  // namespace pelu
