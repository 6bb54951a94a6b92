/*
 * Detects AVX2 support once and caches the answer in a function-local static.
 */
#include "skin/paint/primitives/CpuFeatures.h"

namespace wt {

#if WT_HAVE_AVX2_PATH
bool CpuHasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

}  // namespace wt
