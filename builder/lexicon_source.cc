/*
 * Flattens WordNet, and the planned entries it lacks, into synsets, lemmas and forms that refer to
 * synsets by number. Synsets are copied first and in order, so a synset's number is its index plus
 * one. The pass over lemmas then notes which parts of speech each word has, and both sources of
 * WordNet forms are filtered by that. Planned entries come last, so their synsets are numbered
 * after WordNet's.
 */
#include "builder/lexicon_source.h"

#include <set>

namespace pelu {
namespace {

// The loops over parts of speech below write the same shift as p + 1, so the two must change
// together.
int LexiconPosOf(PartOfSpeech pos) { return static_cast<int>(pos) + 1; }

int LexiconPosOfForm(FormKind kind) {
  switch (kind) {
    case FormKind::kPlural:
      return kLexiconNoun;
    case FormKind::kComparative:
    case FormKind::kSuperlative:
      return kLexiconAdjective;
    // The remaining kinds are all verb forms; a new kind of another part of speech needs its own
    // case.
    default:
      return kLexiconVerb;
  }
}

int RankOf(const FrequencyRank& ranks, const std::string& word) {
  const int rank = ranks.Rank(word);
  // Places start at 1, so 0 is free to mean that the list lacks the word.
  return rank == FrequencyRank::kUnranked ? 0 : rank;
}

}  // namespace

const char* LexiconLinkKind(const std::string& symbol) {
  if (symbol == "!") return "antonym";
  if (symbol == "@") return "hypernym";
  if (symbol == "@i") return "instance";
  if (symbol == "&") return "similar";
  if (symbol == "^") return "also";
  return nullptr;
}

LexiconContent LexiconFromWordNet(const WordNet& wordnet, const Inflector& inflector,
                                  const FrequencyRank& ranks,
                                  const std::vector<EntryPlan>& commonWords) {
  LexiconContent content;
  content.synsets.reserve(wordnet.synsets.size());
  for (const Synset& s : wordnet.synsets) {
    LexiconSynset& out = content.synsets.emplace_back();
    out.pos = LexiconPosOf(s.pos);
    out.words = s.words;
    SplitGloss(s.gloss, out.gloss, out.examples);
    for (const SynsetLink& link : s.links) {
      const char* kind = LexiconLinkKind(link.symbol);
      // Links with a symbol that has no name here are dropped.
      if (kind == nullptr) continue;
      out.links.push_back({kind, link.target + 1, link.sourceWord, link.targetWord});
    }
  }

  // Indexed by the shifted part of speech, so slot 0 stays empty.
  std::set<std::string> with_pos[kLexiconPosCount + 1];
  for (const Lemma& lemma : wordnet.lemmas) {
    LexiconLemma& out = content.lemmas.emplace_back();
    out.word = lemma.name;
    out.rank = RankOf(ranks, lemma.name);
    for (int p = 0; p < kPartsOfSpeech; ++p) {
      if (!lemma.senses[p].empty()) with_pos[p + 1].insert(lemma.name);
      for (const LemmaSense& sense : lemma.senses[p])
        out.senses.push_back({p + 1, sense.synset + 1, sense.tagCount});
    }
    for (const WordForm& form : inflector.FormsOf(lemma)) {
      const int pos = LexiconPosOfForm(form.kind);
      // The lemma's own parts of speech were entered just above, so this test does not depend on
      // the order of lemmas.
      if (form.word == lemma.name || !with_pos[pos].count(lemma.name)) continue;
      content.forms.push_back(
          {form.word, lemma.name, pos, form.irregular, RankOf(ranks, form.word)});
    }
  }
  // The exception lists whole, wherever the base is a lemma of that part of
  // speech ("geese" goose, "went" go, "better" good and well).
  for (int p = 0; p < kPartsOfSpeech; ++p)
    for (const auto& [form, base] : wordnet.exceptions[p])
      if (form != base && with_pos[p + 1].count(base))
        content.forms.push_back({form, base, p + 1, true, RankOf(ranks, form)});

  std::set<std::string> added;
  for (const EntryPlan& plan : commonWords) {
    // WordNet's own entry wins over a planned one, and of plans that share a headword the first is
    // kept.
    if (plan.headword.empty() || wordnet.Find(plan.headword) != nullptr) continue;
    if (!added.insert(plan.headword).second) continue;
    LexiconSynset& synset = content.synsets.emplace_back();
    synset.pos = kLexiconOther;
    synset.words = {plan.headword};
    synset.gloss = plan.definition;
    LexiconLemma& lemma = content.lemmas.emplace_back();
    lemma.word = plan.headword;
    lemma.rank = RankOf(ranks, plan.headword);
    // The new synset is already appended, so the size is its number: after 10 synsets it is the
    // 11th, index 10.
    lemma.senses.push_back({kLexiconOther, static_cast<uint32_t>(content.synsets.size()), 0});
    for (const FormRecord& form : plan.forms)
      if (form.word != plan.headword)
        content.forms.push_back(
            {form.word, plan.headword, kLexiconOther, form.irregular, RankOf(ranks, form.word)});
  }
  return content;
}

}  // namespace pelu
