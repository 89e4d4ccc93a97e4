#include "dictfile/temporary_file.h"

#include <limits.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace pelu {
namespace {

// A tool writes one or two files at a time; the slots are fixed so that the
// handler reads only memory that is always there.
constexpr int kSlots = 4;
constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct Slot {
  char path[PATH_MAX];
  volatile sig_atomic_t used;
};
Slot slots[kSlots];

void RemoveAndStop(int signal_number) {
  for (Slot& slot : slots) {
    if (slot.used) unlink(slot.path);
  }
  std::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

// Takes over each stopping signal that still does what it does by default;
// one the program ignores (nohup) or handles itself is left as it is.
void InstallHandlers() {
  for (int signal_number : kStoppingSignals) {
    struct sigaction now;
    if (sigaction(signal_number, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) != 0 ||
        now.sa_handler != SIG_DFL)
      continue;
    struct sigaction remove = {};
    remove.sa_handler = RemoveAndStop;
    sigemptyset(&remove.sa_mask);
    for (int other : kStoppingSignals) sigaddset(&remove.sa_mask, other);
    sigaction(signal_number, &remove, nullptr);
  }
}

}  // namespace

bool RemoveOnSignal(const std::string& path) {
  if (path.empty() || path.size() >= PATH_MAX) return false;
  for (Slot& slot : slots) {
    if (slot.used) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    InstallHandlers();
    slot.used = 1;
    return true;
  }
  return false;
}

void ForgetTemporaryFile(const std::string& path) {
  for (Slot& slot : slots) {
    if (slot.used && path == slot.path) slot.used = 0;
  }
}

}  // namespace pelu
