#pragma once
// Run-time choice of wider vector code for the hottest byte loops (pixels, text conversion). A
// loop body is written once as an always-inline function and compiled twice: for the baseline
// processor and, on x86-64, for processors with AVX2; CpuHasAvx2() picks the one this processor
// runs.

namespace wt {

#if defined(__x86_64__) && defined(__GNUC__)
#define WT_HAVE_AVX2_PATH 1
bool CpuHasAvx2();
#define WT_AVX2_TARGET [[gnu::target("avx2")]]
#else
#define WT_HAVE_AVX2_PATH 0
inline bool CpuHasAvx2() { return false; }
#define WT_AVX2_TARGET
#endif

// Tests turn the wide path off to check the baseline one on the same machine.
void AllowAvx2(bool allowed);

#define WT_ALWAYS_INLINE [[gnu::always_inline]] inline

}  // namespace wt
