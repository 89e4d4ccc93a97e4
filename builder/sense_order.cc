#include "builder/sense_order.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "builder/spelling_variants.h"

namespace pelu {
namespace {

// The times a sense was tagged under another spelling of the lemma in the
// same synset ("color" for "colour").
int VariantTags(const WordNet& wordnet, const Lemma& lemma, const LemmaSense& sense) {
  int best = 0;
  for (const std::string& word : wordnet.synsets[sense.synset].words) {
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!SpellingVariants(lemma.name, lower)) continue;
    auto it = wordnet.lemmaIndex.find(lower);
    if (it == wordnet.lemmaIndex.end()) continue;
    for (const auto& senses : wordnet.lemmas[it->second].senses)
      for (const LemmaSense& other : senses)
        if (other.synset == sense.synset) best = std::max(best, other.tagCount);
  }
  return best;
}

// The senses of a lemma in the order a reader expects them: by how often
// each was tagged, across the parts of speech, weighed by how central the
// sense is in WordNet (the links it has: kinds, parts, derived words), so
// that the sense the language is built around leads one tagged a little
// more often ("cell" the unit of life before "any small compartment",
// "back" the body part before the adverb); untagged senses after them in
// WordNet's order (its first senses first, the part of speech with more
// senses first).  A lemma tagged too seldom to tell its senses apart,
// beside another spelling of it that was tagged ("colour", once, beside
// "color"), takes the other spelling's tags.
std::vector<LemmaSense> SensesByUse(const WordNet& wordnet, const Lemma& lemma) {
  int own_tags = 0;
  for (const auto& senses : lemma.senses)
    for (const LemmaSense& sense : senses) own_tags += sense.tagCount;
  const bool tagged = own_tags >= kFewTagsToTell;
  struct Ranked {
    LemmaSense sense;
    size_t rank;  // within its part of speech
    size_t partSize;
    double weight;
  };
  std::vector<Ranked> all;
  for (const auto& senses : lemma.senses)
    for (size_t i = 0; i < senses.size(); ++i) {
      const double links = wordnet.synsets[senses[i].synset].pointerCount;
      const int tags = tagged
                           ? senses[i].tagCount
                           : std::max(senses[i].tagCount, VariantTags(wordnet, lemma, senses[i]));
      all.push_back({senses[i], i, senses.size(), tags * (1 + std::log1p(links))});
    }
  std::stable_sort(all.begin(), all.end(), [](const Ranked& a, const Ranked& b) {
    if (a.weight != b.weight) return a.weight > b.weight;
    if (a.sense.tagCount != b.sense.tagCount) return a.sense.tagCount > b.sense.tagCount;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.partSize > b.partSize;
  });
  std::vector<LemmaSense> out;
  for (const Ranked& r : all) out.push_back(r.sense);
  return out;
}

// Whether one of the synset's kinds (its hypernyms, and theirs, through
// instance links too) is the synset whose first words are these ("country,
// state" the nation, not "country" the rural area).
bool HasKind(const WordNet& wordnet, const Synset& synset, std::string_view first,
             std::string_view second, int depth = 0) {
  if (depth > 16) return false;
  for (const SynsetLink& link : synset.links) {
    if (link.symbol != "@" && link.symbol != "@i") continue;
    const Synset& kind = wordnet.synsets[link.target];
    if (!kind.words.empty() && kind.words[0] == first &&
        (second.empty() || (kind.words.size() > 1 && kind.words[1] == second)))
      return true;
    if (HasKind(wordnet, kind, first, second, depth + 1)) return true;
  }
  return false;
}

// A name that is a country leads with the country, and a name that is a
// capital with the capital, where its first sense is another place
// ("Japan" the country, not its islands; "Chad" the country, not its lake;
// "Cairo" the capital of Egypt, not a town in Illinois) or a member of a
// people ("Ottawa"): the reader expects the place the world knows.  Not over
// a person ("Victoria" the queen), nor over a sense tagged more than twice
// as often ("Georgia" the state), nor where the country goes first by
// another name ("Persia" stays the empire, not Iran).
void LeadWithCountryOrCapital(const WordNet& wordnet, const std::string& spelling,
                              std::vector<LemmaSense>& senses) {
  if (senses.size() < 2) return;
  const Synset& first = wordnet.synsets[senses[0].synset];
  const bool instance = std::any_of(first.links.begin(), first.links.end(),
                                    [](const SynsetLink& link) { return link.symbol == "@i"; });
  if (first.pos != PartOfSpeech::kNoun ||
      (instance && HasKind(wordnet, first, "person", "individual")) ||
      HasKind(wordnet, first, "country", "state"))
    return;
  auto lead_with = [&](std::string_view kind, std::string_view second) {
    for (size_t i = 1; i < senses.size(); ++i) {
      const Synset& synset = wordnet.synsets[senses[i].synset];
      if (synset.pos != PartOfSpeech::kNoun || synset.words.empty() ||
          synset.words[0] != spelling || senses[i].tagCount * 2 < senses[0].tagCount ||
          !HasKind(wordnet, synset, kind, second))
        continue;
      std::rotate(senses.begin(), senses.begin() + static_cast<long>(i),
                  senses.begin() + static_cast<long>(i) + 1);
      return true;
    }
    return false;
  };
  if (!lead_with("country", "state") && !HasKind(wordnet, first, "national capital", ""))
    lead_with("national capital", "");
}

// An animal leads over its flesh as food ("chicken" the bird, "eel" the
// fish), which the corpus tagged more often.
void LeadWithAnimalOverItsFlesh(const WordNet& wordnet, std::vector<LemmaSense>& senses) {
  if (senses.empty() || !HasKind(wordnet, wordnet.synsets[senses[0].synset], "food", "solid food"))
    return;
  for (size_t i = 1; i < senses.size(); ++i) {
    const Synset& synset = wordnet.synsets[senses[i].synset];
    if (synset.pos != PartOfSpeech::kNoun || !HasKind(wordnet, synset, "animal", "animate being"))
      continue;
    std::rotate(senses.begin(), senses.begin() + static_cast<long>(i),
                senses.begin() + static_cast<long>(i) + 1);
    return;
  }
}

// Of a name's people that the corpus never tagged, the one whose full name
// other glosses mention most, and clearly most, leads the others ("Churchill" is Winston
// before the Duke of Marlborough, "Marx" Karl before the Marx Brothers,
// "Gandhi" the Mahatma before Indira); the senses that are no people keep
// their places.
void LeadWithBestKnownPerson(const WordNet& wordnet, const GlossMentions& mentions,
                             const std::string& spelling, std::vector<LemmaSense>& senses) {
  std::vector<size_t> at;  // the places of the untagged people
  std::vector<std::pair<int, LemmaSense>> people;
  for (size_t i = 0; i < senses.size(); ++i) {
    const Synset& synset = wordnet.synsets[senses[i].synset];
    const bool instance = std::any_of(synset.links.begin(), synset.links.end(),
                                      [](const SynsetLink& link) { return link.symbol == "@i"; });
    // Not a person known first by another name ("Saul" is not Saint Paul).
    if (senses[i].tagCount > 0 || !instance || synset.words.empty() ||
        synset.words[0] != spelling || !HasKind(wordnet, synset, "person", "individual"))
      continue;
    int known = 0;
    for (const std::string& word : synset.words)
      if (word.find(' ') != std::string::npos) known = std::max(known, mentions.Count(word));
    at.push_back(i);
    people.emplace_back(known, senses[i]);
  }
  if (people.size() < 2) return;
  // Only on clear evidence: mentioned twice at least, and more than twice
  // as often as the person who would lead.
  auto best = std::max_element(people.begin(), people.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; });
  if (best->first < 2 || best->first <= 2 * people.front().first) return;
  std::rotate(people.begin(), best, best + 1);
  for (size_t k = 0; k < at.size(); ++k) senses[at[k]] = people[k].second;
}

}  // namespace

std::vector<LemmaSense> SensesInReadersOrder(const WordNet& wordnet, const GlossMentions& mentions,
                                             const Lemma& lemma, const std::string& spelling) {
  std::vector<LemmaSense> senses = SensesByUse(wordnet, lemma);
  if (spelling != lemma.name)
    std::stable_partition(senses.begin(), senses.end(), [&](const LemmaSense& sense) {
      const std::vector<std::string>& words = wordnet.synsets[sense.synset].words;
      return std::find(words.begin(), words.end(), spelling) != words.end();
    });
  if (spelling != lemma.name) {
    LeadWithBestKnownPerson(wordnet, mentions, spelling, senses);
    LeadWithCountryOrCapital(wordnet, spelling, senses);
  }
  LeadWithAnimalOverItsFlesh(wordnet, senses);
  return senses;
}

}  // namespace pelu
