// pelu-dictd's command line.
#ifndef PELU_DICTSERVER_OPTIONS_H_
#define PELU_DICTSERVER_OPTIONS_H_

#include <string>
#include <utility>
#include <vector>

namespace pelu {

inline constexpr char kDefaultListen[] = "127.0.0.1:2628";
inline constexpr char kOwnDatabase[] = "pelu";

struct ServerOptions {
  std::string listen = kDefaultListen;
  // NAME=FILE pairs in the order given.
  std::vector<std::pair<std::string, std::string>> data;
  int maxClients = 1024;
  int idleTimeoutSeconds = 300;
  bool help = false;
  bool version = false;
};

// Reads argv[1] to argv[argc - 1].  False with error set (one line) for an
// unknown option, a missing or bad value, a database name that is not a
// plain word or is given twice.
bool ParseServerOptions(int argc, char** argv, ServerOptions& options, std::string& error);

extern const char kServerUsage[];

}  // namespace pelu

#endif  // PELU_DICTSERVER_OPTIONS_H_
