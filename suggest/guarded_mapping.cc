#include "suggest/guarded_mapping.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace pelu {
namespace {

// The places are read by the signal handler, so they hold only atomics.
struct Place {
  std::atomic<uintptr_t> begin{0};
  std::atomic<uintptr_t> end{0};
  std::atomic<bool> changed{false};
};
Place places[kMaxGuardedMappings];
std::mutex placesLock;  // taken by MapGuarded and UnmapGuarded, never by the handler
struct sigaction previousAction;
uintptr_t pageSize = 4096;

void OnBusError(int signal, siginfo_t* info, void* context) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
  for (Place& place : places) {
    const uintptr_t begin = place.begin.load(std::memory_order_acquire);
    const uintptr_t end = place.end.load(std::memory_order_acquire);
    if (begin == 0 || at < begin || at >= end) continue;
    // Zero pages from the faulting one to the end of the mapping: the file
    // was cut there, so none of the rest can be read either.  mmap is a
    // plain system call here, safe in a handler.
    const uintptr_t page = at & ~(pageSize - 1);
    void* replaced = mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (replaced == MAP_FAILED) break;
    place.changed.store(true, std::memory_order_release);
    return;
  }
  // Not ours: the fault means what it always did.
  if (previousAction.sa_flags & SA_SIGINFO) {
    if (previousAction.sa_sigaction != nullptr) {
      previousAction.sa_sigaction(signal, info, context);
      return;
    }
  } else if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
    previousAction.sa_handler(signal);
    return;
  }
  ::signal(SIGBUS, SIG_DFL);  // the faulting read runs again, and ends the process
}

void InstallHandlerOnce() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    const long size = sysconf(_SC_PAGESIZE);
    if (size > 0) pageSize = static_cast<uintptr_t>(size);
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &previousAction);
  });
}

}  // namespace

bool MapGuarded(int fd, size_t size, GuardedMapping& mapping) {
  mapping = GuardedMapping{};
  if (size == 0) return false;
  InstallHandlerOnce();
  std::lock_guard<std::mutex> hold(placesLock);
  int slot = -1;
  for (int i = 0; i < kMaxGuardedMappings && slot < 0; ++i)
    if (places[i].begin.load() == 0) slot = i;
  if (slot < 0) return false;
  void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (data == MAP_FAILED) return false;
  const uintptr_t begin = reinterpret_cast<uintptr_t>(data);
  places[slot].changed.store(false);
  places[slot].end.store(begin + size);
  places[slot].begin.store(begin, std::memory_order_release);
  mapping = GuardedMapping{data, size, slot};
  return true;
}

void UnmapGuarded(GuardedMapping& mapping) {
  if (mapping.data == nullptr) return;
  std::lock_guard<std::mutex> hold(placesLock);
  if (mapping.slot >= 0) {
    places[mapping.slot].begin.store(0, std::memory_order_release);
    places[mapping.slot].end.store(0);
  }
  munmap(const_cast<void*>(mapping.data), mapping.size);
  mapping = GuardedMapping{};
}

bool GuardedMappingChanged(const GuardedMapping& mapping) {
  return mapping.slot >= 0 && places[mapping.slot].changed.load(std::memory_order_acquire);
}

}  // namespace pelu
