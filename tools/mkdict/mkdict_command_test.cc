// Runs the built pelu-mkdict on small text sources: what it writes, what it
// refuses to write, and what it says.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dictfile/data_file.h"
#include "dictfile/source_name.h"
#include "testsupport/query_tool.h"

namespace pelu {
namespace {

// Two valid lines of headword, definition and forms, parted by tabs; the source for tests whose
// subject is something other than the text.
constexpr char kGood[] = "cat\ta small feline\tcats\ndog\ta domesticated canine\tdogs\n";

// Gives each test a temporary folder of its own and runs the tool inside it, so that arguments and
// expected messages can use bare names such as out.dat. The test's own file access goes through
// At, which puts the folder in front.
class MkdictCommand : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping returns before the folder is made, so dir_ stays empty.
    if (access(MkdictToolPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << MkdictToolPath();
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/pelu-mkdict-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    std::error_code ignored;
    // TearDown runs after a skipped or failed SetUp too, when there is no folder to remove. The
    // error_code overload keeps a failed removal from throwing.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  std::string At(const std::string& name) const { return dir_ + "/" + name; }
  void Put(const std::string& name, const std::string& text) const {
    // Replaces the file if there is one. Binary mode and std::string keep a byte-order mark or a
    // NUL in the text as given.
    std::ofstream(At(name), std::ios::binary) << text;
  }
  // A file that cannot be opened reads as "", so a comparison with non-empty text fails for it.
  std::string Get(const std::string& name) const {
    std::ifstream in(At(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Exists(const std::string& name) const {
    struct stat st;
    // lstat looks at the name itself, so a link counts as existing even when its target does not.
    return lstat(At(name).c_str(), &st) == 0;
  }
  // Runs in the test's folder, standard error with standard output.
  ToolOutput Run(const std::string& args) const {
    // The tests count on a shell here: it does the cd, the redirection, and the quotes and
    // $(printf ...) that some of them put in args. The tool's path must also hold after the cd.
    return RunProgram("cd " + dir_ + " && " + MkdictToolPath(), args + " 2>&1");
  }
  std::string dir_;
};

TEST_F(MkdictCommand, RefusedLinesWriteNothingUnlessSkipped) {
  struct Case {
    const char* source;
    const char* options;
    int status;
    bool written;
    const char* says;
  };
  // The same bad source comes first without and then with --skip-bad, which turns status 1 and no
  // file into status 0 and a file. Skipping does not help when no entry is left: that is still
  // status 1.
  const Case cases[] = {
      {kGood, "", 0, true, "wrote out.dat"},
      {"cat\ta small feline\nno tab here\n", "", 1, false,
       "src.txt: 1 line cannot be stored; nothing written (--skip-bad writes out.dat without "
       "them)"},
      {"cat\ta small feline\nno tab here\n", "--skip-bad", 0, true,
       "--skip-bad: left out 1 line of src.txt"},
      // A form that cannot follow the one before it is left out, its entry kept.
      {"setle down\te\tsetl down,setle g\n", "", 1, false, "1 word form cannot be stored"},
      {"setle down\te\tsetl down,setle g\n", "--skip-bad", 0, true,
       "left out 1 word form of src.txt"},
      {"# nothing\nno tab\n", "--skip-bad", 1, false, "no entries to write; out.dat not written"},
      {"", "", 1, false, "no entries to write"},
  };
  for (const Case& c : cases) {
    // Without this the file of an earlier case would pass for one written by a refused run.
    std::filesystem::remove(At("out.dat"));
    Put("src.txt", c.source);
    const ToolOutput o = Run(std::string("-o out.dat --text src.txt ") + c.options);
    EXPECT_EQ(o.status, c.status) << c.source << c.options << "\n" << o.out;
    EXPECT_EQ(Exists("out.dat"), c.written) << c.source << c.options;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << o.out;
    if (c.written) {
      const ToolOutput check = RunQueryTool("check --data " + At("out.dat"));
      EXPECT_EQ(check.status, 0) << check.out;
    }
  }
}

TEST_F(MkdictCommand, TakesTheTextAnEditorWrites) {
  // A byte-order mark, a letter beyond ASCII, an irregular form, and a
  // headword given twice for a second sense.
  Put("src.txt",
      "\xEF\xBB\xBF"
      "cafe\ta small caf\xC3\xA9 or restaurant\n"
      "good\thaving the right qualities\tbetter\n"
      "bank\tthe land beside a river\n"
      "bank\ta place that keeps money\n");
  const ToolOutput o = Run("-o out.dat --text src.txt --dump dump.txt");
  ASSERT_EQ(o.status, 0) << o.out;
  // "better" has no line of its own: its entry comes from the forms field of "good". The two
  // "bank" lines become one definition, joined by "; " in source order.
  struct Case {
    const char* word;
    const char* definition;
  } const cases[] = {
      {"cafe", "a small caf\xC3\xA9 or restaurant"},
      {"better", "form of good"},
      {"bank", "the land beside a river; a place that keeps money"},
  };
  for (const Case& c : cases) {
    const ToolOutput found =
        RunQueryTool("lookup --json --data " + At("out.dat") + " " + c.word + " 2>&1");
    EXPECT_EQ(found.status, 0) << c.word << ": " << found.out;
    // The closing quote is part of the search, so a definition that goes on past the expected text
    // does not match.
    EXPECT_NE(found.out.find(std::string("\"definition\":\"") + c.definition + "\""),
              std::string::npos)
        << found.out;
  }
  // The dump is UTF-8 again, and builds the same file.
  EXPECT_NE(Get("dump.txt").find("caf\xC3\xA9 or"), std::string::npos) << Get("dump.txt");
  // A source name defaults to the file's name, which would be dump.txt here; --source stores
  // src.txt as in the first build, and without it the two files would differ.
  ASSERT_EQ(Run("-o again.dat --text dump.txt --source src.txt").status, 0);
  EXPECT_EQ(Get("again.dat"), Get("out.dat"));
}

TEST_F(MkdictCommand, AFailedBuildLeavesTheOldFileAsItWas) {
  Put("out.dat", "the old dictionary");
  // Three ways to fail: no lines at all, only a bad line, and a good line followed by a bad one.
  for (const char* source : {"", "no tab\n", "cat\ta small feline\nno tab\n"}) {
    Put("src.txt", source);
    EXPECT_EQ(Run("-o out.dat --text src.txt --quiet").status, 1) << source;
    EXPECT_EQ(Get("out.dat"), "the old dictionary") << source;
  }
  // src.txt still holds the loop's last source, whose good line is enough for a build once the bad
  // one may be skipped. This shows that the old file was kept because of the failure and not
  // because out.dat cannot be replaced.
  EXPECT_EQ(Run("-o out.dat --text src.txt --quiet --skip-bad").status, 0);
  EXPECT_NE(Get("out.dat"), "the old dictionary");
}

// The WordNet build's limit of 32000 entries drops no line of a text source.
TEST_F(MkdictCommand, EveryLineOfALargeSourceGoesIn) {
  // 13 consonants in three places and 5 vowels in two give 13 * 13 * 13 * 5 * 5 = 54925 different
  // words, from "babab" and "babeb" on; the first 34100 are used, which is above 32000. They must
  // differ, since lines with the same headword are joined into one entry.
  const std::string consonants = "bdfglmnprstvz", vowels = "aeiou";
  std::string source;
  int lines = 0;
  for (char c1 : consonants)
    for (char c2 : consonants)
      for (char c3 : consonants)
        for (char v1 : vowels)
          for (char v2 : vowels)
            if (lines < 34100) {
              source += std::string{c1, v1, c2, v2, c3} + "\tx\n";
              ++lines;
            }
  Put("src.txt", source);
  const ToolOutput o = Run("-o out.dat --text src.txt");
  // A failure could print a great many lines, so only the first 2000 characters are shown.
  EXPECT_EQ(o.status, 0) << o.out.substr(0, 2000);
  EXPECT_NE(o.out.find("pelu-mkdict: 34100 entries"), std::string::npos) << o.out;
}

TEST_F(MkdictCommand, NeverWritesOverItsInput) {
  Put("src.txt", kGood);
  // The target is relative to the folder of the link, so this names the same src.txt.
  ASSERT_EQ(symlink("src.txt", At("link.txt").c_str()), 0);
  // The source is named as output in three ways: plainly, by another path and through a link, so
  // comparing the names as text would not be enough. The last two make the dump collide with the
  // source and with the output.
  for (const char* args :
       {"-o src.txt --text src.txt", "-o ./src.txt --text src.txt", "-o link.txt --text src.txt",
        "-o out.dat --dump src.txt --text src.txt", "-o out.dat --dump out.dat --text src.txt"}) {
    const ToolOutput o = Run(args);
    EXPECT_EQ(o.status, 2) << args << "\n" << o.out;
    EXPECT_EQ(Get("src.txt"), kGood) << args;
    // In the dump cases out.dat is a name that could be written, so its absence shows that the
    // arguments are refused before any output is made.
    EXPECT_FALSE(Exists("out.dat")) << args;
  }
}

TEST_F(MkdictCommand, WritesThroughALinkWithoutTouchingOtherFiles) {
  Put("src.txt", kGood);
  std::filesystem::create_directory(At("real"));
  // The link dangles at first: real/ exists but the file in it does not, so the tool has to create
  // the target.
  ASSERT_EQ(symlink("real/PELU.dat", At("PELU.dat").c_str()), 0);
  // Stands where a temporary file named after the output would go; a tool that used this name
  // would destroy it.
  Put("PELU.dat.tmp", "a file of the user's");
  const ToolOutput o = Run("-o PELU.dat --text src.txt --quiet");
  ASSERT_EQ(o.status, 0) << o.out;
  struct stat st;
  ASSERT_EQ(lstat(At("PELU.dat").c_str(), &st), 0);
  // Renaming a finished file over the link would leave a regular file here.
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(RunQueryTool("check --data " + At("real/PELU.dat")).status, 0);
  EXPECT_EQ(Get("PELU.dat.tmp"), "a file of the user's");
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(At("real"))) ++files;
  EXPECT_EQ(files, 1);  // no temporary file left beside the target
}

// The suggestion index goes beside the file, as pelu-query would make it,
// so that a rebuild never leaves the index of the old file there.
TEST_F(MkdictCommand, WritesTheSuggestionIndexBesideTheFile) {
  Put("src.txt", "receive\tto get\n");
  ASSERT_EQ(Run("-o out.dat --text src.txt --quiet").status, 0);
  ASSERT_TRUE(Exists("out.sug"));
  // q.sug is the index pelu-query makes from the first dictionary. It is not written again, so
  // below it stands for the old index.
  ASSERT_EQ(
      RunQueryTool("suggest --data " + At("out.dat") + " --write-index " + At("q.sug")).status, 0);
  EXPECT_EQ(Get("out.sug"), Get("q.sug"));
  Put("src.txt", "recieve\tto get\n");
  ASSERT_EQ(Run("-o out.dat --text src.txt --quiet").status, 0);
  // Only the spelling of the headword has changed, so an index equal to q.sug would be the one
  // left from the first build.
  EXPECT_NE(Get("out.sug"), Get("q.sug"));
  EXPECT_EQ(RunQueryTool("suggest -n 1 --data " + At("out.dat") + " recieve").out,
            "recieve: recieve (recieve, slot 0, 1000)\n");
  // An index that cannot be written is no index left behind: the status says so.
  std::filesystem::remove(At("out.sug"));
  // A folder of that name makes writing the index fail while out.dat itself can still be written.
  std::filesystem::create_directory(At("out.sug"));
  const ToolOutput o = Run("-o out.dat --text src.txt --quiet");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("cannot write out.sug: Is a directory"), std::string::npos) << o.out;
  EXPECT_TRUE(std::filesystem::is_directory(At("out.sug")));
}

// The credit line shows the name the file stores; a name it would not show
// (and so replace by WordNet's credit) is refused, or stored as shown.
TEST_F(MkdictCommand, SourceNamesAreStoredAsTheWindowShowsThem) {
  struct Case {
    std::string file;
    std::string options;
    int status;
    std::string stored;  // as the reader gives it back; "" when nothing is written
    std::string says;
  };
  // The limit is tried on both sides: a to m is 13 characters and is stored, a to n is 14 and is
  // refused. A bad --source is an error, but a bad file name is adapted with a notice: the two
  // bytes of the accented letter become one "?", and a long name is cut to its first 13
  // characters.
  const Case cases[] = {
      {"words.txt", "--source abcdefghijklm", 0, "abcdefghijklm", ""},
      {"words.txt", "--source abcdefghijklmn", 2, "",
       "--source takes 1 to 13 printable ASCII characters, not 'abcdefghijklmn'"},
      {"words.txt", "--source \"$(printf '\\033[2Jab')\"", 2, "", "not '\\033[2Jab'"},
      {"words.txt", "--source ''", 2, "", "--source takes 1 to 13"},
      {"words.txt", "", 0, "words.txt", ""},
      {"caf\xC3\xA9.txt", "", 0, "caf?.txt",
       "the window's credit line names the source \"caf?.txt\" (the file's name cannot be "
       "shown whole; --source NAME names it)"},
      {"a_long_name_of_words.txt", "", 0, "a_long_name_o", "names the source \"a_long_name_o\""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(At("out.dat"));
    Put(c.file, kGood);
    const ToolOutput o = Run("-o out.dat --quiet --text '" + c.file + "' " + c.options);
    EXPECT_EQ(o.status, c.status) << c.file << " " << c.options << "\n" << o.out;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << c.says << "\n" << o.out;
    // An empty says is found in any output, so the check above proves nothing for these cases;
    // here the run must be silent. The notices about adapted names come in spite of --quiet.
    if (c.says.empty()) EXPECT_EQ(o.out, "") << c.file;
    EXPECT_EQ(Exists("out.dat"), !c.stored.empty()) << c.file << " " << c.options;
    if (c.stored.empty()) continue;
    PosixDataFile file;
    ASSERT_TRUE(file.Open(At("out.dat").c_str()));
    // One more than the longest name, for the closing NUL.
    char name[kMaxSourceName + 1];
    ReadSourceName(file, name);
    EXPECT_EQ(name, c.stored) << c.file << " " << c.options;
  }
  EXPECT_EQ(Run("-o out.dat --source x").status, 2);  // no --text
}

TEST_F(MkdictCommand, SourceTextAndArgumentsReachTheTerminalEscaped) {
  // Forms with an escape sequence and with a NUL in the middle: the problem
  // lines show both, and go on past the NUL.
  const char source[] = "cat\ta feline\tca\x1b]0;x\x07t\ndog\tcanine\tdo\0gs\n";
  // The length is passed because a plain char pointer would end at the NUL inside "do\0gs"; the 1
  // taken off is the NUL that closes the literal.
  Put("src.txt", std::string(source, sizeof source - 1));
  ToolOutput o = Run("-o out.dat --text src.txt --quiet");
  // No raw escape byte may come through; the expected lines hold it as the four characters \033.
  EXPECT_EQ(o.out.find('\x1b'), std::string::npos) << o.out;
  for (const char* shown : {"line 1: word form \"ca\\033]0;x\\007t\" cannot be stored",
                            "line 2: word form \"do\\000gs\" cannot be stored"})
    EXPECT_NE(o.out.find(shown), std::string::npos) << o.out;
  // Inside double quotes the shell still runs printf, so the tool receives a real escape byte in
  // the argument.
  o = Run("-o out.dat \"--bogus$(printf '\\033[31m')\"");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.out.find("unknown argument '--bogus\\033[31m'"), std::string::npos) << o.out;
}

TEST_F(MkdictCommand, HelpAndVersion) {
  ToolOutput o = Run("--version");
  EXPECT_EQ(o.status, 0);
  // The whole output is compared, so the version line must be the only one; for --help, fragments
  // are enough.
  EXPECT_EQ(o.out, std::string("pelu-mkdict (Pelu) ") + PELU_VERSION_TEXT + "\n");
  o = Run("--help");
  EXPECT_EQ(o.status, 0);
  for (const char* part : {"--skip-bad", "--version", "Exit status: 0", "1 when", "2 for"})
    EXPECT_NE(o.out.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace pelu
