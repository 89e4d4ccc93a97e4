// pelu-mkdict's command line read into MkdictOptions.
#include "tools/mkdict/build_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelu {
namespace {

// Calls the parser the way main would, with the program's name put in front, since reading starts
// at the second argument.
int Parse(std::vector<std::string> args, MkdictOptions& options) {
  args.insert(args.begin(), "pelu-mkdict");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not change or grow from here until
  // the parser returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return ParseMkdictOptions(static_cast<int>(args.size()), argv.data(), options);
}

TEST(ParseMkdictOptions, ValuesGoIntoTheirFields) {
  MkdictOptions o;
  ASSERT_EQ(Parse({"--text", "t.txt", "--source", "Mine", "--entries", "5", "--words", "40:/w",
                   "--max-read", "100", "--skip-bad", "--verify", "-o", "o.dat"},
                  o),
            kBuildGoesOn);
  EXPECT_EQ(o.output, "o.dat");
  EXPECT_EQ(o.textPath, "t.txt");
  EXPECT_EQ(o.sourceName, "Mine");
  EXPECT_TRUE(o.sourceGiven && o.entriesGiven && o.skipBad && o.verify);
  EXPECT_FALSE(o.accuracy || o.quiet);
  EXPECT_EQ(o.build.maxEntries, 5);
  EXPECT_EQ(o.build.maxRead, 100);
  // --three-slot is not on the line above, so the value set by the constructor has to survive.
  EXPECT_EQ(o.build.threeSlotTop, 4000);
  ASSERT_EQ(o.lists.size(), 1u);
  EXPECT_EQ(o.lists[0].path, "/w");
  // "40:/w" is divided at its colon into the level 40 and the path "/w".
  EXPECT_EQ(o.lists[0].level, 40);
  // A line with nothing but -o shows the defaults, and that entriesGiven stays false although
  // maxEntries holds 32000.
  MkdictOptions defaults;
  ASSERT_EQ(Parse({"-o", "o.dat"}, defaults), kBuildGoesOn);
  EXPECT_EQ(defaults.wordnetDir, "/usr/share/wordnet");
  EXPECT_EQ(defaults.build.maxEntries, 32000);
  EXPECT_FALSE(defaults.entriesGiven);
}

// Every option that takes a value refuses to go on without one, as does
// any other bad command line.
TEST(ParseMkdictOptions, BadCommandLinesStopTheBuild) {
  // The rows that end in an option without its value carry a good -o first, so that a missing
  // output is not what gets them refused. The later rows cover a list without a level, an unknown
  // option, no output, --source without --text or empty, and a dump onto the output.
  const std::vector<std::string> cases[] = {
      {"-o", "o.dat", "--wordnet"},
      {"-o", "o.dat", "--text"},
      {"-o", "o.dat", "--add"},
      {"-o", "o.dat", "--frequency"},
      {"-o", "o.dat", "--dump"},
      {"-o", "o.dat", "--vocabulary"},
      {"-o", "o.dat", "--entries"},
      {"-o", "o.dat", "--three-slot"},
      {"-o", "o.dat", "--max-read"},
      {"-o", "o.dat", "--accuracy-targets"},
      {"-o", "o.dat", "--source"},
      {"-o", "o.dat", "--words"},
      {"-o"},
      {"-o", "o.dat", "--words", "40"},
      {"-o", "o.dat", "--bogus"},
      {"--text", "t.txt"},
      {"-o", "o.dat", "--source", "X"},
      {"-o", "o.dat", "--text", "t", "--source", ""},
      {"-o", "o.dat", "--dump", "o.dat"},
  };
  for (const std::vector<std::string>& args : cases) {
    // Fresh options for each row, so that no value is left over from the row before.
    MkdictOptions o;
    std::string line;
    for (const std::string& a : args) line += a + " ";
    EXPECT_EQ(Parse(args, o), 2) << line;
  }
}

}  // namespace
}  // namespace pelu
