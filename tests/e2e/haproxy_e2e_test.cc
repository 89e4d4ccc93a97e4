// Two pelu-dictd behind HAProxy (Debian's haproxy, in the foreground with a
// configuration of its own), all on loopback ports the system picks: while
// one server is stopped and started again, new clients keep being served,
// and the stopped one finishes the answers it had begun.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/built_files.h"
#include "testsupport/dict_builder.h"
#include "testsupport/query_tool.h"

namespace pelu::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono_literals::operator""ms;

constexpr char kHaproxy[] = "/usr/sbin/haproxy";

// A child process; its standard error comes back through a pipe.  A
// listening socket may be handed to it as descriptor 3.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Stop(SIGKILL); }

  bool Start(const std::vector<std::string>& argv, int handedFd = -1) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      if (handedFd >= 0) dup2(handedFd, 3);
      dup2(pipeFds[1], 2);
      std::vector<char*> args;
      std::vector<std::string> copy = argv;
      for (std::string& a : copy) args.push_back(a.data());
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(pipeFds[1]);
    errors_ = fdopen(pipeFds[0], "r");
    return pid_ > 0;
  }
  std::string Line() {
    char line[4096] = {};
    return std::fgets(line, sizeof line, errors_) != nullptr ? line : "";
  }
  pid_t pid() const { return pid_; }
  // Sends signal and waits for the end; the exit status, or -1.
  int Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (errors_ != nullptr) std::fclose(errors_);
    errors_ = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  std::FILE* errors_ = nullptr;
};

// pelu-dictd on 127.0.0.1 at port (0: a free one); its port once it listens.
int StartServer(Child& server, const std::string& data, int port) {
  if (!server.Start({BuiltBinary("PELU_DICTD_BIN", "tools/pelu-dictd"), "--listen",
                     "127.0.0.1:" + std::to_string(port), "--data", "pelu=" + data})) {
    return -1;
  }
  const std::string line = server.Line();
  const size_t at = line.find("listening on 127.0.0.1:");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 23);
}

// A connection to 127.0.0.1:port with a receive timeout.
class Connection {
 public:
  explicit Connection(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    timeval timeout{10, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) Close();
  }
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Send(const std::string& bytes) {
    if (fd_ < 0) return;
    [[maybe_unused]] const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  // Reads until what has been read holds until, or the end, or the timeout.
  const std::string& ReadUntil(const std::string& until) {
    char buffer[65536];
    while (fd_ >= 0 && received_.find(until) == std::string::npos) {
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      received_.append(buffer, static_cast<size_t>(n));
    }
    return received_;
  }
  const std::string& ReadToEnd() { return ReadUntil(std::string(1, '\0') + "never"); }
  // The process id in the banner's message id "<PID.N.TIME@HOST>".
  pid_t ServerPid() {
    const std::string& got = ReadUntil("\r\n");
    const size_t at = got.find(" <mime> <");
    return at == std::string::npos ? -1 : std::atoi(got.c_str() + at + 9);
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  std::string received_;
};

// A new client through the proxy: greeted, and its DEFINE answered.
// The process id of the server that answered a whole dialogue through
// port, or -1 when it was not served.
pid_t ServedBy(int port) {
  Connection c(port);
  const pid_t pid = c.ServerPid();
  c.Send("DEFINE pelu cat\r\nQUIT\r\n");
  const std::string& got = c.ReadUntil("221 ");
  const bool served = got.starts_with("220 ") && got.find("feline mammal") != std::string::npos &&
                      got.find("221 ") != std::string::npos;
  return served ? pid : -1;
}

bool Served(int port) { return ServedBy(port) != -1; }

// cat, and 3000 headwords holding an "a", so that a MATCH answer is long.
TestDictionary ProxiedDictionary() {
  TestDictionary d;
  d.entries.push_back({.headword = "cat", .definition = "feline mammal"});
  for (int i = 0; i < 3000; ++i) {
    std::string word = "a";
    for (int n = i; n > 0 || word.size() == 1; n /= 26) word += static_cast<char>('b' + n % 24);
    d.entries.push_back({.headword = word, .definition = "one of many"});
  }
  return d;
}

TEST(HaproxyInFront, ClientsAreServedWhileOneServerRestarts) {
  if (access(kHaproxy, X_OK) != 0) {
    GTEST_SKIP() << kHaproxy << " is not installed (scripts/setup.sh installs haproxy)";
  }
  const std::string data = WriteTempDictFile(ProxiedDictionary());
  ASSERT_FALSE(data.empty());
  Child first, second;
  const int firstPort = StartServer(first, data, 0);
  const int secondPort = StartServer(second, data, 0);
  ASSERT_GT(firstPort, 0);
  ASSERT_GT(secondPort, 0);

  // The proxy's listening socket is made here and handed over (fd@3), so
  // that its port is the system's choice too.
  const int proxyFd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(proxyFd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(proxyFd, 128), 0);
  socklen_t length = sizeof a;
  getsockname(proxyFd, reinterpret_cast<sockaddr*>(&a), &length);
  const int proxyPort = ntohs(a.sin_port);
  char config[] = "/tmp/pelu-haproxy-XXXXXX";
  const int configFd = mkstemp(config);
  ASSERT_GE(configFd, 0);
  close(configFd);
  {
    std::ofstream out(config);
    out << "global\n"
           "  log stderr format short local0 notice\n"
           "defaults\n"
           "  mode tcp\n"
           "  timeout connect 1s\n"
           "  timeout client 30s\n"
           "  timeout server 30s\n"
           "frontend dict\n"
           "  bind fd@3\n"
           "  default_backend dictd\n"
           "backend dictd\n"
           "  balance roundrobin\n"
           "  option redispatch 1\n"
           "  retries 3\n"
           "  server first 127.0.0.1:"
        << firstPort
        << " check inter 100ms fall 1 rise 2\n"
           "  server second 127.0.0.1:"
        << secondPort << " check inter 100ms fall 1 rise 2\n";
  }
  Child proxy;
  ASSERT_TRUE(proxy.Start({kHaproxy, "-db", "-f", config}, proxyFd));
  close(proxyFd);
  std::this_thread::sleep_for(300ms);  // its first health checks
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Served(proxyPort)) << "before the stop, client " << i;

  // A client of the first server with a long answer begun.
  std::unique_ptr<Connection> begun;
  for (int i = 0; i < 10 && begun == nullptr; ++i) {
    auto c = std::make_unique<Connection>(proxyPort);
    if (c->ServerPid() == first.pid()) begun = std::move(c);
  }
  ASSERT_NE(begun, nullptr) << "no connection reached the first server";
  std::string commands;
  for (int i = 0; i < 20; ++i) commands += "MATCH pelu substring a\r\n";
  begun->Send(commands);
  ASSERT_NE(begun->ReadUntil("152 ").find("152 "), std::string::npos);

  // Stopped: new clients go to the second server, and the begun client is
  // read only now.
  kill(first.pid(), SIGTERM);
  std::string answers;
  std::thread reader([&] { answers = begun->ReadToEnd(); });
  int failures = 0, served = 0;
  for (const auto until = Clock::now() + 1500ms; Clock::now() < until; ++served) {
    if (!Served(proxyPort)) ++failures;
  }
  EXPECT_EQ(failures, 0) << "of " << served << " while the first server stopped";
  EXPECT_EQ(first.Stop(0), 0);  // it has ended of itself, with status 0
  reader.join();
  // Its answers were finished, each whole, before it said goodbye.
  EXPECT_TRUE(answers.ends_with(".\r\n250 ok\r\n421 Server shutting down at operator request\r\n"))
      << answers.substr(answers.size() > 300 ? answers.size() - 300 : 0);
  size_t begunAnswers = 0, finishedAnswers = 0;
  for (size_t at = answers.find("152 "); at != std::string::npos; at = answers.find("152 ", at + 1))
    ++begunAnswers;
  for (size_t at = answers.find(".\r\n250 ok\r\n"); at != std::string::npos;
       at = answers.find(".\r\n250 ok\r\n", at + 1))
    ++finishedAnswers;
  EXPECT_GE(begunAnswers, 1u);
  EXPECT_EQ(begunAnswers, finishedAnswers);

  // Started again on its port: back in turn, and nobody turned away.
  Child restarted;
  ASSERT_EQ(StartServer(restarted, data, firstPort), firstPort);
  bool reachedAgain = false;
  failures = 0;
  served = 0;
  // One connection at a time: two a round would meet the two servers of
  // the round robin in step, and might never see the restarted one.
  for (const auto until = Clock::now() + 5000ms; Clock::now() < until && !reachedAgain; ++served) {
    const pid_t by = ServedBy(proxyPort);
    if (by == -1) ++failures;
    reachedAgain = by == restarted.pid();
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(failures, 0) << "of " << served << " after the restart";
  EXPECT_TRUE(reachedAgain) << "the restarted server got no client";

  // Nothing is left running: the proxy first, then the servers.
  proxy.Stop(SIGTERM);
  EXPECT_EQ(restarted.Stop(SIGTERM), 0);
  EXPECT_EQ(second.Stop(SIGTERM), 0);
  std::remove(config);
  std::remove(data.c_str());
}

}  // namespace
}  // namespace pelu::e2e
