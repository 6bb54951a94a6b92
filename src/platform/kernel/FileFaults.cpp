#include "platform/kernel/FileFaults.h"

namespace wt {
namespace {
FileFaults* g_faults = nullptr;
}

FileFaults* ActiveFileFaults() { return g_faults; }

ScopedFileFaults::ScopedFileFaults(const FileFaults& faults) : faults_(faults), previous_(g_faults) {
  g_faults = &faults_;
}

ScopedFileFaults::~ScopedFileFaults() { g_faults = previous_; }

}  // namespace wt
