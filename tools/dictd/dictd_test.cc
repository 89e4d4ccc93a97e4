// The built pelu-dictd against the real dict client (Debian's dict package),
// on a free loopback port, serving small test dictionaries.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dictserver/test_catalog.h"
#include "testsupport/query_tool.h"

namespace pelu {
namespace {

// Tests that need the client skip themselves when this path is not executable.
constexpr char kDictClient[] = "/usr/bin/dict";

// Without PELU_BUILD_DIR the path is relative to the current directory, as for the other tools.
std::string ServerPath() {
  const char* dir = std::getenv("PELU_BUILD_DIR");
  return std::string(dir ? dir : ".") + "/tools/pelu-dictd";
}

// Standard output and standard error together.
ToolOutput RunCommand(const std::string& command) { return RunProgram(command, "2>&1"); }

// pelu-dictd as a child, its standard error read through a pipe.
class ServerProcess {
 public:
  // handedFd: a listening socket passed as a service manager passes one.
  bool Start(const std::vector<std::string>& args, int handedFd = -1) {
    // The child writes its standard error into pipeFds[1], and the test reads it from pipeFds[0].
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      if (handedFd >= 0) {
        // Follows systemd's socket activation: passed sockets start at descriptor 3, and
        // LISTEN_PID must name the receiving process. It is therefore set after the fork, and it
        // stays right because execv keeps the process id.
        dup2(handedFd, 3);
        setenv("LISTEN_PID", std::to_string(getpid()).c_str(), 1);
        setenv("LISTEN_FDS", "1", 1);
      }
      dup2(pipeFds[1], 2);
      // Once descriptor 2 is the copy, both originals are closed so that the server holds the pipe
      // only as its standard error.
      close(pipeFds[0]);
      close(pipeFds[1]);
      std::vector<char*> argv;
      std::string path = ServerPath();
      argv.push_back(path.data());
      // execv wants pointers to writable characters, and args is const. The copy must live until
      // the call.
      std::vector<std::string> copy = args;
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(path.c_str(), argv.data());
      // Reached only when execv fails. 127 is the shell's status for a command not found, and
      // _exit leaves the parent's buffered output and exit handlers alone.
      _exit(127);
    }
    // While the parent held a write end, the read loop in StopWith would never see the end of the
    // file.
    close(pipeFds[1]);
    // The stream takes over the descriptor, so the fclose in the destructor closes both, also
    // after a failed fork.
    stderr_ = fdopen(pipeFds[0], "r");
    return pid_ > 0;
  }
  // The first line of standard error ("... listening on ADDR:PORT; ...").
  std::string FirstLine() {
    // Blocks until the server has written a line, so callers also use it to wait for the start. An
    // empty result means the pipe ended first, and the callers' search for the address then fails.
    // Text read ahead stays in the stream for StopWith.
    char line[4096] = {};
    if (std::fgets(line, sizeof line, stderr_) == nullptr) return "";
    return line;
  }
  // Sends signal and returns the exit status and the rest of standard error.
  ToolOutput StopWith(int signal) {
    // The pipe is drained before waitpid: a server with much to write could otherwise block on a
    // full pipe while the test waited for its exit. The read ends when the last write end closes.
    kill(pid_, signal);
    ToolOutput o{"", -1};
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stderr_)) > 0) o.out.append(buffer, n);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Marks the child as reaped, so the destructor does not signal a process id that may by then
    // belong to another process.
    pid_ = -1;
    // A server killed by the signal gives -1, so a status of 0 shows that it handled the signal
    // and exited by itself.
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
  }
  // A failed ASSERT returns early from a test, and this then ends and reaps the server. StopWith
  // still reads stderr_, so the stream is closed after it.
  ~ServerProcess() {
    if (pid_ > 0) StopWith(SIGKILL);
    if (stderr_ != nullptr) std::fclose(stderr_);
  }

 private:
  pid_t pid_ = -1;
  std::FILE* stderr_ = nullptr;
};

// Gives each test two fresh dictionary files, a server that has both as "pelu" and "second", and a
// client command to extend with arguments. The files are made as members, before SetUp can skip.
// GoogleTest calls TearDown after a skip or failure too, so they are removed in any case, and the
// server member is destroyed after that.
struct DictClientTest : ::testing::Test {
  std::string first = WriteTempDictFile(SmallServerDictionary());
  std::string second = WriteTempDictFile(SecondServerDictionary());
  ServerProcess server;
  std::string dict;  // the client command with the server's address

  void SetUp() override {
    if (access(kDictClient, X_OK) != 0) GTEST_SKIP() << "no " << kDictClient;
    // Port 0 lets the system pick a free port, so the real number is known only from the server's
    // first line.
    ASSERT_TRUE(server.Start(
        {"--listen", "127.0.0.1:0", "--data", "pelu=" + first, "--data", "second=" + second}));
    const std::string line = server.FirstLine();
    const size_t at = line.find("listening on 127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << line;
    const int port = std::atoi(line.c_str() + at + 23);
    ASSERT_GT(port, 0) << line;
    dict = std::string(kDictClient) + " -h 127.0.0.1 -p " + std::to_string(port) + " ";
  }
  void TearDown() override {
    std::remove(first.c_str());
    std::remove(second.c_str());
  }
};

TEST_F(DictClientTest, Define) {
  ToolOutput o = RunCommand(dict + "-d pelu cat");
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("1 definition found"), std::string::npos) << o.out;
  // The description names the file without its first five characters, the length of "/tmp/", so
  // the test depends on where the temporary files are made.
  EXPECT_NE(o.out.find("From Custom dictionary " + first.substr(5) + " [pelu]:"), std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("  cat\n    feline mammal with thick soft fur\n    Forms: cats\n"),
            std::string::npos)
      << o.out;
  // The single quotes are for the shell, which would otherwise split the phrase into two
  // arguments.
  o = RunCommand(dict + "'bank account'");  // every database; a word with a space
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("  bank account\n    fund kept by a bank\n"), std::string::npos) << o.out;
  o = RunCommand(dict + "cat");
  // Without -d the client asks every database, and both dictionaries have "cat".
  EXPECT_NE(o.out.find("2 definitions found"), std::string::npos) << o.out;
  // A close sound-alike match counts as a definition, with a note that says how it was found. A
  // weak one is only suggested, as WeakFindsAreSuggestionsAndOnlyOwnDictionariesCustom shows.
  o = RunCommand(dict + "kat");
  EXPECT_NE(o.out.find("Not found as spelt; the sound-alike look-up found cat (close match):"),
            std::string::npos)
      << o.out;
}

TEST_F(DictClientTest, MatchWithEachStrategy) {
  struct Case {
    const char* strategy;
    const char* word;
    const char* expected;
  };
  // Each expected text is compared with the start of the output only. Those ending in a newline
  // fix the whole first line; the sound-alike and suggest rows leave it open, so further matches
  // may follow. The strategy "." is DICT's name for the server's default.
  const Case cases[] = {
      {"exact", "cat", "pelu:  cat\n"},
      {"prefix", "cat", "pelu:  cat  catfish\n"},
      {"prefix", "'bank a'", "pelu:  \"bank account\"\n"},
      {"suffix", "fish", "pelu:  catfish\n"},
      {"substring", "an", "pelu:  bank  \"bank account\"  \"van Gogh\"\n"},
      {"word", "off", "pelu:  \"take off\"\n"},
      {"scan", "tools", "pelu:  kit\n"},
      {"soundalike", "kat", "pelu:  cat"},
      {"suggest", "catfsh", "pelu:  catfish"},
      {".", "kat", "pelu:  cat"},
  };
  for (const Case& c : cases) {
    const ToolOutput o = RunCommand(dict + "-d pelu -m -s " + c.strategy + " " + c.word);
    EXPECT_EQ(o.status, 0) << c.strategy;
    EXPECT_TRUE(o.out.starts_with(c.expected)) << c.strategy << ": " << o.out;
  }
  const ToolOutput all = RunCommand(dict + "-m -s exact cat");
  // Compared in full: one line for each database, in the order of the --data options.
  EXPECT_EQ(all.out, "pelu:  cat\nsecond:  cat\n");
}

TEST_F(DictClientTest, Show) {
  ToolOutput o = RunCommand(dict + "-D");
  // The client pads the database name to ten columns and adds a blank, so "pelu" is followed by
  // seven spaces.
  EXPECT_EQ(o.out, "Databases available:\n pelu       Custom dictionary " + first.substr(5) +
                       "\n second     Custom dictionary " + second.substr(5) + "\n");
  o = RunCommand(dict + "-S");
  EXPECT_NE(o.out.find(" soundalike "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(" scan "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(" suggest "), std::string::npos) << o.out;
  o = RunCommand(dict + "-i pelu");
  // The number must follow any change to the entries of SmallServerDictionary.
  EXPECT_NE(o.out.find("Entries: 8"), std::string::npos) << o.out;
  o = RunCommand(dict + "-I");
  EXPECT_NE(o.out.find("pelu-dictd V. A1.1"), std::string::npos) << o.out;
}

TEST_F(DictClientTest, NotThereUnknownDatabaseAndStrategy) {
  ToolOutput o = RunCommand(dict + "zebra");
  // 20 is the dict client's exit status for no matches found; the server itself has no part in it.
  EXPECT_EQ(o.status, 20);
  EXPECT_NE(o.out.find("No definitions found for \"zebra\""), std::string::npos) << o.out;
  o = RunCommand(dict + "-m -s exact zebra");
  EXPECT_EQ(o.status, 20);
  o = RunCommand(dict + "-d nosuch cat");
  EXPECT_NE(o.out.find("nosuch is not a valid database"), std::string::npos) << o.out;
  o = RunCommand(dict + "-m -s nosuch cat");
  EXPECT_NE(o.out.find("nosuch is not a valid search strategy"), std::string::npos) << o.out;
  // And the server goes on.
  EXPECT_EQ(RunCommand(dict + "-d pelu cat").status, 0);
}

TEST_F(DictClientTest, TermAndIntStopCleanly) {
  EXPECT_EQ(RunCommand(dict + "-d pelu cat").status, 0);
  // SIGTERM is tried here and SIGINT in ServesTheSocketHandedOver. StopWith returns after the pipe
  // has ended, so both messages have arrived by then.
  const ToolOutput o = server.StopWith(SIGTERM);
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("stopping"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("pelu-dictd: stopped"), std::string::npos) << o.out;
}

// A weak sound-alike find is no definition: dict says so and offers what the
// default strategy finds.  A file built from WordNet is described by the
// dictionary's title, one's own dictionary as custom.
TEST(DictServerProgram, WeakFindsAreSuggestionsAndOnlyOwnDictionariesCustom) {
  if (access(kDictClient, X_OK) != 0) GTEST_SKIP() << "no " << kDictClient;
  TestDictionary own;
  own.entries.push_back({.headword = "costly", .definition = "of high price"});
  const std::string ownFile = WriteTempDictFile(own);
  // A WordNet build names its source in the free bytes before the header.
  const std::string wordnetFile = WriteTempDictFile(SecondServerDictionary());
  {
    // "r+b" writes over the first bytes and keeps the rest of the file, where "w" would empty it.
    // The text is 40 bytes long with its CR and LF.
    std::FILE* f = std::fopen(wordnetFile.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fputs("Words and definitions from WordNet 3.0\r\n", f);
    std::fclose(f);
  }
  ServerProcess server;
  ASSERT_TRUE(server.Start(
      {"--listen", "127.0.0.1:0", "--data", "pelu=" + wordnetFile, "--data", "own=" + ownFile}));
  const std::string line = server.FirstLine();
  const size_t at = line.find("listening on 127.0.0.1:");
  ASSERT_NE(at, std::string::npos) << line;
  const std::string dict = std::string(kDictClient) + " -h 127.0.0.1 -p " +
                           std::to_string(std::atoi(line.c_str() + at + 23)) + " ";
  // "coasts" scores 75 against "costly": a weak match.
  ToolOutput o = RunCommand(dict + "coasts");
  EXPECT_NE(o.out.find("No definitions found for \"coasts\", perhaps you mean:"), std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("own:  costly"), std::string::npos) << o.out;
  // "No definitions found" has the plural, so it does not trip this search for the singular.
  EXPECT_EQ(o.out.find("definition found"), std::string::npos) << o.out;
  o = RunCommand(dict + "-D");
  EXPECT_EQ(o.out,
            "Databases available:\n pelu       Pelu Dictionary - Alpha Edition\n own        "
            "Custom dictionary " +
                ownFile.substr(5) + "\n");
  std::remove(ownFile.c_str());
  std::remove(wordnetFile.c_str());
}

// A host name stands for each of its addresses, all on one port.
TEST(DictServerProgram, ListensOnAHostName) {
  if (access(kDictClient, X_OK) != 0) GTEST_SKIP() << "no " << kDictClient;
  addrinfo* probe = nullptr;
  // Asks only whether the name resolves, so that a machine without it skips the test instead of
  // failing it.
  if (getaddrinfo("localhost", nullptr, nullptr, &probe) != 0) {
    GTEST_SKIP() << "this machine does not resolve localhost";
  }
  freeaddrinfo(probe);
  const std::string file = WriteTempDictFile(SmallServerDictionary());
  ServerProcess server;
  ASSERT_TRUE(server.Start({"--listen", "localhost:0", "--data", "pelu=" + file}));
  const std::string line = server.FirstLine();
  const size_t at = line.find("listening on localhost:");
  ASSERT_NE(at, std::string::npos) << line;
  const std::string port = std::to_string(std::atoi(line.c_str() + at + 23));
  for (const char* host : {"localhost", "127.0.0.1"}) {
    const ToolOutput o =
        RunCommand(std::string(kDictClient) + " -h " + host + " -p " + port + " -d pelu cat");
    EXPECT_NE(o.out.find("feline mammal"), std::string::npos) << host << ": " << o.out;
  }
  EXPECT_EQ(server.StopWith(SIGTERM).status, 0);
  std::remove(file.c_str());
}

TEST(DictServerProgram, ServesTheSocketHandedOver) {
  if (access(kDictClient, X_OK) != 0) GTEST_SKIP() << "no " << kDictClient;
  const std::string file = WriteTempDictFile(SmallServerDictionary());
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in a is still 0, so bind picks a free one, and getsockname below reads it back for
  // the client.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // Listening starts before the server does, as the handed-over socket must already be a listening
  // one.
  ASSERT_EQ(listen(fd, 16), 0);
  socklen_t length = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  ServerProcess server;
  // --listen is not used when a socket is handed over.
  ASSERT_TRUE(server.Start({"--listen", "127.0.0.1:1", "--data", "pelu=" + file}, fd));
  // The child has its own copy, so from here on the server alone keeps the socket open.
  close(fd);
  EXPECT_NE(server.FirstLine().find("listening on the socket handed over"), std::string::npos);
  const ToolOutput o = RunCommand(std::string(kDictClient) + " -h 127.0.0.1 -p " +
                                  std::to_string(ntohs(a.sin_port)) + " -d pelu cat");
  EXPECT_NE(o.out.find("feline mammal"), std::string::npos) << o.out;
  EXPECT_EQ(server.StopWith(SIGINT).status, 0);
  std::remove(file.c_str());
}

// RunCommand returns only when the program has exited, so each of these starts must end by itself.
// Status 2 stands for a bad command line, and 1 for a data file that cannot be opened.
TEST(DictServerProgram, RefusesBadStarts) {
  EXPECT_EQ(RunCommand(ServerPath() + " --listen nowhere").status, 2);
  EXPECT_EQ(RunCommand(ServerPath() + " --max-clients 0").status, 2);
  EXPECT_EQ(RunCommand(ServerPath() + " --data =x").status, 2);
  const ToolOutput missing =
      RunCommand(ServerPath() + " --listen 127.0.0.1:0 --data pelu=/nonexistent/x");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("/nonexistent/x: cannot open"), std::string::npos) << missing.out;
}

TEST(DictServerProgram, VersionAndHelpExitAtOnce) {
  // "--listen nowhere" alone gives status 2, so a 0 here shows that --version is answered in spite
  // of the bad address.
  const ToolOutput version = RunCommand(ServerPath() + " --version --listen nowhere");
  EXPECT_EQ(version.status, 0);
  // rfind from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(version.out.rfind("pelu-dictd (Pelu) V. A", 0), 0u) << version.out;
  const ToolOutput help = RunCommand(ServerPath() + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Exit status 0"), std::string::npos) << help.out;
}

}  // namespace
}  // namespace pelu
