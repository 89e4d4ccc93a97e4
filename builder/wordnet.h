// Reads a WordNet 3.0 database as installed in one directory: the index and
// data files of the four parts of speech, the exception lists and the sense
// counts of cntlist.rev.
#ifndef PELU_BUILDER_WORDNET_H_
#define PELU_BUILDER_WORDNET_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pelu {

// Parts of speech in WordNet's order; satellite adjectives count as adjectives.
enum class PartOfSpeech : uint8_t { kNoun = 0, kVerb = 1, kAdjective = 2, kAdverb = 3 };
inline constexpr int kPartsOfSpeech = 4;

// One of WordNet's pointers from a synset, or from one of its words, to
// another synset or to one word of it.
struct SynsetLink {
  std::string symbol;      // WordNet's pointer symbol: "!", "@", "@i", "&", "^", "+", ...
  uint32_t target = 0;     // index into WordNet::synsets
  uint8_t sourceWord = 0;  // 1-based word of this synset, 0 for the whole synset
  uint8_t targetWord = 0;  // 1-based word of the target, 0 for the whole synset
};

struct Synset {
  PartOfSpeech pos = PartOfSpeech::kNoun;
  // The synset's words as WordNet spells them, underscores made spaces and
  // adjective position marks such as "(a)" removed.
  std::vector<std::string> words;
  std::string gloss;  // the whole gloss: definitions and quoted examples
  // The links WordNet draws from it to other synsets and words (kinds of
  // it, parts, derived words, opposites): how central a sense it is.
  uint32_t pointerCount = 0;
  std::vector<SynsetLink> links;  // in file order
  // The synsets of the usages it is marked with (WordNet's ";u" links:
  // slang, obscenity, ethnic slur, disparagement).
  std::vector<uint32_t> usages;
};

struct LemmaSense {
  uint32_t synset = 0;  // index into WordNet::synsets
  int tagCount = 0;     // times this sense was tagged in the sense-tagged corpus
};

struct Lemma {
  std::string name;  // lower case, words separated by spaces
  // Senses of each part of speech in WordNet's order (most frequent first).
  std::vector<LemmaSense> senses[kPartsOfSpeech];
  int TagCount() const;
  int SenseCount() const;
};

struct WordNet {
  std::vector<Synset> synsets;
  std::vector<Lemma> lemmas;  // sorted by name
  std::unordered_map<std::string, uint32_t> lemmaIndex;
  // Exception lists: inflected form to base forms, per part of speech, in
  // file order.  Spaces stand for WordNet's underscores.
  std::vector<std::pair<std::string, std::string>> exceptions[kPartsOfSpeech];

  const Lemma* Find(std::string_view name) const;
};

// Loads the database from dir; false with a message in error when a file is
// missing or malformed.
bool LoadWordNet(const std::string& dir, WordNet& wordnet, std::string& error);

// Parsers of single lines, exposed for tests.  Both return false on a line
// they cannot read.
struct IndexLine {
  std::string lemma;
  PartOfSpeech pos;
  std::vector<uint32_t> offsets;
};
bool ParseIndexLine(std::string_view line, IndexLine& out);
struct DataLine {
  uint32_t offset;
  Synset synset;
  // The pointers as the line gives them; LoadWordNet resolves them into
  // synset.links.
  struct Pointer {
    std::string symbol;
    uint32_t offset;
    PartOfSpeech pos;
    uint8_t sourceWord, targetWord;
  };
  std::vector<Pointer> pointers;
};
bool ParseDataLine(std::string_view line, DataLine& out);

}  // namespace pelu

#endif  // PELU_BUILDER_WORDNET_H_
