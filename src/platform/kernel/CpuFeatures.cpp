/*
 * Reports AVX2 support, probed once per process and combined with a switch that tests may flip at
 * any time.
 */
#include "platform/kernel/CpuFeatures.h"

#include <atomic>

namespace wt {
namespace {
std::atomic<bool> avx2Allowed{true};
}  // namespace

void AllowAvx2(bool allowed) { avx2Allowed = allowed; }

#if WT_HAVE_AVX2_PATH
bool CpuHasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has && avx2Allowed.load(std::memory_order_relaxed);
}
#endif

}  // namespace wt
