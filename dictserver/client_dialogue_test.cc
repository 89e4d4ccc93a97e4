/*
 * Sends command lines to a ClientDialogue without a socket and compares the answers. Most tests go
 * through Ask, and those for MATCH mainly through Matches, which reduces an answer to its lines.
 * The fixture starts from the catalog that SmallCatalog builds; tests that need several databases
 * add theirs with AddTestDatabase before asking. Expected texts are spelt out byte for byte where
 * the whole answer is fixed, while others are checked by their start or by a part.
 */
#include "dictserver/client_dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictserver/test_catalog.h"

namespace pelu {
namespace {

bool Begins(const std::string& answer, const std::string& start) {
  // compare looks at no more than start.size() bytes; an answer shorter than start compares
  // unequal and gives false.
  return answer.compare(0, start.size(), start) == 0;
}

// Google Test builds a new fixture for each test, so added databases and the MIME setting do not
// carry over. catalog must stay declared before dialogue: members are initialized in that order,
// and dialogue keeps a reference to *catalog.
struct ClientDialogueTest : ::testing::Test {
  std::unique_ptr<Catalog> catalog = SmallCatalog();
  ClientDialogue dialogue{*catalog, "<1.0.0@test>"};

  // The answer to one command line.
  std::string Ask(const std::string& line) {
    // A fresh string for each command, so the result holds one answer only. What Respond returns
    // is dropped here, which is why the QUIT check calls it directly.
    std::string out;
    dialogue.Respond(line, out);
    return out;
  }
};

TEST_F(ClientDialogueTest, Banner) {
  std::string out;
  // Fixes the whole banner, with the message id given to the constructor as its last part.
  dialogue.Greet(out);
  EXPECT_EQ(out, "220 pelu-dictd V. A1.1 Pelu Dictionary - Alpha Edition <mime> <1.0.0@test>\r\n");
}

TEST_F(ClientDialogueTest, DefineGivesHeadwordDefinitionAndForms) {
  const std::string cat =
      "150 1 definition retrieved\r\n"
      "151 \"cat\" pelu \"Test dictionary pelu\"\r\n"
      "cat\r\n"
      "  feline mammal with thick soft fur\r\n"
      "  Forms: cats\r\n"
      ".\r\n"
      "250 ok\r\n";
  // The three commands must give the very same bytes: the 151 line names the entry's headword
  // "cat" and the database's own "pelu", not the spelling the client used.
  EXPECT_EQ(Ask("DEFINE pelu cat"), cat);
  EXPECT_EQ(Ask("define PELU CAT"), cat);   // commands, names and words ignore case
  EXPECT_EQ(Ask("DEFINE pelu cats"), cat);  // a word form finds its entry
  // The quotes make two words one parameter. Without them count would be 3 and the answer 501.
  EXPECT_EQ(Ask("DEFINE pelu \"bank account\""),
            "150 1 definition retrieved\r\n"
            "151 \"bank account\" pelu \"Test dictionary pelu\"\r\n"
            "bank account\r\n"
            "  fund kept by a bank\r\n"
            ".\r\n"
            "250 ok\r\n");
  // Capitals as the window shows them; the text codes expanded.
  EXPECT_EQ(Ask("DEFINE pelu paris"),
            "150 1 definition retrieved\r\n"
            "151 \"Paris\" pelu \"Test dictionary pelu\"\r\n"
            "Paris\r\n"
            "  capital of France\r\n"
            ".\r\n"
            "250 ok\r\n");
  // Single quotes serve as well as double ones, and a headword of two words has its forms listed
  // too.
  EXPECT_EQ(Ask("DEFINE pelu 'take off'").find("  Forms: takes off\r\n") != std::string::npos,
            true);
}

// A definition is stored in the window's character set (code page 437, as
// a text source's "café" is); a client gets it in UTF-8.
TEST_F(ClientDialogueTest, DefineSendsTheWindowsCharactersAsUtf8) {
  // The byte 0x82 is é in code page 437 and must come out as the two bytes C3 A9. The headword is
  // plain ASCII, so only the definition is converted here.
  TestDictionary d;
  d.entries.push_back({.headword = "cafe", .definition = "small restaurant, a caf\x82"});
  AddTestDatabase(*catalog, "accents", d);
  const std::string answer = Ask("DEFINE accents cafe");
  EXPECT_NE(answer.find("  small restaurant, a caf\xC3\xA9\r\n"), std::string::npos) << answer;
}

TEST_F(ClientDialogueTest, DefineFallsBackOnTheSoundAlikeLookUp) {
  // The 151 line carries the headword found, cat, not the word asked for. The note that it was
  // found by sound is the first line of the text, ahead of the entry itself.
  EXPECT_EQ(Ask("DEFINE pelu kat"),
            "150 1 definition retrieved\r\n"
            "151 \"cat\" pelu \"Test dictionary pelu\"\r\n"
            "Not found as spelt; the sound-alike look-up found cat (close match):\r\n"
            "cat\r\n"
            "  feline mammal with thick soft fur\r\n"
            "  Forms: cats\r\n"
            ".\r\n"
            "250 ok\r\n");
}

TEST_F(ClientDialogueTest, DefineErrors) {
  EXPECT_EQ(Ask("DEFINE pelu zebra"), "552 No match\r\n");
  EXPECT_EQ(Ask("DEFINE pelu 12345"), "552 No match\r\n");  // not a word the field takes
  // An unknown database is told apart from a word that is not found: 550 here, 552 above.
  EXPECT_EQ(Ask("DEFINE nosuch cat"),
            "550 Invalid database, use \"SHOW DB\" for list of databases\r\n");
  // One parameter too few and one too many; both are refused before any look-up.
  EXPECT_EQ(Ask("DEFINE pelu"), "501 Syntax error, illegal parameters\r\n");
  EXPECT_EQ(Ask("DEFINE pelu cat dog"), "501 Syntax error, illegal parameters\r\n");
}

// The matched headwords of a MATCH answer, or its status line when it has none.
std::vector<std::string> Matches(const std::string& answer) {
  std::vector<std::string> words;
  // Any other answer comes back whole as the one element, CR LF included, so tests compare with
  // "552 No match\r\n".
  if (answer.rfind("152 ", 0) != 0) return {answer};
  // Begins after the status line and takes the lines up to the lone dot. This needs MIME off, as
  // header lines would be taken for matches.
  size_t start = answer.find("\r\n") + 2;
  while (true) {
    const size_t end = answer.find("\r\n", start);
    const std::string line = answer.substr(start, end - start);
    if (line == ".") break;
    words.push_back(line);
    start = end + 2;
  }
  EXPECT_TRUE(answer.ends_with(".\r\n250 ok\r\n"));
  return words;
}

TEST_F(ClientDialogueTest, MatchStrategies) {
  using W = std::vector<std::string>;
  EXPECT_EQ(Matches(Ask("MATCH pelu exact CAT")), (W{"pelu \"cat\""}));
  EXPECT_EQ(Matches(Ask("MATCH pelu prefix cat")), (W{"pelu \"cat\"", "pelu \"catfish\""}));
  // The space inside the quotes belongs to the search text, so "bank" itself does not match and
  // only "bank account" is left.
  EXPECT_EQ(Matches(Ask("MATCH pelu prefix 'bank '")), (W{"pelu \"bank account\""}));
  // Suffix, substring and word look at headwords, whereas the scan below finds kit and Paris by
  // words of their definitions.
  EXPECT_EQ(Matches(Ask("MATCH pelu suffix fish")), (W{"pelu \"catfish\""}));
  EXPECT_EQ(Matches(Ask("MATCH pelu substring an")),
            (W{"pelu \"bank\"", "pelu \"bank account\"", "pelu \"van Gogh\""}));
  EXPECT_EQ(Matches(Ask("MATCH pelu word bank")), (W{"pelu \"bank\"", "pelu \"bank account\""}));
  EXPECT_EQ(Matches(Ask("MATCH pelu word off")), (W{"pelu \"take off\""}));
  EXPECT_EQ(Matches(Ask("MATCH pelu scan tools")), (W{"pelu \"kit\""}));
  EXPECT_EQ(Matches(Ask("MATCH pelu scan France")), (W{"pelu \"Paris\""}));
  // The scan matches whole words, as stored: "of" is coded there.
  EXPECT_EQ(Matches(Ask("MATCH pelu scan tool")), (W{"552 No match\r\n"}));
  const W soundalike = Matches(Ask("MATCH pelu soundalike kat"));
  // ASSERT, not EXPECT, as element 0 is read next. Only the first match is fixed; the number of
  // further ones is left open.
  ASSERT_FALSE(soundalike.empty());
  EXPECT_EQ(soundalike[0], "pelu \"cat\"");
  // "." must give the same list as soundalike, in the same order.
  EXPECT_EQ(Matches(Ask("MATCH pelu . kat")), soundalike);
  const W suggestions = Matches(Ask("MATCH pelu suggest catfsh"));
  ASSERT_FALSE(suggestions.empty());
  EXPECT_EQ(suggestions[0], "pelu \"catfish\"");
  EXPECT_EQ(Matches(Ask("MATCH pelu suggest cats"))[0], "pelu \"cat\"");  // a form's entry
  EXPECT_EQ(Matches(Ask("MATCH pelu exact zebra")), (W{"552 No match\r\n"}));
  EXPECT_EQ(Matches(Ask("MATCH pelu soundalike zebra")), (W{"552 No match\r\n"}));
}

TEST_F(ClientDialogueTest, MatchErrors) {
  EXPECT_EQ(Ask("MATCH nosuch exact cat"),
            "550 Invalid database, use \"SHOW DB\" for list of databases\r\n");
  // The database is valid here, so the answer can only come from the strategy check.
  EXPECT_EQ(Ask("MATCH pelu nosuch cat"),
            "551 Invalid strategy, use \"SHOW STRAT\" for a list of strategies\r\n");
  EXPECT_EQ(Ask("MATCH pelu exact"), "501 Syntax error, illegal parameters\r\n");
  // The scan's own refusals: stop words, and short words in lower case.
  for (const char* refused : {"MATCH pelu scan the", "MATCH pelu scan ab", "MATCH pelu scan ''"}) {
    // Only the code is compared, since the wording after it is not the point.
    EXPECT_TRUE(Begins(Ask(refused), "501 ")) << refused;
  }
}

TEST_F(ClientDialogueTest, AllDatabasesAndTheFirstThatHasAResult) {
  AddTestDatabase(*catalog, "second", SecondServerDictionary());
  const std::string all = Ask("DEFINE * cat");
  // One cat in each of the two databases makes 2, and each definition has a 151 line with its own
  // database's name.
  EXPECT_TRUE(Begins(all, "150 2 definitions retrieved\r\n"));
  EXPECT_NE(all.find("151 \"cat\" pelu "), std::string::npos);
  EXPECT_NE(all.find("151 \"cat\" second \"Test dictionary second\"\r\n"), std::string::npos);
  const std::string first = Ask("DEFINE ! cat");
  // The same word under "!" gives 1: pelu has it as spelt, so second is not asked.
  EXPECT_TRUE(Begins(first, "150 1 definition retrieved\r\n"));
  EXPECT_NE(first.find("151 \"cat\" pelu "), std::string::npos);
  EXPECT_NE(Ask("DEFINE ! dog").find("151 \"dog\" second "), std::string::npos);
  // A named database is searched alone, although pelu has the word bank.
  EXPECT_EQ(Ask("DEFINE second bank"), "552 No match\r\n");
  using W = std::vector<std::string>;
  EXPECT_EQ(Matches(Ask("MATCH * exact cat")), (W{"pelu \"cat\"", "second \"cat\""}));
  EXPECT_EQ(Matches(Ask("MATCH ! exact cat")), (W{"pelu \"cat\""}));
  // Nothing in pelu matches dog exactly, so the search moves on to second.
  EXPECT_EQ(Matches(Ask("MATCH ! exact dog")), (W{"second \"dog\""}));
}

// "!" takes the first database with the word as spelt or inflected, also
// after one where only the sound-alike look-up found something.
TEST_F(ClientDialogueTest, FirstDatabasePrefersTheWordAsSpelt) {
  AddTestDatabase(*catalog, "second", SecondServerDictionary());
  TestDictionary third;
  // Gives third an ending "s", so that its entry kat also has the form kats.
  third.endings[0] = "s";
  third.entries.push_back({.headword = "kat",
                           .definition = "shrub whose leaves are chewed",
                           .markers = Bytes({0xE1, 0x00, 0xFF})});
  AddTestDatabase(*catalog, "third", third);
  struct Case {
    const char* word;
    const char* from;  // the one 151 line's start
  } cases[] = {
      // word    database and headword
      {"kat", "151 \"kat\" third "},   // pelu finds cat by sound
      {"kats", "151 \"kat\" third "},  // a form of third's kat
      {"cats", "151 \"cat\" pelu "},   // a form in the first
      {"dog", "151 \"dog\" second "},  // as spelt in the second only
      {"katt", "151 \"cat\" pelu "},   // by sound alone: the first that finds it
  };
  for (const Case& c : cases) {
    const std::string got = Ask(std::string("DEFINE ! ") + c.word);
    // A total of 1 shows that the sound-alike finds passed on the way were dropped, not merely
    // listed after the chosen one.
    EXPECT_TRUE(Begins(got, "150 1 definition retrieved\r\n")) << c.word << ": " << got;
    EXPECT_NE(got.find(c.from), std::string::npos) << c.word << ": " << got;
  }
  // The note belongs to sound-alike finds; third has kat as spelt, so it must be missing.
  EXPECT_EQ(Ask("DEFINE ! kat").find("Not found as spelt"), std::string::npos);
}

TEST_F(ClientDialogueTest, CloseFindsSaySoAndWeakOnesAreNoDefinition) {
  // "coasts" scores 75 against "costly", a weak match; 76 against "castoff".
  for (const char* word : {"costly", "castoff"}) {
    TestDictionary d;
    d.entries.push_back({.headword = word, .definition = "a test entry"});
    // Each word gets a database of its own, named after it, so that a look-up there has a single
    // candidate and its score alone decides.
    AddTestDatabase(*catalog, word, d);
  }
  struct Case {
    const char* command;
    const char* firstLine;
  } cases[] = {
      // command              first line of the text
      {"DEFINE pelu kat", "Not found as spelt; the sound-alike look-up found cat (close match):"},
      {"DEFINE castoff coasts",
       "Not found as spelt; the sound-alike look-up found castoff (close match):"},
  };
  for (const Case& c : cases) {
    const std::string got = Ask(c.command);
    EXPECT_NE(got.find(std::string("\r\n") + c.firstLine + "\r\n"), std::string::npos)
        << c.command << ": " << got;
  }
  // A weak find is no definition; the default strategy then offers it.
  EXPECT_EQ(Ask("DEFINE costly coasts"), "552 No match\r\n");
  // Other databases may still answer under "*", so only the absence of costly is checked, not the
  // whole answer.
  EXPECT_EQ(Ask("DEFINE * coasts").find("costly"), std::string::npos);
  EXPECT_EQ(Matches(Ask("MATCH costly . coasts")), (std::vector<std::string>{"costly \"costly\""}));
}

TEST_F(ClientDialogueTest, Show) {
  // The total is 1 and so takes the singular "database".
  EXPECT_EQ(Ask("SHOW DB"),
            "110 1 database present\r\npelu \"Test dictionary pelu\"\r\n.\r\n250 ok\r\n");
  EXPECT_EQ(Ask("show databases"), Ask("SHOW DB"));
  const std::string strategies = Ask("SHOW STRAT");
  // The "e" after the line break shows that the list follows the status line directly and begins
  // with exact.
  EXPECT_TRUE(Begins(strategies, "111 8 strategies available\r\ne"));
  for (const char* name : {"exact ", "prefix ", "soundalike ", "suggest ", "substring ", "suffix ",
                           "word ", "scan "}) {
    // The line break before the name and the quote after it tie the match to the start of a row,
    // so a name inside a description does not count.
    EXPECT_NE(strategies.find(std::string("\r\n") + name + "\""), std::string::npos) << name;
  }
  EXPECT_EQ(Ask("SHOW STRATEGIES"), strategies);
  const std::string info = Ask("SHOW INFO pelu");
  EXPECT_TRUE(Begins(info, "112 database information follows\r\n"));
  // The number of entries SmallCatalog puts into pelu; it has to change along with that
  // dictionary.
  EXPECT_NE(info.find("Entries: 8\r\n"), std::string::npos);
  EXPECT_EQ(Ask("SHOW INFO nosuch"),
            "550 Invalid database, use \"SHOW DB\" for list of databases\r\n");
  EXPECT_TRUE(Begins(Ask("SHOW SERVER"), "114 server information follows\r\n"));
  EXPECT_EQ(Ask("SHOW NOTHING"), "501 Syntax error, illegal parameters\r\n");
  EXPECT_EQ(Ask("SHOW"), "501 Syntax error, illegal parameters\r\n");
}

TEST_F(ClientDialogueTest, OptionMimePrefacesEveryText) {
  EXPECT_EQ(Ask("OPTION MIME"), "250 ok - using MIME headers\r\n");
  constexpr char kHeader[] =
      "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
  // The headers stand between the status line and the first line of text, and the closing 250 has
  // none.
  EXPECT_EQ(Ask("SHOW DB"), std::string("110 1 database present\r\n") + kHeader +
                                "pelu \"Test dictionary pelu\"\r\n.\r\n250 ok\r\n");
  // In a DEFINE answer they follow the 151 line, which ends with the quoted description.
  EXPECT_NE(Ask("DEFINE pelu cat").find(std::string("pelu\"\r\n") + kHeader + "cat\r\n"),
            std::string::npos);
  EXPECT_EQ(Ask("OPTION NOTHING"), "503 Command parameter not implemented\r\n");
}

TEST_F(ClientDialogueTest, OtherCommands) {
  // Two parameters are accepted, since CLIENT asks for at least one.
  EXPECT_EQ(Ask("CLIENT dict 1.13"), "250 ok\r\n");
  // Only the start is fixed, because the rest holds the running time and counters.
  EXPECT_TRUE(Begins(Ask("STATUS"), "210 status:"));
  const std::string help = Ask("HELP");
  EXPECT_TRUE(Begins(help, "113 help text follows\r\n"));
  EXPECT_TRUE(help.ends_with("\r\n.\r\n250 ok\r\n"));
  EXPECT_EQ(Ask("AUTH user secret"), "502 Command not implemented\r\n");
  EXPECT_EQ(Ask("SASLAUTH PLAIN"), "502 Command not implemented\r\n");
  EXPECT_EQ(Ask("FROBNICATE"), "500 Syntax error, command not recognized\r\n");
  // A blank line gets no answer at all, not even an error.
  EXPECT_EQ(Ask(""), "");
  EXPECT_TRUE(Begins(Ask("DEFINE pelu \"cat"), "501 "));
  // The escape ends before the t, which is no hexadecimal digit, so the word holds the control
  // byte 0x01 and the line is refused as not being text.
  EXPECT_TRUE(Begins(Ask("DEFINE pelu c\x01t"), "500 "));
  std::string out;
  EXPECT_EQ(dialogue.Respond("QUIT", out), AfterAnswer::kClose);
  EXPECT_EQ(out, "221 Closing Connection\r\n");
}

}  // namespace
}  // namespace pelu
