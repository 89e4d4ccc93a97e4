// The server's wordnet database over a lexicon built from a small
// WordNet-shaped fixture: DEFINE in the layout of WordNet answers, MATCH
// with every strategy, and text that would be SQL taken as text.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "builder/lexicon_source.h"
#include "builder/wordnet_fixture.h"
#include "dictserver/client_dialogue.h"
#include "dictserver/lexicon_database.h"

namespace pelu {
namespace {

// Each test gets its own temporary directory, with a lexicon written to disk there and opened
// again through OpenLexiconDatabase, so the writing and the reading are both exercised.
class WordNetDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the X's, so this must be a writable array, and dir_ is
    // copied from it only after the call.
    char dir[] = "/tmp/pelu-wordnet-db-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    WordNetFixture fixture;
    constexpr PartOfSpeech kN = PartOfSpeech::kNoun, kV = PartOfSpeech::kVerb;
    fixture
        .Synset(kN, {"dog", "domestic dog"}, "a domesticated canid; \"the dog barked all night\"",
                5)
        .Synset(kN, {"hot dog", "frank"}, "a smooth-textured sausage")
        .Synset(kV, {"chase", "dog"}, "go after with the intent to catch")
        .Synset(kN, {"doghouse"}, "outbuilding for a dog")
        .Synset(kV, {"go"}, "change location")
        .Exception(kV, "went", "go");
    const WordNet wordnet = fixture.Build();
    // The word levels and the frequency rank are left as constructed, so the expected answers
    // below rest on the fixture alone.
    WordLevels levels;
    Inflector inflector(wordnet, levels);
    const LexiconContent content = LexiconFromWordNet(wordnet, inflector, FrequencyRank(), {});
    std::string error;
    ASSERT_TRUE(WriteLexicon(content, dir_ + "/PELU.lex", error)) << error;
    std::unique_ptr<Database> db = OpenLexiconDatabase(kLexiconDatabase, dir_ + "/PELU.lex", error);
    ASSERT_NE(db, nullptr) << error;
    catalog_.databases.push_back(std::move(db));
  }
  void TearDown() override {
    // The catalog owns the databases, so clearing it destroys them before their file is removed.
    // The file must go before the directory, because rmdir takes only an empty one.
    catalog_.databases.clear();
    std::remove((dir_ + "/PELU.lex").c_str());
    rmdir(dir_.c_str());
  }
  // Each question gets a new dialogue, so nothing carries over from one command to the next. The
  // answer comes back raw, status lines and line ends included.
  std::string Ask(const std::string& line) {
    ClientDialogue dialogue(catalog_, "<1.0.0@test>");
    std::string out;
    dialogue.Respond(line, out);
    return out;
  }

  std::string dir_;
  Catalog catalog_;
};

TEST_F(WordNetDatabaseTest, DefineGivesEverySenseAsWordNetAnswersDo) {
  // The whole answer is compared byte for byte, wrapping included. The verb synset was entered as
  // chase, dog, yet its list starts with {dog}: the word asked for comes first.
  EXPECT_EQ(Ask("DEFINE wordnet dog"),
            "150 1 definition retrieved\r\n"
            "151 \"dog\" wordnet \"WordNet 3.0, every word and sense (Pelu lexicon)\"\r\n"
            "  dog\r\n"
            "      n 1: a domesticated canid; \"the dog barked all night\" [syn: {dog},\r\n"
            "           {domestic dog}]\r\n"
            "      v 1: go after with the intent to catch [syn: {dog}, {chase}]\r\n"
            ".\r\n"
            "250 ok\r\n");
  // "went" is in no synset; it reaches "go" through the exception given to the fixture. The
  // misspelling on the next line gets 552, as DEFINE does not correct spelling, while the suggest
  // strategy tested below does offer "dog" for it.
  EXPECT_NE(Ask("DEFINE wordnet went").find("151 \"go\" wordnet"), std::string::npos);
  EXPECT_EQ(Ask("DEFINE wordnet dgo").substr(0, 3), "552");
}

// SHOW INFO describes this database, not the window's entries.
TEST_F(WordNetDatabaseTest, InfoDescribesTheWholeLexicon) {
  const std::string info = Ask("SHOW INFO wordnet");
  EXPECT_EQ(info.substr(0, 3), "112");
  // The seven are dog, domestic dog, hot dog, frank, chase, doghouse and go. A word in two synsets
  // counts once, and the irregular form "went" does not count.
  EXPECT_NE(info.find("Entries: 7\r\n"), std::string::npos) << info;
  EXPECT_NE(info.find("DEFINE gives every sense of a word"), std::string::npos) << info;
  EXPECT_EQ(info.find("dictionary window"), std::string::npos) << info;
  EXPECT_NE(info.find("WordNet 3.0, Copyright 2006"), std::string::npos) << info;
}

// The matched words of a MATCH answer, or its status code when it has none.
std::vector<std::string> Matches(const std::string& answer) {
  // An answer without matches becomes a list holding just its status, so a case in the table can
  // expect {"552"} in the same form as a list of words.
  if (answer.compare(0, 3, "152") != 0) return {answer.substr(0, 3)};
  std::vector<std::string> words;
  // Starts after the status line and takes one line at a time, without its line end, up to the
  // line that is a lone dot. That line is the loop's way out, so the answer must contain it.
  size_t at = answer.find("\r\n") + 2;
  while (answer.compare(at, 3, ".\r\n") != 0) {
    const size_t end = answer.find("\r\n", at);
    words.push_back(answer.substr(at, end - at));
    at = end + 2;
  }
  return words;
}

TEST_F(WordNetDatabaseTest, MatchRunsEveryStrategyOverTheVocabulary) {
  using W = std::vector<std::string>;
  // The lists are compared in order. "doghouse" tells the strategies apart: prefix finds it, but
  // word does not, since "dog" is not a whole word in it. "canid" stands only in a definition, so
  // scan must look there, and it returns both words of that synset. "DOG" shows that exact ignores
  // case.
  const struct {
    const char* strategy;
    const char* word;
    W found;
  } kCases[] = {
      {"exact", "DOG", {"wordnet \"dog\""}},
      {"prefix", "dog", {"wordnet \"dog\"", "wordnet \"doghouse\""}},
      {"suffix", "dog", {"wordnet \"dog\"", "wordnet \"domestic dog\"", "wordnet \"hot dog\""}},
      {"word", "dog", {"wordnet \"dog\"", "wordnet \"domestic dog\"", "wordnet \"hot dog\""}},
      {"substring", "ghou", {"wordnet \"doghouse\""}},
      {"scan", "canid", {"wordnet \"dog\"", "wordnet \"domestic dog\""}},
      {"suggest", "dgo", {"wordnet \"dog\"", "wordnet \"go\""}},
      {"soundalike", "went", {"wordnet \"go\"", "wordnet \"went\""}},
      // Text that would be SQL is only text.
      {"substring", "o'; DROP TABLE lemma; --", {"552"}},
      {"scan", "canid OR sausage", {"552"}},  // a phrase, not FTS5's query syntax
  };
  for (const auto& c : kCases) {
    // The word is sent in double quotes so that one with spaces arrives as a single argument. The
    // check after the loop covers a word without quotes.
    EXPECT_EQ(Matches(Ask(std::string("MATCH wordnet ") + c.strategy + " \"" + c.word + "\"")),
              c.found)
        << c.strategy << " " << c.word;
  }
  EXPECT_EQ(Matches(Ask("MATCH wordnet exact dog")), W{"wordnet \"dog\""});
}

}  // namespace
}  // namespace pelu
