/*
 * Tests turning HOST:PORT text into socket addresses. One test takes the parser that accepts
 * numeric addresses alone, the other the resolver that also accepts host names and may return
 * several addresses. Two helpers read a result back through the struct its family calls for. The
 * part that needs a working resolver comes last and is skipped where localhost does not resolve.
 */
#include "dictserver/listen_address.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <string>
#include <vector>

namespace pelu {
namespace {

TEST(ParseListenAddress, NumericAddressesOnly) {
  sockaddr_storage a;
  socklen_t n;
  EXPECT_TRUE(ParseListenAddress("127.0.0.1:2628", a, n));
  EXPECT_EQ(a.ss_family, AF_INET);
  EXPECT_EQ(ntohs(reinterpret_cast<sockaddr_in&>(a).sin_port), 2628);
  EXPECT_TRUE(ParseListenAddress("[::1]:0", a, n));
  EXPECT_EQ(a.ss_family, AF_INET6);
  // Each text breaks one rule: a host name, no port, an empty port, a port above 65535, a sign,
  // IPv6 without brackets, a letter among the digits.
  for (const char* bad : {"localhost:2628", "127.0.0.1", "127.0.0.1:", "127.0.0.1:65536",
                          "127.0.0.1:-1", "::1:2628", "127.0.0.1:26x8"}) {
    EXPECT_FALSE(ParseListenAddress(bad, a, n)) << bad;
  }
}

bool IsLoopback(const ListenAddress& a) {
  if (a.address.ss_family == AF_INET6) {
    return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6&>(a.address).sin6_addr);
  }
  return ntohl(reinterpret_cast<const sockaddr_in&>(a.address).sin_addr.s_addr) >> 24 == 127;
}

int PortOf(const ListenAddress& a) {
  return a.address.ss_family == AF_INET6
             ? ntohs(reinterpret_cast<const sockaddr_in6&>(a.address).sin6_port)
             : ntohs(reinterpret_cast<const sockaddr_in&>(a.address).sin_port);
}

TEST(ResolveListenAddress, NumericAddressesAndHostNames) {
  std::vector<ListenAddress> found;
  std::string error;
  ASSERT_TRUE(ResolveListenAddress("[::1]:0", found, error)) << error;
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].address.ss_family, AF_INET6);
  // Refused before any look-up.
  for (const char* bad : {"127.0.0.1", "localhost", "localhost:", ":2628", "localhost:65536",
                          "local host:1", "[localhost]:1", "localhost:x"}) {
    EXPECT_FALSE(ResolveListenAddress(bad, found, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // Names come from the machine's resolver (its hosts file for localhost).
  addrinfo* probe = nullptr;
  if (getaddrinfo("localhost", nullptr, nullptr, &probe) != 0) {
    GTEST_SKIP() << "this machine does not resolve localhost";
  }
  freeaddrinfo(probe);
  // The vector still held the port 0 result of the first call; the port check below would fail if
  // that entry stayed.
  ASSERT_TRUE(ResolveListenAddress("localhost:2628", found, error)) << error;
  ASSERT_FALSE(found.empty());
  for (const ListenAddress& a : found) {
    EXPECT_TRUE(IsLoopback(a));
    EXPECT_EQ(PortOf(a), 2628);
  }
}

}  // namespace
}  // namespace pelu
