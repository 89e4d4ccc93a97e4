#include "dictserver/descriptor_limits.h"

#include <dirent.h>
#include <sys/resource.h>

namespace pelu {
namespace {

// Descriptors kept free beyond the clients': one to accept and turn away a
// newcomer past the cap, one to spare.
constexpr int kSpareDescriptors = 2;

// The descriptors this process has open (a guess when /proc is missing).
int DescriptorsInUse() {
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return 16;
  int n = 0;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] != '.') ++n;
  }
  closedir(dir);
  return n - 1;  // the directory's own
}

}  // namespace

int ClientsWithinDescriptors(int maxClients, long limit, int inUse) {
  const long room = limit - inUse - kSpareDescriptors;
  if (room < maxClients) return room < 1 ? 1 : static_cast<int>(room);
  return maxClients;
}

int FitClientsToDescriptors(int maxClients, std::string& note) {
  rlimit r;
  if (getrlimit(RLIMIT_NOFILE, &r) != 0) return maxClients;
  // The loop's own: epoll, its wake-up and signal descriptors, the listening socket.
  const int inUse = DescriptorsInUse() + 4;
  const rlim_t wanted = static_cast<rlim_t>(inUse) + maxClients + kSpareDescriptors;
  if (r.rlim_cur != RLIM_INFINITY && r.rlim_cur < wanted) {
    r.rlim_cur = r.rlim_max == RLIM_INFINITY || r.rlim_max > wanted ? wanted : r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
    getrlimit(RLIMIT_NOFILE, &r);
  }
  if (r.rlim_cur == RLIM_INFINITY) return maxClients;
  const int fitted = ClientsWithinDescriptors(maxClients, static_cast<long>(r.rlim_cur), inUse);
  if (fitted < maxClients) {
    note = "open files are limited to " + std::to_string(r.rlim_cur) + ": serving " +
           std::to_string(fitted) + " clients at once, not " + std::to_string(maxClients);
  }
  return fitted;
}

}  // namespace pelu
