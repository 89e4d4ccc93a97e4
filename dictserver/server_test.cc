#include "dictserver/server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "dictserver/test_catalog.h"

namespace pelu {
namespace {

using std::chrono_literals::operator""ms;

// A client socket on 127.0.0.1 with a receive timeout, so that a server
// that does not answer fails the test instead of hanging it.
class TestClient {
 public:
  explicit TestClient(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    timeval timeout{5, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~TestClient() { Close(); }
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  bool connected() const { return connected_; }
  int fd() const { return fd_; }
  void Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }
  void EndSending() { shutdown(fd_, SHUT_WR); }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  // Reads until text holds until (or the end, or the timeout); returns all read so far.
  std::string ReadUntil(const std::string& until) {
    char buffer[65536];
    while (received_.find(until) == std::string::npos) {
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      received_.append(buffer, static_cast<size_t>(n));
    }
    return received_;
  }
  // Reads until the server closes the connection.
  std::string ReadToEnd() { return ReadUntil(std::string(1, '\0') + "never"); }
  // True when the server closed the connection (within the timeout).
  bool Closed() {
    char byte;
    return recv(fd_, &byte, 1, 0) == 0;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  std::string received_;
};

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

constexpr char kCatAnswer[] = "151 \"cat\" pelu";

struct ServerTest : ::testing::Test {
  std::unique_ptr<Catalog> catalog = SmallCatalog();
  std::unique_ptr<Server> server;
  std::thread loop;
  int status = -1;

  void Start(ServerLimits limits = {}) {
    server = std::make_unique<Server>(*catalog, limits);
    sockaddr_storage address;
    socklen_t length;
    ASSERT_TRUE(ParseListenAddress("127.0.0.1:0", address, length));
    std::string error;
    ASSERT_TRUE(server->Listen(address, length, error)) << error;
    loop = std::thread([this] { status = server->Run(false); });
  }
  void TearDown() override {
    if (loop.joinable()) {
      server->Stop();
      loop.join();
    }
  }
  int Port() const { return server->Port(); }

  // A new client is greeted and answered at once.
  void ExpectFreshClientAnswered() {
    TestClient c(Port());
    ASSERT_TRUE(c.connected());
    c.Send("DEFINE pelu cat\r\nQUIT\r\n");
    const std::string got = c.ReadUntil("221 ");
    EXPECT_TRUE(got.starts_with("220 ")) << got;
    EXPECT_NE(got.find(kCatAnswer), std::string::npos) << got;
    EXPECT_TRUE(c.Closed());
  }
};

// Every line the client reads is a status line or text: no control byte but
// the CR of a line end, no CR or LF alone; the first bad line, or "".
std::string FirstLineThatIsNotText(const std::string& got) {
  size_t start = 0;
  while (start < got.size()) {
    const size_t end = got.find("\r\n", start);
    if (end == std::string::npos) return got.substr(start);
    const std::string line = got.substr(start, end - start);
    for (const char c : line) {
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return line;
    }
    start = end + 2;
  }
  return "";
}

TEST_F(ServerTest, NoLineCarriesControlsFromFileNames) {
  // A data file that names no source is described by its file name, which
  // here holds terminal controls; it is in every 151 line of its finds.
  TestDictionary d;
  d.entries.push_back({.headword = "cat", .definition = "evil cat"});
  std::string error;
  auto db = DatabaseFromBytes("evil", "evil\x1B]0;OWNED\x07\x1B[41m.dat", BuildDictFile(d), error);
  ASSERT_NE(db, nullptr) << error;
  db->description = DatabaseDescription(*db);
  catalog->databases.push_back(std::move(db));
  Start();
  TestClient c(Port());
  c.Send("DEFINE evil cat\r\nDEFINE * cat\r\nSHOW DB\r\nSHOW INFO evil\r\nQUIT\r\n");
  const std::string got = c.ReadUntil("221 ");
  EXPECT_EQ(Count(got, "151 \"cat\" evil \"Custom dictionary evil?]0;OWNED??[41m.dat\"\r\n"), 2u)
      << got;
  EXPECT_EQ(FirstLineThatIsNotText(got), "") << got;
}

TEST_F(ServerTest, HalfClosedClientGetsItsAnswersThenTheEnd) {
  Start();
  TestClient c(Port());
  // The last line has no line end: once the client has closed, it counts.
  c.Send("DEFINE pelu cat\r\nMATCH pelu prefix cat");
  c.EndSending();
  const std::string got = c.ReadToEnd();
  EXPECT_NE(got.find(kCatAnswer), std::string::npos) << got;
  EXPECT_NE(got.find("pelu \"catfish\"\r\n.\r\n250 ok\r\n"), std::string::npos) << got;
  ExpectFreshClientAnswered();
}

TEST_F(ServerTest, OverLongLinesAndBytesThatAreNotText) {
  Start();
  TestClient c(Port());
  // One answer for a line over the limit however long, then on as before.
  // A line of exactly 1024 bytes with its CR LF is within it.
  c.Send(std::string(100000, 'x') + "\r\n" + std::string(1022, 'y') + "\r\n" +
         std::string("DEFINE pelu c\0t\r\n\xFF\xFE\r\n", 21) + "DEFINE pelu cat\r\nQUIT\r\n");
  const std::string got = c.ReadUntil("221 ");
  EXPECT_EQ(Count(got, "500 Syntax error, line too long"), 1u) << got;
  EXPECT_EQ(Count(got, "500 Syntax error, command not recognized"), 1u) << got;
  EXPECT_EQ(Count(got, "500 Syntax error, the line is not text"), 2u) << got;
  EXPECT_NE(got.find(kCatAnswer), std::string::npos) << got;
  ExpectFreshClientAnswered();
}

TEST_F(ServerTest, FloodingClientIsHeldOffWithoutLosingAnswers) {
  ServerLimits limits;
  limits.outputBound = 16 * 1024;
  Start(limits);
  constexpr int kCommands = 20000;
  TestClient flood(Port());
  std::string commands;
  for (int i = 0; i < kCommands; ++i) commands += "DEFINE pelu cat\r\n";
  // Sent from another thread: the server stops reading once the answers it
  // owes pass the bound, and the sender blocks until they are read.
  std::thread sender([&] { flood.Send(commands + "QUIT\r\n"); });
  std::this_thread::sleep_for(200ms);
  ExpectFreshClientAnswered();
  const std::string got = flood.ReadUntil("221 ");
  sender.join();
  EXPECT_EQ(Count(got, kCatAnswer), static_cast<size_t>(kCommands));
  ExpectFreshClientAnswered();
}

TEST_F(ServerTest, SlowClientsDoNotHoldUpOthers) {
  Start();
  // One sends half a line and then nothing; one a byte at a time.
  TestClient silent(Port());
  silent.Send("DEFINE pelu c");
  TestClient trickle(Port());
  for (const char c : std::string("DEFINE pelu cat\r\n")) {
    trickle.Send(std::string(1, c));
    ExpectFreshClientAnswered();
  }
  EXPECT_NE(trickle.ReadUntil(kCatAnswer).find(kCatAnswer), std::string::npos);
  silent.Send("at\r\n");
  EXPECT_NE(silent.ReadUntil(kCatAnswer).find(kCatAnswer), std::string::npos);
}

// Clients that send a byte now and then but never a whole line: once every
// slot is taken, a newcomer takes the place of the one quiet longest, and
// each is closed within the idle timeout however it trickles.  A client that
// sends whole commands keeps its place.
TEST_F(ServerTest, TricklingClientsCannotHoldTheSlots) {
  ServerLimits limits;
  limits.maxClients = 4;
  limits.idleTimeoutSeconds = 2;
  limits.displaceAfterSeconds = 1;
  Start(limits);
  std::vector<std::unique_ptr<TestClient>> tricklers;
  for (int i = 0; i < 3; ++i) {
    tricklers.push_back(std::make_unique<TestClient>(Port()));
    ASSERT_TRUE(tricklers.back()->ReadUntil("\r\n").starts_with("220 "));
  }
  TestClient chatty(Port());
  ASSERT_TRUE(chatty.ReadUntil("\r\n").starts_with("220 "));
  std::atomic<bool> done{false};
  std::thread sender([&] {
    for (int round = 0; !done && round < 100; ++round) {
      for (auto& t : tricklers) t->Send("x");
      chatty.Send("STATUS\r\n");
      std::this_thread::sleep_for(100ms);
    }
  });
  std::this_thread::sleep_for(1500ms);
  TestClient newcomer(Port());
  EXPECT_TRUE(newcomer.ReadUntil("\r\n").starts_with("220 "));
  newcomer.Send("DEFINE pelu cat\r\n");
  EXPECT_NE(newcomer.ReadUntil("250 ok").find(kCatAnswer), std::string::npos);
  // By now every trickler has sent for longer than the idle timeout.
  std::this_thread::sleep_for(2000ms);
  for (auto& t : tricklers) EXPECT_TRUE(t->Closed());
  done = true;
  sender.join();
  chatty.Send("QUIT\r\n");
  EXPECT_NE(chatty.ReadUntil("221 ").find("221 Closing Connection"), std::string::npos);
}

// A database of 3000 headwords that all hold an "a", so that each
// "MATCH heavy substring a" costs a scan and a long answer.
void AddHeavyDatabase(Catalog& catalog) {
  TestDictionary d;
  for (int i = 0; i < 3000; ++i) {
    std::string word = "a";
    for (int n = i; n > 0 || word.size() == 1; n /= 26) word += static_cast<char>('b' + n % 24);
    d.entries.push_back({.headword = word, .definition = "heavy"});
  }
  AddTestDatabase(catalog, "heavy", d);
}

// The commands answered before this one, from a STATUS answer.
long CommandsAnswered(const std::string& status) {
  const size_t at = status.find(" connected, ");
  return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 12);
}

// Clients that pipeline costly commands and read nothing take turns with
// everyone else: a newcomer is greeted and answered, and a stop is seen,
// long before their work is done.
TEST_F(ServerTest, PipelinedFloodsTakeTurns) {
  AddHeavyDatabase(*catalog);
  constexpr int kClients = 40;
  constexpr int kCommands = 150;  // within what the server reads ahead
  std::string commands;
  for (int i = 0; i < kCommands; ++i) commands += "MATCH heavy substring a\r\n";
  for (const bool stop : {false, true}) {
    catalog->commands = 0;
    ServerLimits limits;
    limits.stopGraceSeconds = 1;
    Start(limits);
    std::vector<std::unique_ptr<TestClient>> flood;
    for (int i = 0; i < kClients; ++i) {
      flood.push_back(std::make_unique<TestClient>(Port()));
      flood.back()->Send(commands);
    }
    if (stop) {
      // Seen at once: the listening socket is closed while the work goes on.
      const int port = Port();
      server->Stop();
      std::this_thread::sleep_for(300ms);
      EXPECT_FALSE(TestClient(port).connected());
      loop.join();
    } else {
      TestClient newcomer(Port());
      newcomer.Send("STATUS\r\n");
      const std::string got = newcomer.ReadUntil("\r\n210 ");
      ASSERT_TRUE(got.starts_with("220 ")) << got;
      const long answered = CommandsAnswered(newcomer.ReadUntil("answered\r\n"));
      EXPECT_GE(answered, 0);
      EXPECT_LT(answered, kClients * kCommands / 2) << "of " << kClients * kCommands;
      server->Stop();
      loop.join();
    }
  }
}

TEST_F(ServerTest, IdleClientsAreClosed) {
  ServerLimits limits;
  limits.idleTimeoutSeconds = 1;
  Start(limits);
  TestClient idle(Port());
  EXPECT_TRUE(idle.ReadUntil("\r\n").starts_with("220 "));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(idle.Closed());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  ExpectFreshClientAnswered();
}

TEST_F(ServerTest, ClientsPastTheCapGetBusy) {
  ServerLimits limits;
  limits.maxClients = 2;
  Start(limits);
  auto first = std::make_unique<TestClient>(Port());
  TestClient second(Port());
  EXPECT_TRUE(first->ReadUntil("\r\n").starts_with("220 "));
  EXPECT_TRUE(second.ReadUntil("\r\n").starts_with("220 "));
  TestClient third(Port());
  EXPECT_EQ(third.ReadToEnd(), "420 Server temporarily unavailable\r\n");
  first.reset();
  // The server notices the closed connection in its next round: until then a
  // newcomer may still be turned away.
  // The newcomer let in is answered on the slot it took; a second fresh
  // client could be turned away again until this one's close is noticed.
  for (int i = 0; i < 50; ++i) {
    TestClient next(Port());
    if (next.ReadUntil("\r\n").starts_with("220 ")) {
      next.Send("DEFINE pelu cat\r\nQUIT\r\n");
      EXPECT_NE(next.ReadUntil("221 ").find(kCatAnswer), std::string::npos);
      return;
    }
    std::this_thread::sleep_for(20ms);
  }
  FAIL() << "no newcomer was let in after a client left";
}

TEST_F(ServerTest, StopFinishesAnswersThenSaysGoodbye) {
  Start();
  TestClient c(Port());
  c.Send("DEFINE pelu cat\r\n");
  EXPECT_NE(c.ReadUntil("250 ok\r\n").find(kCatAnswer), std::string::npos);
  // One that has only just been greeted: its first command is on its way.
  TestClient greeted(Port());
  EXPECT_TRUE(greeted.ReadUntil("\r\n").starts_with("220 "));
  const int port = Port();
  server->Stop();
  greeted.Send("DEFINE pelu cat\r\n");
  loop.join();
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(c.ReadToEnd().ends_with("421 Server shutting down at operator request\r\n"));
  const std::string got = greeted.ReadToEnd();
  EXPECT_NE(got.find(kCatAnswer), std::string::npos) << got;
  EXPECT_TRUE(got.ends_with("250 ok\r\n421 Server shutting down at operator request\r\n")) << got;
  TestClient late(port);
  EXPECT_FALSE(late.connected());
}

TEST_F(ServerTest, StopGivesUpOnClientsThatDoNotRead) {
  ServerLimits limits;
  limits.stopGraceSeconds = 1;
  Start(limits);
  TestClient stuck(Port());
  std::string commands;
  for (int i = 0; i < 2000; ++i) commands += "MATCH pelu substring a\r\n";
  stuck.Send(commands);  // fits the socket buffers; the answers do not
  std::this_thread::sleep_for(200ms);
  const auto start = std::chrono::steady_clock::now();
  server->Stop();
  loop.join();
  EXPECT_EQ(status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// A server in a child process that may open only kRoom client sockets; its
// standard error comes back through a pipe.
class CrampedServer {
 public:
  static constexpr int kRoom = 3;

  CrampedServer() {
    int toParent[2], errors[2];
    if (pipe(toParent) != 0 || pipe(errors) != 0) return;
    child_ = fork();
    if (child_ == 0) RunChild(toParent[1], errors[1]);
    close(toParent[1]);
    close(errors[1]);
    errors_ = errors[0];
    if (read(toParent[0], &port_, sizeof port_) != sizeof port_) port_ = -1;
    close(toParent[0]);
  }
  ~CrampedServer() {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (errors_ >= 0) close(errors_);
  }
  int port() const { return port_; }
  // All the child wrote on standard error, once it has been ended.
  std::string Errors() {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
    child_ = -1;
    std::string text;
    char buffer[65536];
    ssize_t n;
    while ((n = read(errors_, buffer, sizeof buffer)) > 0) text.append(buffer, n);
    return text;
  }

 private:
  // Only standard input and output, the error pipe and the server's own
  // descriptors stay open, so the limit leaves room for exactly kRoom.
  [[noreturn]] static void RunChild(int toParent, int errors) {
    dup2(errors, 2);
    for (int fd = 0; fd < 2; ++fd) {
      if (fcntl(fd, F_GETFD) < 0) open("/dev/null", O_RDWR);
    }
    int keep = dup(toParent);
    for (int fd = 3; fd < 1024; ++fd) {
      if (fd != keep) close(fd);
    }
    keep = dup2(keep, 3);
    auto catalog = SmallCatalog();
    Server server(*catalog);
    sockaddr_storage address;
    socklen_t length;
    std::string error;
    if (!ParseListenAddress("127.0.0.1:0", address, length) ||
        !server.Listen(address, length, error)) {
      _exit(1);
    }
    int highest = 3;
    for (int fd = 4; fd < 64; ++fd) {
      if (fcntl(fd, F_GETFD) >= 0) highest = fd;
    }
    const int port = server.Port();
    [[maybe_unused]] const ssize_t n = write(keep, &port, sizeof port);
    close(keep);  // its number is free again: one room more, so one less here
    const rlim_t limit = static_cast<rlim_t>(highest + 1 + kRoom - 1);
    const rlimit r{limit, limit};
    if (setrlimit(RLIMIT_NOFILE, &r) != 0) _exit(1);
    _exit(server.Run(false));
  }

  pid_t child_ = -1;
  int errors_ = -1;
  int port_ = -1;
};

// True when fd has something to read within a second.
bool ReadableSoon(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 1000) == 1;
}

TEST(ServerDescriptors, OutOfDescriptorsNewcomersWaitAndItIsSaidOnce) {
  CrampedServer server;
  ASSERT_GT(server.port(), 0);
  std::vector<std::unique_ptr<TestClient>> served, waiting;
  for (int i = 0; i < CrampedServer::kRoom; ++i) {
    served.push_back(std::make_unique<TestClient>(server.port()));
    ASSERT_TRUE(served.back()->ReadUntil("\r\n").starts_with("220 ")) << i;
  }
  for (int i = 0; i < 3; ++i) {
    waiting.push_back(std::make_unique<TestClient>(server.port()));
    ASSERT_TRUE(waiting.back()->connected());
  }
  // Time for the server to meet the shortage again and again, were it to.
  std::this_thread::sleep_for(300ms);
  served.front().reset();
  // The first in the queue takes the place of the client that left.
  EXPECT_TRUE(ReadableSoon(waiting.front()->fd()));
  EXPECT_TRUE(waiting.front()->ReadUntil("\r\n").starts_with("220 "));
  waiting.front()->Send("DEFINE pelu cat\r\n");
  EXPECT_NE(waiting.front()->ReadUntil("250 ok").find(kCatAnswer), std::string::npos);
  const std::string errors = server.Errors();
  EXPECT_EQ(Count(errors, "Too many open files"), 1u) << errors.substr(0, 1000);
}

}  // namespace
}  // namespace pelu
