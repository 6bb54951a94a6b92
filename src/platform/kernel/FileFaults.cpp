/*
 * Holds the faults in force in one global pointer. Each ScopedFileFaults points it at its own copy
 * and restores the previous pointer on destruction, so scopes nest.
 */
#include "platform/kernel/FileFaults.h"

#include <csignal>

namespace wt {
namespace {
FileFaults* g_faults = nullptr;
}

FileFaults* ActiveFileFaults() { return g_faults; }

void KillPoint() {
  if (g_faults && g_faults->kill_when_spent && g_faults->write_budget == 0) std::raise(SIGKILL);
}

ScopedFileFaults::ScopedFileFaults(const FileFaults& faults) : faults_(faults), previous_(g_faults) {
  g_faults = &faults_;
}

ScopedFileFaults::~ScopedFileFaults() { g_faults = previous_; }

}  // namespace wt
