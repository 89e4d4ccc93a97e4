// The dictionary protocol for one client, without the socket: each command
// line in, its whole answer appended to the client's output.  The databases
// and the figures that STATUS and SHOW SERVER report are shared by all
// client dialogues of a server (one thread).
#ifndef PELU_DICTSERVER_CLIENT_DIALOGUE_H_
#define PELU_DICTSERVER_CLIENT_DIALOGUE_H_

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictserver/database.h"
#include "lookup/look_up_state.h"

namespace pelu {

struct Catalog {
  std::vector<std::unique_ptr<Database>> databases;  // in the order SHOW DB lists them
  // Working room for look-ups and word forms; one for all dialogues, which
  // the server runs one at a time.
  std::unique_ptr<LookUpState> state = std::make_unique<LookUpState>();
  std::time_t started = std::time(nullptr);
  uint64_t connections = 0;  // accepted so far
  int clients = 0;           // connected now
  uint64_t commands = 0;     // answered so far

  // The database named name (case ignored), or null.
  const Database* Find(std::string_view name) const;
};

// What the server does after a command's answer is sent.
enum class AfterAnswer { kGoOn, kClose };

class ClientDialogue {
 public:
  // messageId: the banner's "<...@...>", unique per connection.
  ClientDialogue(Catalog& catalog, std::string messageId);

  // The banner a client gets on connecting.
  void Greet(std::string& out) const;

  // Answers one command line (its CR LF or LF removed).  A blank line gets
  // no answer.
  AfterAnswer Respond(std::string_view line, std::string& out);

  // The answer to a line longer than the protocol allows.
  static void RespondLineTooLong(std::string& out);

 private:
  // The databases that the name given in DEFINE or MATCH stands for: "*"
  // and "!" (firstOnly set) all in order, else the one named; none when no
  // database has that name.
  std::vector<const Database*> Searched(std::string_view database, bool& firstOnly) const;
  void Define(std::string_view database, std::string_view word, std::string& out);
  void Match(std::string_view database, std::string_view strategy, std::string_view word,
             std::string& out);
  void Show(const std::string_view* args, int count, std::string& out);
  void ShowDatabases(std::string& out);
  void ShowStrategies(std::string& out);
  void ShowInfo(std::string_view database, std::string& out);
  void ShowServer(std::string& out);
  void Help(std::string& out);
  void BeginText(int code, std::string_view status, std::string& out) const;

  Catalog& catalog_;
  std::string messageId_;
  bool mime_ = false;
};

}  // namespace pelu

#endif  // PELU_DICTSERVER_CLIENT_DIALOGUE_H_
