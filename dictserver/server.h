// The server's event loop: one thread, non-blocking sockets under epoll.
// Clients with whole command lines take turns, one command each, and a round
// answers for a bounded time before it looks at the sockets again, so that
// no client's pipelined commands keep newcomers, others or a stop waiting.
// Answers are queued and written as the client reads them.  A client that
// sends while not reading is held off once its unread output passes a bound;
// one that neither sends a whole line nor reads for the idle timeout is
// closed.  With every slot taken, a newcomer displaces the client quiet
// longest (see ServerLimits); failing that it gets a 420 and is closed.
// When the process runs out of file descriptors, new connections wait in the
// listen queue: the listening sockets are not watched until a client leaves
// (or a second has passed).  SIGTERM and SIGINT (or Stop) end the loop: the
// listening sockets are closed at once; clients are still answered until
// each has been quiet for a moment, then get a 421 after their answers; who
// is left after the grace of a few seconds is closed.
#ifndef PELU_DICTSERVER_SERVER_H_
#define PELU_DICTSERVER_SERVER_H_

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "dictserver/client_dialogue.h"
#include "dictserver/descriptor_limits.h"
#include "dictserver/listen_address.h"

namespace pelu {

struct ServerLimits {
  int maxClients = 1024;
  // A client that neither sends a whole command line nor takes output for
  // this long is closed: the bytes of a line do not count.
  int idleTimeoutSeconds = 300;
  // With every slot taken, a newcomer takes the place of the client that
  // has gone longest, and at least this long, without a whole command line
  // (and owes no answer), so that slow or silent clients cannot hold them all.
  int displaceAfterSeconds = 5;
  // Unread output past which a client's further commands wait.
  size_t outputBound = 64 * 1024;
  // How long a stop waits for slow readers to take their answers.
  int stopGraceSeconds = 5;
};

class Server {
 public:
  explicit Server(Catalog& catalog, ServerLimits limits = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and listens on address, besides any address listened on already
  // (kMaxListeners at most).  False with error set when it cannot.
  bool Listen(const sockaddr_storage& address, socklen_t length, std::string& error);
  // Takes a socket that already listens (handed over by the service manager).
  bool Adopt(int listeningFd, std::string& error);
  // The port actually listened on by the first address (useful after asking
  // for port 0).
  int Port() const;

  // Runs until stopped.  With handleSignals, SIGTERM and SIGINT stop it (they
  // are blocked in the calling thread and read from a signalfd).  Returns 0,
  // or 1 after a failure of the loop itself, reported on standard error.
  int Run(bool handleSignals);

  // Ends Run from another thread or a signal handler: safe to call anywhere.
  void Stop();

 private:
  struct Client;
  void Accept(int listenFd);
  void WatchListeners(bool watch);
  void PauseAccepting(int error);
  void ResumeAccepting();
  void Readable(Client& c);
  void Writable(Client& c);
  // Answers the next command line of c's input, if whole; false when there
  // was none to answer (or no room for its answer).
  bool AnswerOneLine(Client& c);
  void Enqueue(Client& c);
  // A turn for each queued client, one command each, within a time budget.
  void AnswerInTurn();
  // At the cap: closes the client longest without a whole command line or
  // output taken, once that is displaceAfterSeconds; false when none is.
  bool DisplaceQuietest();
  void UpdateInterest(Client& c);
  void CloseClient(Client& c);
  void ExpireIdle();
  void SayGoodbye(Client& c);
  bool Drain();

  Catalog& catalog_;
  ServerLimits limits_;
  std::vector<int> listenFds_;
  int epollFd_ = -1;
  int wakeFd_ = -1;    // eventfd written by Stop
  int signalFd_ = -1;  // when Run handles signals
  uint64_t nextId_ = 0;
  bool acceptPaused_ = false;
  bool shortageReported_ = false;  // said once a run on standard error
  std::time_t resumeAt_ = 0;       // when a pause ends without a client leaving
  int64_t noneQuietBefore_ = 0;    // no client can be displaced before then (ms)
  struct Clients;
  std::unique_ptr<Clients> clients_;
};

}  // namespace pelu

#endif  // PELU_DICTSERVER_SERVER_H_
