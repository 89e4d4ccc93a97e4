// Writes the lexicon file from its content.  The content is made by
// pelu-mkdict from WordNet (tools/mkdict/lexicon_source.h); the writer only
// stores it, in an order fixed by the content itself, so that the same
// content always gives the same bytes.
#ifndef PELU_LEXICON_LEXICON_WRITER_H_
#define PELU_LEXICON_LEXICON_WRITER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "lexicon/schema.h"

namespace pelu {

// A link from a synset, or from one of its words, to another synset or one
// of its words: "antonym", "hypernym", "instance", "similar", "also",
// "derivation".
struct LexiconLink {
  std::string kind;
  uint32_t target = 0;  // 1-based synset number
  int sourceWord = 0;   // 1-based word of the synset, 0 for all of it
  int targetWord = 0;   // 1-based word of the target, 0 for all of it
};

struct LexiconSynset {
  int pos = kLexiconNoun;
  std::vector<std::string> words;  // as WordNet spells them, capitals kept
  std::string gloss;               // the definitions, without the examples
  std::vector<std::string> examples;
  std::vector<LexiconLink> links;
};

struct LexiconSense {
  int pos = kLexiconNoun;
  uint32_t synset = 0;  // 1-based synset number
  int tagCount = 0;
};

struct LexiconLemma {
  std::string word;                  // lower case, spaces between words
  int rank = 0;                      // place in the word-frequency list, 0 when not in it
  std::vector<LexiconSense> senses;  // per part of speech in WordNet's order
};

struct LexiconForm {
  std::string form;   // lower case
  std::string lemma;  // a word of LexiconContent::lemmas
  int pos = kLexiconNoun;
  bool irregular = false;  // from WordNet's exception lists
  int rank = 0;            // the form's own place in the word-frequency list, 0 when not in it
};

struct LexiconContent {
  std::vector<LexiconSynset> synsets;  // synset n is synsets[n - 1]
  std::vector<LexiconLemma> lemmas;    // any order; stored sorted by word
  std::vector<LexiconForm> forms;      // any order; stored sorted, without repeats
};

// Writes content to path: built in a temporary file beside it and renamed
// into place when complete.  False with error set when it cannot be written
// or the content names a lemma or synset it does not hold.
bool WriteLexicon(const LexiconContent& content, const std::string& path, std::string& error);

// "gloss; \"example\"; \"another\"" as WordNet writes a gloss: the text
// without the quoted examples, and the examples without their quotes.
void SplitGloss(const std::string& whole, std::string& gloss, std::vector<std::string>& examples);

}  // namespace pelu

#endif  // PELU_LEXICON_LEXICON_WRITER_H_
