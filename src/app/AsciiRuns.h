#pragma once
// Printable ASCII (0x20..0x7F) passes through every conversion path unchanged, and it is most of
// the bytes of most text files. These helpers find and copy such runs 16 bytes at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wt {

// Copies the 16 bytes at `p` to `o` and returns how many of them, from the first, are printable
// ASCII (0 to 16). Only that many copied bytes are meant; the others get overwritten by the
// caller. Needs 16 readable bytes at `p` and 16 bytes of room at `o`.
inline unsigned CopyPrintableBlock(const unsigned char* p, char* o) {
#if defined(__SSE2__)
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
  // A signed compare sees bytes 0x80..0xFF as negative, so one test finds them and controls.
  unsigned special = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20))));
  return special ? static_cast<unsigned>(__builtin_ctz(special)) : 16u;
#else
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte must be the lowest");
  constexpr uint64_t kHigh = 0x8080808080808080ULL, kSpace = 0x2020202020202020ULL;
  unsigned count = 0;
  for (int half = 0; half < 2; ++half) {
    uint64_t w;
    std::memcpy(&w, p + 8 * half, 8);
    std::memcpy(o + 8 * half, &w, 8);
    // The lowest flagged byte is exact: a borrow only starts at a byte below 0x20, which is
    // flagged itself. (Little-endian: the lowest byte comes first.)
    uint64_t special = ((w - kSpace) | w) & kHigh;
    if (special) return count + static_cast<unsigned>(__builtin_ctzll(special) / 8);
    count += 8;
  }
  return count;
#endif
}

}  // namespace wt
