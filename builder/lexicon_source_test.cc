// The lexicon built from a small WordNet-shaped fixture and read back: each
// reading rule (the lemma itself, the exception lists, the stored regular
// forms, each rule of detachment, the links) on its own case, the same bytes
// from a second build, and damaged or foreign files refused without a crash.
#include "builder/lexicon_source.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "builder/wordnet_fixture.h"
#include "lexicon/lexicon.h"
#include "lexicon/morphology.h"
#include "lexicon/vocabulary_index.h"
#include "suggest/form_index.h"

namespace pelu {
namespace {

// Short names for the parts of speech, so that each line of the fixture below stays readable as a
// table.
constexpr PartOfSpeech kN = PartOfSpeech::kNoun, kV = PartOfSpeech::kVerb,
                       kA = PartOfSpeech::kAdjective;

// Stream-buffer iterators take the bytes as they are, whitespace included; a file that cannot be
// opened reads as an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are written out before a
// test opens the file. An existing file is replaced whole, which lets the damage test reuse one
// name.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The lexicon is built and written once, and the tests share it. A test must leave PELU.lex and
// content_ as they are, since the others read them too.
class LexiconFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp writes the chosen name over the Xs, so this must be an array and not a pointer to a
    // literal.
    char dir[] = "/tmp/pelu-lexicon-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = new std::string(dir);
    WordNetFixture fixture;
    // The order of the calls numbers the synsets from 0: dog is 0, canine 1, frump 2, good 4, bad
    // 5. The links added below use these numbers, so a synset put in between would make them point
    // elsewhere.
    fixture
        .Synset(kN, {"dog", "domestic dog", "Canis familiaris"},
                "a domesticated canid; \"the dog barked all night\"", 42)
        .Synset(kN, {"canine", "canid"}, "a flesh-eating mammal")
        .Synset(kN, {"frump", "dog"}, "a dull unattractive woman; \"she's a real dog\"")
        .Synset(kV, {"chase", "dog"}, "go after with the intent to catch")
        .Synset(kA, {"good"}, "having desirable qualities", 10)
        .Synset(kA, {"bad"}, "having undesirable qualities")
        .Synset(kA, {"great"}, "relatively large in size")
        .Synset(kA, {"late"}, "being or occurring after the proper time")
        .Synset(kV, {"go", "travel"}, "change location; \"how fast does your car go?\"")
        .Synset(kV, {"see"}, "perceive by sight")
        .Synset(kN, {"saw"}, "hand tool having a toothed blade")
        .Synset(kN, {"goose"}, "web-footed bird")
        .Synset(kV, {"walk"}, "use one's feet to advance")
        .Synset(kV, {"hope"}, "expect and wish")
        .Synset(kV, {"try"}, "make an effort")
        .Synset(kV, {"wash"}, "clean with water")
        .Synset(kV, {"run"}, "move fast")
        .Synset(kN, {"bus"}, "a vehicle carrying many passengers")
        .Synset(kN, {"box"}, "a container")
        .Synset(kN, {"buzz"}, "a confused murmur")
        .Synset(kN, {"church"}, "a place for public worship")
        .Synset(kN, {"dish"}, "a piece of dishware")
        .Synset(kN, {"fireman"}, "a member of a fire department")
        .Synset(kN, {"fly"}, "two-winged insect")
        .Synset(kN, {"glas"}, "no word; a stem that a noun in -ss must not find")
        .Exception(kN, "geese", "goose")
        .Exception(kV, "went", "go")
        .Exception(kV, "saw", "see")
        .Exception(kA, "better", "good")
        .Exception(kA, "worse", "bad")
        .Exception(kA, "better", "nowhere");  // a base that is no adjective: left out
    WordNet wordnet = fixture.Build();
    // dog (noun 1) is a kind of canine; good and bad are each other's opposites.
    wordnet.synsets[0].links.push_back({"@", 1, 0, 0});
    // The fields are symbol, target synset, source word and target word; words count from 1, and 0
    // stands for the whole synset. Here word 1 of good (4) points to word 1 of bad (5). A link
    // goes one way, so the next line adds the way back.
    wordnet.synsets[4].links.push_back({"!", 5, 1, 1});
    wordnet.synsets[5].links.push_back({"!", 4, 1, 1});
    wordnet.synsets[2].links.push_back({"^", 0, 2, 0});
    WordLevels levels;
    // Only "dogs" is known to the word lists, so it is the one regular form that gets stored;
    // "boxes" or "walked" must be found by cutting endings.
    levels.AddWord("dogs", 10);
    ranks_ = new FrequencyRank();
    // Ranks follow the order of adding, from 1: "the" is 1, "go" 2 and "dog" 3, the rank the first
    // test expects.
    for (const char* w : {"the", "go", "dog", "good", "see", "saw"}) ranks_->Add(w);
    Inflector inflector(wordnet, levels);
    std::vector<std::string> problems;
    EntryPlan the;
    the.headword = "the";
    the.definition = "definite article: a thing already known";
    // The content outlives the local WordNet and Inflector it is made from. It is kept after
    // writing because the tests of stored forms and of equal bytes need the content itself, not
    // the file.
    content_ = new LexiconContent(LexiconFromWordNet(wordnet, inflector, *ranks_, {the}));
    std::string error;
    ASSERT_TRUE(WriteLexicon(*content_, Path(), error)) << error;
  }
  static void TearDownTestSuite() {
    std::remove(Path().c_str());
    // rmdir removes only an empty directory, so a test that writes another file there has to
    // delete it itself.
    rmdir(dir_->c_str());
    delete dir_;
    delete content_;
    delete ranks_;
  }
  static std::string Path(const char* name = "PELU.lex") { return *dir_ + "/" + name; }

  // Opens the file afresh for each look-up, so no state passes from one word to the next. The
  // checks are EXPECT because ASSERT returns without a value, which a function with a result does
  // not allow.
  std::vector<LexiconEntry> Define(const char* word) {
    Lexicon lexicon;
    std::string error;
    std::vector<LexiconEntry> entries;
    EXPECT_TRUE(lexicon.Open(Path(), error)) << error;
    EXPECT_TRUE(lexicon.Define(word, entries, error)) << error;
    return entries;
  }
  // Keeps the order of the entries, which matters where a word leads to more than one lemma, as
  // "saw" does.
  std::vector<std::string> Heads(const char* word) {
    std::vector<std::string> heads;
    for (const LexiconEntry& e : Define(word)) heads.push_back(e.headword);
    return heads;
  }

  // Static, because googletest makes a new fixture object for each test, while SetUpTestSuite runs
  // once before the first.
  static std::string* dir_;
  static LexiconContent* content_;
  static FrequencyRank* ranks_;
};
std::string* LexiconFixture::dir_ = nullptr;
LexiconContent* LexiconFixture::content_ = nullptr;
FrequencyRank* LexiconFixture::ranks_ = nullptr;

TEST_F(LexiconFixture, ALemmaHasEverySenseWithGlossExamplesAndSynonyms) {
  // The capital checks that the look-up ignores case. One entry comes back although "dog" stands
  // in three synsets and two parts of speech: they are senses of one lemma.
  const std::vector<LexiconEntry> entries = Define("Dog");
  ASSERT_EQ(entries.size(), 1u);
  const LexiconEntry& dog = entries[0];
  EXPECT_EQ(dog.headword, "dog");
  EXPECT_EQ(dog.formOf, "");
  EXPECT_EQ(dog.rank, 3);
  ASSERT_EQ(dog.senses.size(), 3u);
  EXPECT_EQ(dog.senses[0].pos, kLexiconNoun);
  EXPECT_EQ(dog.senses[0].gloss, "a domesticated canid");
  EXPECT_EQ(dog.senses[0].examples, std::vector<std::string>{"the dog barked all night"});
  // The headword is left out of its own synonyms; the others keep the synset's order.
  EXPECT_EQ(dog.senses[0].synonyms, (std::vector<std::string>{"domestic dog", "Canis familiaris"}));
  // The link goes to the whole synset of "canine" and "canid", which is shown by its first word.
  EXPECT_EQ(dog.senses[0].kindOf, std::vector<std::string>{"canine"});
  EXPECT_EQ(dog.senses[1].synonyms, std::vector<std::string>{"frump"});
  EXPECT_EQ(dog.senses[2].pos, kLexiconVerb);
  EXPECT_EQ(dog.senses[2].synonyms, std::vector<std::string>{"chase"});
}

TEST_F(LexiconFixture, AWordsOwnLinkCountsOnlyForThatWord) {
  // "see also" drawn from "dog" (word 2) of frump's synset: dog's, not frump's.
  EXPECT_EQ(Define("dog")[0].senses[1].seeAlso, std::vector<std::string>{"dog"});
  EXPECT_TRUE(Define("frump")[0].senses[0].seeAlso.empty());
  EXPECT_EQ(Define("good")[0].senses[0].antonyms, std::vector<std::string>{"bad"});
}

TEST_F(LexiconFixture, ExceptionListsLeadToTheirLemmas) {
  const std::vector<LexiconEntry> went = Define("went");
  ASSERT_EQ(went.size(), 1u);
  EXPECT_EQ(went[0].headword, "go");
  // formOf names the lemma that the word asked for is a form of; for a lemma itself, such as
  // "dog", it is empty.
  EXPECT_EQ(went[0].formOf, "go");
  EXPECT_EQ(Heads("geese"), std::vector<std::string>{"goose"});
  // "saw" is a noun of its own and also the past of "see": its own lemma comes first and does not
  // hide the other.
  EXPECT_EQ(Heads("saw"), (std::vector<std::string>{"saw", "see"}));
  EXPECT_EQ(Heads("better"), std::vector<std::string>{"good"});
  EXPECT_EQ(Heads("worse"), std::vector<std::string>{"bad"});
}

TEST_F(LexiconFixture, StoredRegularFormsLeadToTheirLemmas) {
  bool stored = false;
  // The look-up alone would prove nothing here, since cutting the s of "dogs" finds "dog" as well.
  // So the content is searched for the stored form first.
  for (const LexiconForm& f : content_->forms) stored |= f.form == "dogs" && f.lemma == "dog";
  EXPECT_TRUE(stored);
  EXPECT_EQ(Heads("dogs"), std::vector<std::string>{"dog"});
}

TEST_F(LexiconFixture, EachRuleOfDetachmentFindsItsLemma) {
  const struct {
    const char* word;
    const char* lemma;
  } kCases[] = {
      // noun: s, ses, xes, zes, ches, shes, men, ies
      {"gooses", "goose"},
      {"buses", "bus"},
      {"boxes", "box"},
      {"buzzes", "buzz"},
      {"churches", "church"},
      {"dishes", "dish"},
      {"firemen", "fireman"},
      {"flies", "fly"},
      // verb: s, ies, es to e, es, ed to e, ed, ing to e, ing
      {"runs", "run"},
      {"tries", "try"},
      {"hopes", "hope"},
      {"washes", "wash"},
      {"hoped", "hope"},
      {"walked", "walk"},
      {"hoping", "hope"},
      {"walking", "walk"},
      // adjective: er, est, er to e, est to e
      {"greater", "great"},
      {"greatest", "great"},
      {"later", "late"},
      {"latest", "late"},
  };
  // Eight noun, eight verb and four adjective cases; whoever adds or drops a case must change this
  // count too.
  static_assert(std::size(kCases) == 20);
  for (const auto& c : kCases) {
    const std::vector<std::string> heads = Heads(c.word);
    // The lemma need only be among the results, since a word may lead to other lemmas as well.
    EXPECT_NE(std::find(heads.begin(), heads.end(), c.lemma), heads.end())
        << c.word << " should find " << c.lemma;
  }
  // A rule keeps only bases of its own part of speech, and a noun in -ss is
  // not cut ("glass" finds no "glas").
  EXPECT_TRUE(Heads("walkers").empty());
  EXPECT_TRUE(Heads("glass").empty());
  EXPECT_EQ(DetachedBases("glass", kLexiconNoun), std::vector<std::string>{});
  EXPECT_EQ(DetachedBases("ox", kLexiconNoun), std::vector<std::string>{});
  // Cutting s gives "hope", es to e gives "hope" again, and es gives "hop": a base found twice is
  // listed once. Whether "hop" is a lemma is not asked at this step.
  EXPECT_EQ(DetachedBases("hopes", kLexiconVerb), (std::vector<std::string>{"hope", "hop"}));
}

TEST_F(LexiconFixture, CommonWordsThatWordNetLacksAreLemmasOfTheirOwn) {
  const std::vector<LexiconEntry> the = Define("the");
  ASSERT_EQ(the.size(), 1u);
  ASSERT_EQ(the[0].senses.size(), 1u);
  // A common word brings a definition but no WordNet part of speech, so its sense is filed under
  // "other".
  EXPECT_EQ(the[0].senses[0].pos, kLexiconOther);
  EXPECT_EQ(the[0].senses[0].gloss, "definite article: a thing already known");
}

TEST_F(LexiconFixture, SuggestionsComeFromTheWholeVocabulary) {
  Lexicon lexicon;
  std::string error;
  ASSERT_TRUE(lexicon.Open(Path(), error)) << error;
  // The file records the fingerprint of the words it gives the index.
  std::vector<std::string> words;
  ASSERT_TRUE(lexicon.Vocabulary(words, error)) << error;
  EXPECT_NE(std::find(words.begin(), words.end(), "geese"), words.end());
  EXPECT_NE(lexicon.VocabularyFingerprint(), 0u);
  // Computed anew from the words read back, so the recorded number must fit the vocabulary in the
  // same file.
  EXPECT_EQ(lexicon.VocabularyFingerprint(), VocabularyFingerprint(words));
  // No saved index of this lexicon: one is built of its words.
  const std::unique_ptr<SuggestIndex> index =
      LexiconSuggestIndex(lexicon, Path("none.dat").c_str());
  ASSERT_NE(index, nullptr);
  std::vector<std::string> list;
  ASSERT_TRUE(SuggestLexiconWords(lexicon, *index, "chruch", 5, list, error)) << error;
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0], "church");
  ASSERT_TRUE(SuggestLexiconWords(lexicon, *index, "geese", 5, list, error)) << error;
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0], "geese");  // a stored form is a word of the vocabulary
}

TEST_F(LexiconFixture, TheSameContentGivesTheSameBytes) {
  std::string error;
  // A time stamp or an unstable order in the written file would make the two differ.
  ASSERT_TRUE(WriteLexicon(*content_, Path("again.lex"), error)) << error;
  EXPECT_EQ(ReadBytes(Path()), ReadBytes(Path("again.lex")));
  std::remove(Path("again.lex").c_str());
}

TEST_F(LexiconFixture, ForeignAndDamagedFilesAreRefusedWithoutACrash) {
  const std::string good = ReadBytes(Path());
  Lexicon lexicon;
  std::string error;
  WriteBytes(Path("text.lex"), "dog\tbarks\n");
  EXPECT_FALSE(lexicon.Open(Path("text.lex"), error));
  EXPECT_NE(error.find("not a Pelu lexicon file"), std::string::npos) << error;

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path("other.lex").c_str(), &db), SQLITE_OK);
  // A sound SQLite database, but with another application id: being readable by SQLite is not
  // enough.
  sqlite3_exec(db, "CREATE TABLE t(x); PRAGMA application_id=1", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(lexicon.Open(Path("other.lex"), error));
  EXPECT_NE(error.find("not a Pelu lexicon file"), std::string::npos) << error;

  WriteBytes(Path("newer.lex"), good);
  ASSERT_EQ(sqlite3_open(Path("newer.lex").c_str(), &db), SQLITE_OK);
  // Only the version number changes, so the refusal can come from nothing else.
  sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(lexicon.Open(Path("newer.lex"), error));
  EXPECT_NE(error.find("lexicon version 99, this program reads 2"), std::string::npos) << error;

  // Bytes overwritten on every page and a file cut short: each look-up
  // answers or says what is wrong.
  int refused = 0;
  // SQLite's file header takes the first 100 bytes. Starting after it keeps the file recognisable
  // as a database, so the damage can reach the look-ups.
  for (size_t at = 100; at < good.size(); at += 1000) {
    std::string bad = good;
    for (size_t i = at; i < std::min(at + 24, bad.size()); ++i) bad[i] = static_cast<char>(0xA5);
    WriteBytes(Path("bad.lex"), bad);
    Lexicon damaged;
    // Refusing the file at once is a good answer too.
    if (!damaged.Open(Path("bad.lex"), error)) continue;
    std::vector<LexiconEntry> entries;
    std::vector<std::string> list;
    const std::unique_ptr<SuggestIndex> index =
        LexiconSuggestIndex(damaged, Path("none.dat").c_str());
    for (const char* word : {"dog", "went", "saw", "churches", "chruch"}) {
      // Cleared before each call, so that an old message cannot pass for a new one.
      error.clear();
      if (!damaged.Define(word, entries, error)) {
        EXPECT_FALSE(error.empty());
        ++refused;
      }
      error.clear();
      // The index is built from the damaged file's words, so there may be none.
      if (index != nullptr && !SuggestLexiconWords(damaged, *index, word, 5, list, error)) {
        EXPECT_FALSE(error.empty());
      }
    }
  }
  EXPECT_GT(refused, 0);  // the damage was seen, not only survived
  WriteBytes(Path("short.lex"), good.substr(0, good.size() / 2));
  Lexicon cut;
  std::vector<LexiconEntry> entries;
  if (cut.Open(Path("short.lex"), error)) {
    // &= does not stop at the first failure, so all four words are looked up.
    bool all = true;
    for (const char* word : {"dog", "went", "the", "walking"})
      all &= cut.Define(word, entries, error);
    if (!all) {
      EXPECT_FALSE(error.empty());
    }
  }
  for (const char* name : {"text.lex", "other.lex", "newer.lex", "bad.lex", "short.lex"})
    std::remove(Path(name).c_str());
}

TEST(LexiconGloss, ExamplesAreSplitFromTheGloss) {
  std::string gloss;
  std::vector<std::string> examples;
  // A semicolon inside quotes does not split, and an unquoted part stays in the gloss. The
  // quotation marks go, while the source named after them stays with its example.
  SplitGloss("a tool; used for cutting; \"saw wood\"; \"a; b\" - Shakespeare", gloss, examples);
  EXPECT_EQ(gloss, "a tool; used for cutting");
  EXPECT_EQ(examples, (std::vector<std::string>{"saw wood", "a; b - Shakespeare"}));
  // The results of the call above are still in both variables, so this also checks that they are
  // cleared.
  SplitGloss("", gloss, examples);
  EXPECT_EQ(gloss, "");
  EXPECT_TRUE(examples.empty());
}

TEST(LexiconLinks, OnlyTheLinksAReaderFollowsAreKept) {
  EXPECT_STREQ(LexiconLinkKind("!"), "antonym");
  EXPECT_STREQ(LexiconLinkKind("@i"), "instance");
  // nullptr is how a caller learns that a link is to be left out.
  EXPECT_EQ(LexiconLinkKind("+"), nullptr);
  EXPECT_EQ(LexiconLinkKind("%p"), nullptr);
}

}  // namespace
}  // namespace pelu
