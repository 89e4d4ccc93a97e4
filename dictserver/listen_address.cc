/*
 * Turns command-line text into socket addresses ready for binding. ResolveListenAddress tries the
 * numeric parser first and asks the resolver only when that fails, so a numeric address needs no
 * look-up. Ports are stored in network byte order throughout, and SetListenPort can replace one
 * afterwards without touching the rest of the address.
 */
#include "dictserver/listen_address.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstdlib>
#include <cstring>

namespace pelu {

bool ParseListenAddress(const std::string& text, sockaddr_storage& address, socklen_t& length) {
  // The last colon separates the port, because an IPv6 host has colons of its own: "[::1]:80"
  // splits into "[::1]" and "80". Without the brackets the host goes to the IPv4 parser, which
  // refuses it.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon + 1 == text.size()) return false;
  const std::string portText = text.substr(colon + 1);
  // Digits only, since strtol would also take a sign or leading spaces. Five digits cannot
  // overflow a long, and the range check below refuses values such as 99999.
  if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const long port = std::strtol(portText.c_str(), nullptr, 10);
  if (port > 65535) return false;
  std::string host = text.substr(0, colon);
  std::memset(&address, 0, sizeof address);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) != 1) return false;
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port));
    length = sizeof *v6;
    return true;
  }
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
  if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) != 1) return false;
  v4->sin_family = AF_INET;
  v4->sin_port = htons(static_cast<uint16_t>(port));
  length = sizeof *v4;
  return true;
}

bool ResolveListenAddress(const std::string& text, std::vector<ListenAddress>& addresses,
                          std::string& error) {
  addresses.clear();
  ListenAddress numeric;
  if (ParseListenAddress(text, numeric.address, numeric.length)) {
    addresses.push_back(numeric);
    return true;
  }
  const size_t colon = text.rfind(':');
  const std::string host = colon == std::string::npos ? "" : text.substr(0, colon);
  const std::string port = colon == std::string::npos ? "" : text.substr(colon + 1);
  // These receive the result of parsing the port behind a dummy host; only success or failure
  // matters.
  sockaddr_storage unused;
  socklen_t unusedLength;
  // The port must be what a numeric address takes; the host a plain name.
  if (host.empty() || host.find_first_of("[]: ") != std::string::npos ||
      !ParseListenAddress("0.0.0.0:" + port, unused, unusedLength)) {
    error = "not HOST:PORT";
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // One socket type and protocol keep the resolver from repeating each address for other kinds of
  // socket.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (status != 0) {
    error = gai_strerror(status);
    return false;
  }
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    if ((a->ai_family != AF_INET && a->ai_family != AF_INET6) ||
        a->ai_addrlen > sizeof(sockaddr_storage)) {
      continue;
    }
    ListenAddress l;
    std::memset(&l.address, 0, sizeof l.address);
    std::memcpy(&l.address, a->ai_addr, a->ai_addrlen);
    l.length = a->ai_addrlen;
    bool seen = false;
    for (const ListenAddress& other : addresses) {
      seen = seen ||
             (other.length == l.length && std::memcmp(&other.address, &l.address, l.length) == 0);
    }
    // Addresses beyond kMaxListeners are dropped without an error, and the resolver's order is
    // kept. A list of A, B, A yields A, B.
    if (!seen && addresses.size() < static_cast<size_t>(kMaxListeners)) addresses.push_back(l);
  }
  freeaddrinfo(found);
  if (addresses.empty()) {
    error = "no IPv4 or IPv6 address";
    return false;
  }
  return true;
}

// port is in host byte order and must lie in 0 to 65535, as the cast keeps just the low 16 bits.
// The family must already be set, because anything but AF_INET6 is written as IPv4.
void SetListenPort(ListenAddress& address, int port) {
  if (address.address.ss_family == AF_INET6) {
    reinterpret_cast<sockaddr_in6*>(&address.address)->sin6_port =
        htons(static_cast<uint16_t>(port));
  } else {
    reinterpret_cast<sockaddr_in*>(&address.address)->sin_port = htons(static_cast<uint16_t>(port));
  }
}

}  // namespace pelu
