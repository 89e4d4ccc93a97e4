#include "builder/inflection.h"

#include <gtest/gtest.h>

namespace pelu {
namespace {

struct Fixture {
  WordNet wordnet;
  WordLevels levels;

  Fixture() {
    for (const char* w :
         {"cats",    "walks",    "walked",  "walking", "stops",   "stopped", "stopping", "carries",
          "carried", "carrying", "puts",    "putted",  "putting", "mans",    "maned",    "manned",
          "manning", "bigger",   "biggest", "setter",  "sets",    "setting", "sews",     "sewed",
          "sewing",  "bed",      "seed",    "sees",    "seeing",  "buses",   "boxes",    "creams",
          "wins",    "wined",    "winning", "sits",    "sited",   "sitting", "women",    "humans",
          "cameras", "brothers", "womans"})
      levels.AddWord(w, 50);
    levels.AddWord("womans", 80);
    wordnet.exceptions[0] = {{"camerae", "camera"}, {"brethren", "brother"}, {"children", "child"}};
    wordnet.exceptions[1] = {
        {"sewn", "sew"}, {"saw", "see"}, {"seen", "see"}, {"won", "win"}, {"sat", "sit"}};
    // "wine" and "site" are verbs, so "wined" and "sited" are their pasts.
    for (const char* verb : {"wine", "site", "win", "sit"}) {
      Lemma lemma;
      lemma.name = verb;
      lemma.senses[static_cast<int>(PartOfSpeech::kVerb)].push_back({0, 0});
      wordnet.lemmas.push_back(lemma);
    }
    wordnet.exceptions[2] = {{"bigger", "big"}, {"biggest", "big"}};
  }

  std::vector<std::string> Forms(const char* word, std::initializer_list<PartOfSpeech> parts) {
    Lemma lemma;
    lemma.name = word;
    for (PartOfSpeech p : parts) lemma.senses[static_cast<int>(p)].push_back({0, 0});
    Inflector inflector(wordnet, levels);
    std::vector<std::string> out;
    for (const WordForm& f : inflector.FormsOf(lemma)) out.push_back(f.word);
    return out;
  }
};

TEST(Inflector, RegularAndIrregularForms) {
  Fixture f;
  using P = PartOfSpeech;
  struct Case {
    const char* word;
    std::initializer_list<PartOfSpeech> parts;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"cat", {P::kNoun}, {"cats"}},
      {"walk", {P::kNoun, P::kVerb}, {"walks", "walked", "walking"}},
      {"stop", {P::kVerb}, {"stops", "stopped", "stopping"}},
      {"carry", {P::kVerb}, {"carries", "carried", "carrying"}},
      // The past of "put" is "put": "putted" is the golfer's word.
      {"put", {P::kVerb}, {"puts", "putting"}},
      // One syllable doubles: "manned", not "maned".
      {"man", {P::kVerb}, {"mans", "manned", "manning"}},
      {"big", {P::kAdjective}, {"bigger", "biggest"}},
      // "setter" alone is no comparative.
      {"set", {P::kAdjective}, {}},
      // Regular beside irregular, but "bed" and "seed" are not forms of "be", "see".
      {"sew", {P::kVerb}, {"sews", "sewed", "sewn", "sewing"}},
      {"see", {P::kVerb}, {"sees", "saw", "seen", "seeing"}},
      {"bus", {P::kNoun}, {"buses"}},
      {"ice cream", {P::kNoun}, {"ice creams"}},
      {"bill of fare", {P::kNoun}, {}},
      // A regular "-ed" word that is another verb's past is no form of this one.
      {"win", {P::kVerb}, {"wins", "won", "winning"}},
      {"sit", {P::kVerb}, {"sits", "sat", "sitting"}},
      // "-man" makes "-men"; the regular plural stands beside an irregular one.
      {"woman", {P::kNoun}, {"women"}},
      {"human", {P::kNoun}, {"humans"}},
      {"camera", {P::kNoun}, {"cameras", "camerae"}},
      {"brother", {P::kNoun}, {"brothers", "brethren"}},
      {"child", {P::kNoun}, {"children"}},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Forms(c.word, c.parts), c.want) << c.word;
}

}  // namespace
}  // namespace pelu
