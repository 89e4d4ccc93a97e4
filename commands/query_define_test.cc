// pelu-query define over the built lexicon: whole entries, inflected forms,
// suggestions for a misspelt word, the JSON lines and the exit statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "testsupport/query_tool.h"

namespace pelu {
namespace {

// Runs the real tool through RunQueryTool with a command line that may hold shell redirections,
// then compares its exit status and captured output. Standard error is part of that output only
// where the command says 2>&1. Each test first asks LexiconBuilt and skips itself when the lexicon
// cannot be read, so a build without data does not fail. The expected words and glosses come from
// the built lexicon, and a change of its source data can require new expectations here.
const std::string kLexicon = std::string(PELU_BUILD_DATA_DIR) + "/PELU.lex";

bool LexiconBuilt() { return access(kLexicon.c_str(), R_OK) == 0; }

// Doubles as a check of the format: parse throws on a line that is not one complete JSON value, an
// empty line included, and the test then fails. The newline that ends the output adds no extra
// element.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(QueryDefine, WholeEntriesAndInflectedForms) {
  if (!LexiconBuilt()) GTEST_SKIP() << "PELU.lex not built";
  const ToolOutput o = RunQueryTool("define --json dog went saw geese better");
  EXPECT_EQ(o.status, 0);
  const std::vector<nlohmann::json> lines = JsonLines(o.out);
  // Has to stop the test on a mismatch, because the loop below uses the line number as an index
  // into the five rows of kCases.
  ASSERT_EQ(lines.size(), 5u);
  // Rows stand in the order of the words on the command line. Both lists of a row run in parallel:
  // "saw" has its own entry first, with no form_of, then "see" as the lemma it is a form of.
  const struct {
    const char* word;
    std::vector<std::string> heads;
    std::vector<std::string> formOf;  // "" for the word's own entry
  } kCases[] = {
      {"dog", {"dog"}, {""}},
      {"went", {"go"}, {"go"}},
      {"saw", {"saw", "see"}, {"", "see"}},
      {"geese", {"goose"}, {"goose"}},
      {"better", {"better", "good", "well"}, {"", "good", "well"}},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["word"], kCases[i].word);
    EXPECT_FALSE(lines[i].contains("suggestions"));
    std::vector<std::string> heads, form_of;
    for (const auto& e : lines[i]["entries"]) {
      heads.push_back(e["headword"]);
      // The tool leaves form_of out for a word's own entry; the default turns that into the ""
      // used in the table.
      form_of.push_back(e.value("form_of", ""));
    }
    EXPECT_EQ(heads, kCases[i].heads) << kCases[i].word;
    EXPECT_EQ(form_of, kCases[i].formOf) << kCases[i].word;
  }
  // dog: seven noun senses and one verb sense, as WordNet's index has them.
  const auto& senses = lines[0]["entries"][0]["senses"];
  // Guards the fixed indexes 0 and 7 used below.
  ASSERT_EQ(senses.size(), 8u);
  EXPECT_EQ(senses[0]["pos"], "noun");
  EXPECT_EQ(senses[7]["pos"], "verb");
  EXPECT_EQ(senses[0]["examples"], nlohmann::json::array({"the dog barked all night"}));
  EXPECT_EQ(senses[0]["synonyms"], nlohmann::json::array({"domestic dog", "Canis familiaris"}));
}

TEST(QueryDefine, PlainTextOnAPipe) {
  if (!LexiconBuilt()) GTEST_SKIP() << "PELU.lex not built";
  // The output is captured, so the tool sees no terminal and does not wrap its lines.
  const ToolOutput o = RunQueryTool("define dog");
  EXPECT_EQ(o.status, 0);
  // Twelve characters are "dog" and its newline (4), the indented "noun" and its newline (7), and
  // the first space of the sense line (1).
  EXPECT_EQ(o.out.substr(0, 12), "dog\n  noun\n ");
  // One line per sense however long: a pipe gets plain lines.
  EXPECT_NE(o.out.find("    1. a member of the genus Canis (probably descended from the common "
                       "wolf) that has been domesticated by man since prehistoric times; occurs "
                       "in many breeds; \"the dog barked all night\"\n"
                       "       synonyms: domestic dog, Canis familiaris\n"),
            std::string::npos)
      << o.out;
}

TEST(QueryDefine, AMisspeltWordGetsSuggestionsAndStatusOne) {
  if (!LexiconBuilt()) GTEST_SKIP() << "PELU.lex not built";
  ToolOutput o = RunQueryTool("define hippopotamous");
  EXPECT_EQ(o.status, 1);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // leaves further suggestions free to change.
  EXPECT_EQ(o.out.rfind("no entry for hippopotamous; did you mean: hippopotamus", 0), 0u) << o.out;
  // The word that fails comes first, which shows that a later word with an entry neither is
  // skipped nor brings the status back to 0.
  o = RunQueryTool("define --json hippopotamous dog");
  EXPECT_EQ(o.status, 1);
  const std::vector<nlohmann::json> lines = JsonLines(o.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0]["entries"].empty());
  ASSERT_FALSE(lines[0]["suggestions"].empty());
  EXPECT_EQ(lines[0]["suggestions"][0], "hippopotamus");
  // Words from standard input, one a line.
  o = RunQueryTool("define --json < /dev/null");
  // No words at all means that none failed, hence status 0 and no output.
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
  // After -- the argument is a word although it begins with a hyphen: it finds no entry and gives
  // 1, where an unknown option would give 2.
  o = RunQueryTool("define -- -dog 2>/dev/null");
  EXPECT_EQ(o.status, 1);
}

TEST(QueryDefine, BadArgumentsAndBadFiles) {
  if (!LexiconBuilt()) GTEST_SKIP() << "PELU.lex not built";
  ToolOutput o = RunQueryTool("define --nope dog 2>&1");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "pelu-query define: unknown option --nope\n");
  o = RunQueryTool("define --data 2>&1");
  EXPECT_EQ(o.status, 2);
  // An existing, readable file of another format, so the refusal comes from its content and not
  // from a missing path.
  const std::string data_file = std::string(PELU_BUILD_DATA_DIR) + "/PELU.dat";
  o = RunQueryTool("define --data " + data_file + " dog 2>&1");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "pelu-query define: " + data_file +
                       ": not a Pelu lexicon file (file is not a database)\n");
  // An empty file, the header alone, and the lexicon cut short: each is
  // refused on opening, with one line.
  std::string lexicon;
  {
    std::ifstream in(kLexicon, std::ios::binary);
    // Reads the file whole; the empty braces stand for the end-of-stream iterator.
    lexicon.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The sizes fall on both sides of SQLite's 100-byte file header: nothing, half a header, exactly
  // the header, and a header with only some of the pages.
  const struct {
    size_t bytes;
    const char* message;
  } kCut[] = {
      {0, "not a Pelu lexicon file"},
      {50, "not a Pelu lexicon file (file is not a database)"},
      {100, "not a Pelu lexicon file (database disk image is malformed)"},
      {lexicon.size() / 2, "not a Pelu lexicon file (database disk image is malformed)"},
  };
  const std::string cut = testing::TempDir() + "define_cut.lex";
  for (const auto& c : kCut) {
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the tool opens it. Truncating lets each case reuse the same path.
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << lexicon.substr(0, c.bytes);
    o = RunQueryTool("define --data " + cut + " dog 2>&1");
    EXPECT_EQ(o.status, 1) << c.bytes;
    // Compares the entire output, so a second line of any kind would fail the case.
    EXPECT_EQ(o.out, "pelu-query define: " + cut + ": " + c.message + "\n") << c.bytes;
  }
  std::remove(cut.c_str());
}

}  // namespace
}  // namespace pelu
