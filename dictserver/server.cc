#include "dictserver/server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <unordered_map>
#include <vector>

#include "dictserver/answer.h"
#include "dictserver/command_words.h"

namespace pelu {
namespace {

// epoll data of the loop's own descriptors; the listening sockets count up
// from kFirstListen, clients from kFirstClient.
constexpr uint64_t kWakeId = 1;
constexpr uint64_t kSignalId = 2;
constexpr uint64_t kFirstListen = 4;
constexpr uint64_t kFirstClient = kFirstListen + kMaxListeners;

// Received bytes held at most: a few command lines.  Reading waits while the
// buffer is this full.
constexpr size_t kInputRoom = 4 * kMaxCommandLine;
constexpr size_t kReadSize = 16 * 1024;

// How long one round answers commands before it looks for newcomers, stop
// requests and readers again.  Clients take turns, one command each, the one
// whose commands have taken the least time so far first: a newcomer's DEFINE
// goes before the next of a flood of costly MATCHes.
constexpr auto kRoundBudget = std::chrono::milliseconds(20);

// The two status lines the loop sends itself (the dialogues send the rest).
std::string StatusLine(int code, const char* text) {
  std::string line;
  Answer(line).Status(code, text);
  return line;
}
const std::string& Busy() {
  static const std::string line = StatusLine(420, "Server temporarily unavailable");
  return line;
}
const std::string& ShuttingDown() {
  static const std::string line = StatusLine(421, "Server shutting down at operator request");
  return line;
}

// Monotonic, so that setting the system clock neither expires clients nor moves a deadline. It
// counts whole seconds.
std::time_t Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec;
}

int64_t NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// After a stop, a client that has sent no whole line for this long (counted
// from the stop at the earliest) is told goodbye: one in the middle of a
// dialogue (a DEFINE on its way behind the banner) is answered first.
constexpr int64_t kStopQuietMs = 200;

std::string MessageId(uint64_t connection) {
  char host[256] = "localhost";
  // A name cut to fit may come back without a final zero, so one is put in the last byte.
  gethostname(host, sizeof host - 1);
  host[sizeof host - 1] = 0;
  // The id is quoted in the banner: keep it to characters that need no quoting.
  for (char* p = host; *p != 0; ++p) {
    if (*p == '<' || *p == '>' || *p == '"' || *p == '\\' || *p == ' ') *p = '_';
  }
  // Connection 0 of process 4321 gives "<4321.0.", then the time and the host. The time tells
  // apart processes that get the same number.
  return "<" + std::to_string(getpid()) + "." + std::to_string(connection) + "." +
         std::to_string(std::time(nullptr)) + "@" + host + ">";
}

}  // namespace

struct Server::Client {
  Client(uint64_t id_, int fd_, Catalog& catalog)
      : id(id_), fd(fd_), dialogue(catalog, MessageId(id_ - kFirstClient)) {}
  uint64_t id;
  int fd;
  ClientDialogue dialogue;
  std::string in;   // received, not yet answered
  std::string out;  // answers from outStart on not yet written
  size_t outStart = 0;
  bool discarding = false;      // inside a line that was too long, up to its end
  bool readClosed = false;      // the client will send nothing more
  bool closing = false;         // close once out is written (QUIT, or a stop)
  bool queued = false;          // in the queue of clients with commands to answer
  int64_t busyNanoseconds = 0;  // spent answering it; its place in the queue

  // Among clients that took as long, the newest goes first: a newcomer is not
  // kept behind a crowd that arrived at once and has not had a turn yet.
  std::pair<int64_t, uint64_t> QueueKey() const { return {busyNanoseconds, ~id}; }
  uint32_t events = 0;  // what epoll watches for
  // Connecting, a whole command line, or output taken; bytes of a line do
  // not count, so that a line must be whole within the idle timeout.
  int64_t lastActivityMs = 0;

  // Cannot wrap, since outStart advances only by what send took from out.
  size_t Unread() const { return out.size() - outStart; }
};

struct Server::Clients {
  std::unordered_map<uint64_t, std::unique_ptr<Client>> byId;
  // Clients whose input may hold a command, by time spent on them, then
  // the newest first (QueueKey).
  std::set<std::pair<int64_t, uint64_t>> ready;
};

// A descriptor that could not be made stays negative, and Run refuses to start with it. The event
// descriptor does not block, so Stop cannot hang on a full counter.
Server::Server(Catalog& catalog, ServerLimits limits)
    : catalog_(catalog), limits_(limits), clients_(std::make_unique<Clients>()) {
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event e{};
  e.events = EPOLLIN;
  e.data.u64 = kWakeId;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &e);
}

Server::~Server() {
  for (auto& [id, c] : clients_->byId) close(c->fd);
  for (const int fd : listenFds_) close(fd);
  if (signalFd_ >= 0) close(signalFd_);
  close(wakeFd_);
  close(epollFd_);
}

bool Server::Listen(const sockaddr_storage& address, socklen_t length, std::string& error) {
  const int fd = socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  const int on = 1;
  // Lets a restarted server bind while connections of the earlier run still linger on the port.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
      listen(fd, SOMAXCONN) != 0) {
    // Read before close, which may change errno.
    error = std::strerror(errno);
    close(fd);
    return false;
  }
  return Adopt(fd, error);
}

bool Server::Adopt(int fd, std::string& error) {
  int listening = 0;
  socklen_t size = sizeof listening;
  if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening == 0) {
    error = "the socket handed over does not listen";
    return false;
  }
  if (listenFds_.size() == static_cast<size_t>(kMaxListeners)) {
    error = "more than " + std::to_string(kMaxListeners) + " addresses";
    return false;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  epoll_event e{};
  e.events = EPOLLIN;
  e.data.u64 = kFirstListen + listenFds_.size();
  if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &e) != 0) {
    error = std::string("epoll: ") + std::strerror(errno);
    return false;
  }
  listenFds_.push_back(fd);
  return true;
}

int Server::Port() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (listenFds_.empty() ||
      getsockname(listenFds_[0], reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return -1;
  if (address.ss_family == AF_INET6) {
    return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  }
  return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

// Makes the wake descriptor readable, which Run takes as a stop.
void Server::Stop() {
  const uint64_t one = 1;
  // Nothing to do when the counter is full: a stop is already pending.
  [[maybe_unused]] const ssize_t n = write(wakeFd_, &one, sizeof one);
}

void Server::WatchListeners(bool watch) {
  for (size_t i = 0; i < listenFds_.size(); ++i) {
    epoll_event e{};
    e.events = watch ? static_cast<uint32_t>(EPOLLIN) : 0u;
    e.data.u64 = kFirstListen + i;
    epoll_ctl(epollFd_, EPOLL_CTL_MOD, listenFds_[i], &e);
  }
}

void Server::PauseAccepting(int error) {
  WatchListeners(false);
  acceptPaused_ = true;
  resumeAt_ = Now() + 1;
  if (shortageReported_) return;
  shortageReported_ = true;
  std::fprintf(stderr,
               "pelu-dictd: accept: %s: new connections wait until a client leaves"
               " (said once)\n",
               std::strerror(error));
}

void Server::ResumeAccepting() {
  if (!acceptPaused_ || listenFds_.empty()) return;
  acceptPaused_ = false;
  WatchListeners(true);
}

void Server::Accept(int listenFd) {
  while (true) {
    const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // The listening socket stays readable while the connection waits:
        // watched on, it would wake every round.
        PauseAccepting(errno);
      } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR &&
                 errno != ECONNABORTED) {
        std::fprintf(stderr, "pelu-dictd: accept: %s\n", std::strerror(errno));
      }
      return;
    }
    if (catalog_.clients >= limits_.maxClients && !DisplaceQuietest()) {
      [[maybe_unused]] const ssize_t n = send(fd, Busy().data(), Busy().size(), MSG_NOSIGNAL);
      close(fd);
      continue;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const uint64_t id = kFirstClient + nextId_++;
    auto client = std::make_unique<Client>(id, fd, catalog_);
    Client& c = *client;
    clients_->byId.emplace(id, std::move(client));
    ++catalog_.connections;
    ++catalog_.clients;
    c.lastActivityMs = NowMs();
    c.dialogue.Greet(c.out);
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.u64 = id;
    c.events = EPOLLIN;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &e);
    Writable(c);
  }
}

bool Server::DisplaceQuietest() {
  const int64_t now = NowMs();
  if (now < noneQuietBefore_) return false;
  Client* quietest = nullptr;
  int64_t oldest = now;
  for (auto& [id, c] : clients_->byId) {
    // One owed answers, or with a command still to answer, is being served.
    if (c->closing || c->Unread() > 0 || c->queued) continue;
    if (quietest == nullptr || c->lastActivityMs < oldest) {
      quietest = c.get();
      oldest = c->lastActivityMs;
    }
  }
  const int64_t after = int64_t{limits_.displaceAfterSeconds} * 1000;
  if (quietest == nullptr || now - oldest < after) {
    // Activity times only grow: nobody can qualify before the oldest does.
    noneQuietBefore_ = quietest == nullptr ? now + 1000 : oldest + after;
    return false;
  }
  CloseClient(*quietest);
  return true;
}

void Server::CloseClient(Client& c) {
  if (c.queued) clients_->ready.erase(c.QueueKey());
  epoll_ctl(epollFd_, EPOLL_CTL_DEL, c.fd, nullptr);
  close(c.fd);
  --catalog_.clients;
  clients_->byId.erase(c.id);  // c is gone
  ResumeAccepting();
}

bool Server::AnswerOneLine(Client& c) {
  size_t at = 0;
  bool answered = false;
  while (!answered && !c.closing && c.Unread() < limits_.outputBound && at < c.in.size()) {
    const size_t lf = c.in.find('\n', at);
    if (c.discarding) {
      if (lf == std::string::npos) {
        at = c.in.size();
        break;
      }
      c.discarding = false;
      at = lf + 1;
      continue;
    }
    size_t end = lf;
    if (lf == std::string::npos) {
      if (c.in.size() - at >= static_cast<size_t>(kMaxCommandLine)) {
        // Answered once; the rest of the line goes unread up to its end.
        ClientDialogue::RespondLineTooLong(c.out);
        c.discarding = true;
        at = c.in.size();
        answered = true;
        break;
      }
      // A last line without its end counts once the client has closed.
      if (!c.readClosed) break;
      end = c.in.size();
    }
    std::string_view line(c.in.data() + at, end - at);
    at = end == c.in.size() ? end : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    c.lastActivityMs = NowMs();
    answered = true;
    if (line.size() > static_cast<size_t>(kMaxCommandText)) {
      ClientDialogue::RespondLineTooLong(c.out);
    } else if (c.dialogue.Respond(line, c.out) == AfterAnswer::kClose) {
      c.closing = true;
    }
  }
  c.in.erase(0, at);
  return answered;
}

void Server::Enqueue(Client& c) {
  if (c.queued || c.closing || c.in.empty()) return;
  c.queued = true;
  clients_->ready.insert(c.QueueKey());
}

void Server::AnswerInTurn() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point now = start;
  while (!clients_->ready.empty() && now - start < kRoundBudget) {
    const uint64_t id = ~clients_->ready.begin()->second;
    clients_->ready.erase(clients_->ready.begin());
    Client& c = *clients_->byId.at(id);
    c.queued = false;
    const bool answered = AnswerOneLine(c);
    const Clock::time_point after = Clock::now();
    c.busyNanoseconds += std::chrono::nanoseconds(after - now).count();
    now = after;
    // It may have more; without an answer it waits for input or for room.
    if (answered) Enqueue(c);
    Writable(c);  // may close c
  }
}

void Server::Readable(Client& c) {
  char buffer[kReadSize];
  const size_t room = c.in.size() < kInputRoom ? kInputRoom - c.in.size() : 0;
  if (room == 0) {
    // Only a hang-up or an error gets here while the buffer is full: the
    // commands held will be answered first.
    Writable(c);
    return;
  }
  const ssize_t n = recv(c.fd, buffer, room < sizeof buffer ? room : sizeof buffer, 0);
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
    CloseClient(c);
    return;
  }
  if (n == 0) {
    c.readClosed = true;
  } else {
    c.in.append(buffer, static_cast<size_t>(n));
  }
  Enqueue(c);
  Writable(c);
}

void Server::Writable(Client& c) {
  while (c.Unread() > 0) {
    const ssize_t n =
        send(c.fd, c.out.data() + c.outStart, c.Unread(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      if (errno == EINTR) continue;
      CloseClient(c);
      return;
    }
    c.outStart += static_cast<size_t>(n);
    c.lastActivityMs = NowMs();
    if (c.Unread() == 0) {
      c.out.clear();
      c.outStart = 0;
      // Commands held back while the output was full can go on now.
      Enqueue(c);
    }
  }
  if (c.outStart > limits_.outputBound) {
    c.out.erase(0, c.outStart);
    c.outStart = 0;
  }
  UpdateInterest(c);
}

void Server::UpdateInterest(Client& c) {
  if (c.Unread() == 0 && !c.queued && (c.closing || (c.readClosed && c.in.empty()))) {
    CloseClient(c);
    return;
  }
  uint32_t want = 0;
  if (!c.readClosed && !c.closing && c.Unread() < limits_.outputBound && c.in.size() < kInputRoom) {
    want |= EPOLLIN;
  }
  if (c.Unread() > 0) want |= EPOLLOUT;
  if (want == c.events) return;
  epoll_event e{};
  e.events = want;
  e.data.u64 = c.id;
  epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.fd, &e);
  c.events = want;
}

void Server::ExpireIdle() {
  const int64_t now = NowMs();
  std::vector<Client*> idle;
  for (auto& [id, c] : clients_->byId) {
    if (now - c->lastActivityMs >= int64_t{limits_.idleTimeoutSeconds} * 1000) {
      idle.push_back(c.get());
    }
  }
  for (Client* c : idle) CloseClient(*c);
}

void Server::SayGoodbye(Client& c) {
  if (c.queued) clients_->ready.erase(c.QueueKey());
  c.queued = false;
  c.closing = true;
  c.in.clear();
  c.out += ShuttingDown();
  Writable(c);  // may close c
}

bool Server::Drain() {
  for (const int fd : listenFds_) {
    // Connections the system has completed are served like the others:
    // closing the socket would reset them.  Only the ones that come
    // between this and the close are lost.
    if (!acceptPaused_) Accept(fd);
    epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
    close(fd);
  }
  listenFds_.clear();
  // The stop requests stay readable; watched on, they would wake every wait.
  epoll_ctl(epollFd_, EPOLL_CTL_DEL, wakeFd_, nullptr);
  if (signalFd_ >= 0) epoll_ctl(epollFd_, EPOLL_CTL_DEL, signalFd_, nullptr);
  // Clients go on taking turns; each is told goodbye once it has no command
  // waiting and has been quiet a moment, and whoever is left at the end of
  // the grace is closed.
  const int64_t stopped = NowMs();
  const int64_t deadline = stopped + int64_t{limits_.stopGraceSeconds} * 1000;
  constexpr int kMaxEvents = 256;
  epoll_event events[kMaxEvents];
  std::vector<Client*> quiet;
  while (!clients_->byId.empty() && NowMs() < deadline) {
    quiet.clear();
    const int64_t now = NowMs();
    for (auto& [id, c] : clients_->byId) {
      const int64_t quietSince = c->lastActivityMs > stopped ? c->lastActivityMs : stopped;
      if (!c->closing && !c->queued && now - quietSince >= kStopQuietMs) {
        quiet.push_back(c.get());
      }
    }
    for (Client* c : quiet) SayGoodbye(*c);
    const int n = epoll_wait(epollFd_, events, kMaxEvents, clients_->ready.empty() ? 50 : 0);
    if (n < 0 && errno != EINTR) return false;
    for (int i = 0; i < n; ++i) {
      const auto found = clients_->byId.find(events[i].data.u64);
      if (found == clients_->byId.end()) continue;
      Client& c = *found->second;
      if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
        Readable(c);
      } else if (events[i].events & EPOLLOUT) {
        Writable(c);
      }
    }
    AnswerInTurn();
  }
  quiet.clear();
  for (auto& [id, c] : clients_->byId) quiet.push_back(c.get());
  for (Client* c : quiet) CloseClient(*c);
  return true;
}

int Server::Run(bool handleSignals) {
  if (listenFds_.empty() || epollFd_ < 0 || wakeFd_ < 0) {
    std::fprintf(stderr, "pelu-dictd: nothing to listen on\n");
    return 1;
  }
  if (handleSignals) {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    signalFd_ = signalfd(-1, &stopSignals, SFD_NONBLOCK | SFD_CLOEXEC);
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.u64 = kSignalId;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, signalFd_, &e);
  }
  constexpr int kMaxEvents = 256;
  epoll_event events[kMaxEvents];
  std::time_t lastExpiry = Now();
  while (true) {
    // Commands waiting: look at the sockets without waiting, then go on.
    const int n = epoll_wait(epollFd_, events, kMaxEvents, clients_->ready.empty() ? 1000 : 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::fprintf(stderr, "pelu-dictd: epoll_wait: %s\n", std::strerror(errno));
      return 1;
    }
    bool stop = false;
    for (int i = 0; i < n; ++i) {
      const uint64_t id = events[i].data.u64;
      if (id >= kFirstListen && id < kFirstClient) {
        if (id - kFirstListen < listenFds_.size()) Accept(listenFds_[id - kFirstListen]);
        continue;
      }
      if (id == kWakeId || id == kSignalId) {
        stop = true;
        continue;
      }
      // A client closed earlier in this round has no entry any more.
      const auto found = clients_->byId.find(id);
      if (found == clients_->byId.end()) continue;
      Client& c = *found->second;
      const uint32_t what = events[i].events;
      if (what & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
        Readable(c);  // reads the end or the error, and closes when due
      } else if (what & EPOLLOUT) {
        Writable(c);
      }
    }
    if (stop) {
      if (signalFd_ >= 0) {
        signalfd_siginfo info;
        if (read(signalFd_, &info, sizeof info) == sizeof info) {
          std::fprintf(stderr, "pelu-dictd: %s: stopping\n", strsignal(info.ssi_signo));
        }
      }
      return Drain() ? 0 : 1;
    }
    AnswerInTurn();
    if (acceptPaused_ && Now() >= resumeAt_) ResumeAccepting();
    if (Now() != lastExpiry) {
      lastExpiry = Now();
      ExpireIdle();
    }
  }
}

}  // namespace pelu
