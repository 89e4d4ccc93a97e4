// The addresses the server listens on: "ADDR:PORT" as given on the command
// line, numeric or a host name.
#ifndef PELU_DICTSERVER_LISTEN_ADDRESS_H_
#define PELU_DICTSERVER_LISTEN_ADDRESS_H_

#include <netinet/in.h>
#include <sys/socket.h>

#include <string>
#include <vector>

namespace pelu {

// The most addresses one server listens on (a host name may stand for several).
inline constexpr int kMaxListeners = 8;

struct ListenAddress {
  sockaddr_storage address;
  socklen_t length = 0;
};

// Parses "ADDR:PORT" (IPv4 dotted quad, or [IPv6]) into address.  Port 0
// lets the system choose.  No name look-up.
bool ParseListenAddress(const std::string& text, sockaddr_storage& address, socklen_t& length);

// "HOST:PORT": a numeric address as ParseListenAddress takes it, or a host
// name, which stands for every IPv4 and IPv6 address it resolves to (each
// once, kMaxListeners at most).  False with error set when it is neither.
bool ResolveListenAddress(const std::string& text, std::vector<ListenAddress>& addresses,
                          std::string& error);
// Sets the port of address (to listen on the port the first address got).
void SetListenPort(ListenAddress& address, int port);

}  // namespace pelu

#endif  // PELU_DICTSERVER_LISTEN_ADDRESS_H_
